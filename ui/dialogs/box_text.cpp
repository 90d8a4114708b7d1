#include "box_text.h"

#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <string>

#include "zv71/utf8.h"

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kEllipsis = u'\u2026';
constexpr char16_t kReplacement = u'\uFFFD';
constexpr char16_t kBreakPoint = u'\u200B';
constexpr char16_t kLeftToRightMark = u'\u200E';
constexpr char16_t kFirstStrongIsolate = u'\u2068';
constexpr char16_t kPopDirectionalIsolate = u'\u2069';

// A control or format character as a mark that shows what it is: "<U+202E>".
// Left as it is, a bidirectional control would reorder the rest of the
// message and most of the others would show as nothing or as a missing glyph.
void AppendMark(QString& out, char32_t c) {
    out += u"<U+"_s + QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0') + u'>';
}

// Format characters, but for the joiners, which only join what is around
// them (the parts of an emoji, of a Persian word) and reorder nothing.
bool IsHiddenFormat(char32_t c) { return QChar::category(c) == QChar::Other_Format && c != 0x200C && c != 0x200D; }

QString Windowed(const QString& text, const BoxTextLimits& k) {
    if (text.size() <= k.maxUnits) return text;
    qsizetype headEnd = k.maxUnits / 2;
    if (text[headEnd - 1].isHighSurrogate()) --headEnd;
    qsizetype tailStart = text.size() - k.maxUnits / 2;
    if (text[tailStart].isLowSurrogate()) ++tailStart;
    return text.left(headEnd) + QChar(kEllipsis) + text.mid(tailStart);
}

QString Sanitized(const QString& text) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            const char32_t full = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            if (IsHiddenFormat(full)) {
                AppendMark(out, full);
            } else {
                out += text[i];
                out += text[i + 1];
            }
            ++i;
        } else if (c == 0x2028 || c == 0x2029) {
            out += u'\n';
        } else if (QChar::isSurrogate(c)) {
            out += QChar(kReplacement);
        } else if (c != u'\n' && c != u'\t' && (c < 0x20 || (c >= 0x7F && c < 0xA0) || IsHiddenFormat(c))) {
            AppendMark(out, c);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString LimitLines(const QString& s, const BoxTextLimits& k) {
    int breaks = 0;
    qsizetype headEnd = 0;
    for (qsizetype pos = s.indexOf(u'\n'); pos >= 0 && breaks < k.maxLines; pos = s.indexOf(u'\n', pos + 1)) {
        if (++breaks == k.headLines) headEnd = pos;
    }
    if (breaks < k.maxLines) return s;
    // At least maxLines + 1 lines, so the tail's breaks lie after the head's.
    qsizetype tailStart = s.size();
    for (int i = 0; i < k.tailLines; ++i) tailStart = s.lastIndexOf(u'\n', tailStart - 1);
    return s.left(headEnd) + u'\n' + QChar(kEllipsis) + s.mid(tailStart);
}

QString Capped(QStringView piece, const BoxTextLimits& k) {
    QString out;
    out.reserve(piece.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, piece);
    qsizetype from = 0;
    for (qsizetype to = finder.toNextBoundary(); to >= 0; from = to, to = finder.toNextBoundary()) {
        qsizetype length = to - from;
        if (length > k.maxCharUnits) {
            length = k.maxCharUnits;
            if (piece[from + length - 1].isHighSurrogate()) --length;
        }
        out += piece.mid(from, length);
    }
    return out;
}

QString LimitChars(const QString& s, const BoxTextLimits& k) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    int count = 0;
    qsizetype headEnd = 0;
    while (count <= k.maxChars && finder.toNextBoundary() >= 0) {
        if (++count == k.headChars) headEnd = finder.position();
    }
    if (count <= k.maxChars) return Capped(s, k);
    finder.toEnd();
    for (int i = 0; i < k.tailChars; ++i) finder.toPreviousBoundary();
    const qsizetype tailStart = finder.position();
    return Capped(QStringView(s).left(headEnd), k) + QChar(kEllipsis) + Capped(QStringView(s).mid(tailStart), k);
}

QString WithBreakPoints(const QString& s, const BoxTextLimits& k) {
    QList<QStringView> chars;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype from = 0;
    for (qsizetype to = finder.toNextBoundary(); to >= 0; from = to, to = finder.toNextBoundary())
        chars << QStringView(s).mid(from, to - from);
    QString out;
    out.reserve(s.size() + s.size() / k.runPiece);
    for (qsizetype i = 0; i < chars.size();) {
        qsizetype end = i;
        while (end < chars.size() && !chars[end].front().isSpace()) ++end;
        const bool longRun = end - i > k.maxRun;
        for (qsizetype j = i; j < end; ++j) {
            if (longRun && j > i && (j - i) % k.runPiece == 0) out += QChar(kBreakPoint);
            out += chars[j];
        }
        if (end < chars.size()) out += chars[end++];
        i = end;
    }
    return out;
}

}  // namespace

QString BoxText(const QString& text) {
    const BoxTextLimits& k = kBoxTextLimits;
    return WithBreakPoints(LimitChars(LimitLines(Sanitized(Windowed(text, k)), k), k), k);
}

QString DecodedForBox(std::string_view text) {
    // Windowed looks at the first and the last maxUnits / 2 UTF-16 units of a
    // longer text. Each end kept here holds at least that many (a unit takes
    // at most 3 bytes of UTF-8), and the two are far apart. The ends are cut
    // before a byte that starts a character and joined by one, so that each
    // decodes as it does within the whole text.
    const auto end = static_cast<std::size_t>(kBoxTextLimits.maxUnits) * 2;
    if (text.size() <= 8 * end) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    std::size_t headEnd = end;
    while (zv71::IsContinuationByte(text[headEnd])) --headEnd;
    std::size_t tailStart = text.size() - end;
    while (zv71::IsContinuationByte(text[tailStart])) ++tailStart;
    std::string ends(text.substr(0, headEnd));
    ends += "\u2026";
    ends += text.substr(tailStart);
    return QString::fromStdString(ends);
}

QString QuotingBoxText(const QString& before, std::string_view quoted, const QString& after) {
    // The ends stay whole in BoxText, which keeps a text's first and last
    // characters; the isolates go around what it made of the quote.
    const QString shown = BoxText(before + DecodedForBox(quoted) + after);
    const qsizetype head = std::min(before.size(), shown.size());
    const qsizetype tail = std::min(after.size(), shown.size() - head);
    // The mark first: Qt 6.4 takes the direction of a paragraph from its
    // first strong character even inside an isolate.
    return QChar(kLeftToRightMark) + shown.left(head) + QChar(kFirstStrongIsolate) +
           shown.mid(head, shown.size() - head - tail) + QChar(kPopDirectionalIsolate) + shown.right(tail);
}
