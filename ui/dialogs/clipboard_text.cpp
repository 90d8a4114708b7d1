#include "clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

std::optional<std::string> ReadClipboardText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Only plain text counts: a list of files or a picture is no text.
    if (data == nullptr || !data->hasFormat(u"text/plain"_s)) return std::nullopt;
    QString text = data->text();
    // Plain text ends at its first zero character.
    if (const qsizetype zero = text.indexOf(QChar(u'\0')); zero >= 0) text.truncate(zero);
    return text.toStdString();
}

void WriteClipboardText(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    // Qt's Wayland clipboard offers only "text/plain" for setText; readers that
    // ask for UTF-8 by name find it here too.
    data->setData(u"text/plain;charset=utf-8"_s, QByteArray::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}
