#include "clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

#include "zv71/clipboard.h"
#include "zv71/utf8.h"

using namespace Qt::StringLiterals;

namespace {

const QString kUtf8Text = u"text/plain;charset=utf-8"_s;

// Encodes piece by piece into a string of the right size, so that a huge
// text is held once as UTF-16 and once as UTF-8, never more.
std::string Utf8Of(QStringView text) {
    constexpr qsizetype kPiece = qsizetype{1} << 16;
    std::string out;
    out.reserve(zv71::Utf8SizeOfUtf16(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size()))));
    QStringEncoder encoder(QStringEncoder::Utf8);
    for (qsizetype from = 0; from < text.size();) {
        qsizetype to = std::min(from + kPiece, text.size());
        if (to < text.size() && text[to - 1].isHighSurrogate()) --to;
        const QByteArray piece = encoder.encode(text.mid(from, to - from));
        out.append(piece.constData(), static_cast<std::size_t>(piece.size()));
        from = to;
    }
    return out;
}

}  // namespace

// Qt hands over a null array or string when the owner handed nothing over,
// and an empty one for an empty text.
std::optional<std::string> ReadClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Only plain text counts: a list of files or a picture is no text.
    if (data == nullptr || !(data->hasFormat(u"text/plain"_s) || data->hasFormat(kUtf8Text))) return std::nullopt;
    // The text as its owner sent it, when it is offered as UTF-8 by name (as
    // Qt and GTK programs do): no decoding, no UTF-16 copy on the way.
    const QByteArray bytes = data->hasFormat(kUtf8Text) ? data->data(kUtf8Text) : QByteArray();
    if (!bytes.isEmpty())
        return TextOfTarget(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                            TargetText::Utf8Bytes);
    if (data->hasFormat(u"text/plain"_s)) {
        const QString text = data->text();
        if (!text.isNull()) return TextOfTarget(Utf8Of(text), TargetText::Utf8Bytes);
    }
    if (!bytes.isNull()) return std::string();
    return std::nullopt;
}

std::string TextOfTarget(std::string bytes, TargetText how) {
    if (how != TargetText::Utf8Bytes) {
        const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
        const QString decoded = how == TargetText::Utf8 ? QString::fromUtf8(view) : QString::fromLatin1(view);
        std::string().swap(bytes);  // held once as UTF-16, once as UTF-8
        bytes = Utf8Of(decoded);
    }
    bytes.resize(zv71::PlainText(bytes).size());
    return bytes;
}

void WriteClipboardText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    // Qt's Wayland clipboard offers only "text/plain" for setText; readers that
    // ask for UTF-8 by name find it here too.
    data->setData(kUtf8Text, QByteArray::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}
