#pragma once
// The font a display line draws one text in. A line is of fixed width and
// right-aligned: a text wider than the line would lose its front, and with
// it the sign or the leading digits, so such a text is condensed instead.

#include <QFont>
#include <QString>
#include <QStringView>
#include <functional>
#include <map>

// The width of a text in a font, in logical pixels and fractions of them.
using TextWidth = std::function<qreal(const QFont&, QStringView)>;
TextWidth FontMetricsWidth();
// measure, remembering the widths of the last few short texts it was asked
// for: lines that share it measure a number passed on between them once.
TextWidth RememberingWidth(TextWidth measure);

// The width of a text that grows at its end, each character measured once:
// a piece is measured with the character before it, whose kerning with the
// piece's first character changes the width of what was already there.
class RunningWidth {
public:
    // What was measured is no longer the start of the text.
    void Reset() { width_ = 0, upTo_ = 0; }
    bool Empty() const { return upTo_ == 0; }
    // Starts from a text already measured.
    void Start(QStringView text, qreal width) { width_ = width, upTo_ = text.size(); }
    // The width of text, which starts with what was measured before.
    qreal Of(QStringView text, const QFont& font, const TextWidth& measure);
    // The first count code units are gone, and lead of the width with them.
    qreal DropFront(qsizetype count, qreal lead) {
        upTo_ -= count;
        return width_ -= lead;
    }

private:
    qreal width_ = 0;
    qsizetype upTo_ = 0;
};

// Where the character before index starts, a surrogate pair being one.
qsizetype CharacterBefore(QStringView text, qsizetype index);

// The line's own font when the text fits the width; otherwise the same face
// and size, condensed just enough that the whole text fits. For a text that
// grows at its end, each size measures only what is new.
class LineFit {
public:
    LineFit(const QFont& lineFont, int width, TextWidth measure = FontMetricsWidth());
    // A text that does not start with the last one's.
    void Reset() { widths_.clear(); }
    // text: the last text with more at its end, unless Reset since.
    QFont FontFor(const QString& text);
    // Whether the last text, in the font it was given, is no wider than the
    // line: then all of it shows.
    bool Fits() const { return fits_; }
    void SetMeasure(TextWidth measure);

private:
    int Width(const QFont& font, const QString& text);

    QFont lineFont_;
    int width_;
    bool fits_ = true;
    TextWidth measure_;
    std::map<int, RunningWidth> widths_;  // by stretch, the line's own at 0
};
