#pragma once
// A display line: a label whose text may grow without limit while a number
// is typed, at a cost per character that does not grow with it. The text is
// kept in one buffer that grows in place, the font is fitted by measuring
// only what is new, and a paint lays out only the end of the text that can
// show. A screen reader reads the line by its name and text: "Строка X: 12.5".

#include <QLabel>
#include <QRegion>
#include <QString>
#include <QStringView>

#include "line_font.h"

class LineLabel final : public QLabel {
public:
    // name: what a screen reader calls the line; font: the line's own.
    LineLabel(QWidget* parent, const QFont& font, QRect geometry, QString name);

    // Replaces the text; nothing happens when it is the same.
    void SetText(const QString& text);
    // Puts more at the end of the text.
    void Append(QStringView more);
    // Counts the changes of the text, so that a change can be seen without
    // keeping a copy of the text.
    quint64 Revision() const { return revision_; }
    // Only this part of the line is repainted: later lines cover the rest.
    void SetShownPart(const QRegion& shown) { shown_ = shown; }
    // "Строка X: 12.5".
    QString SpokenText() const;

    // How texts are measured, each measurement through it (for a test that
    // counts the work).
    void SetMeasure(TextWidth measure);
    // The characters the last paint laid out.
    qsizetype PaintedLength() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Changed(bool grown);
    void FindShownEnd();

    QString name_;
    QFont ownFont_;
    TextWidth measure_;
    LineFit fit_;
    QRegion shown_;
    quint64 revision_ = 0;
    // Where the end of the text that can show starts, with a margin for ink
    // beyond a glyph's advance, and the width from there in the font of the
    // line now.
    qsizetype shownFrom_ = 0;
    RunningWidth shownWidth_;
    // How wide that end must be: the line's width with the margin for ink,
    // fixed as the line's own font and geometry are.
    qreal shownWidthNeeded_ = 0;
    qsizetype painted_ = 0;
};
