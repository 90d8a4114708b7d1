#include "line_label.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "layout_table.h"

namespace {

// The first character the end of the text needs, starting from the end:
// suffixes twice as long each time, until one is wide enough.
qsizetype WideEnoughEnd(const QString& text, const QFont& font, const TextWidth& measure, qreal needed, qreal& width) {
    for (qsizetype length = 64;; length *= 2) {
        qsizetype from = std::max<qsizetype>(0, text.size() - length);
        if (from > 0 && text[from].isLowSurrogate()) --from;
        width = measure(font, QStringView(text).sliced(from));
        if (from == 0 || width >= needed) return from;
    }
}

// Where the character after the one at index ends.
qsizetype NextCharacter(QStringView text, qsizetype index) {
    return index + (text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1);
}

}  // namespace

LineLabel::LineLabel(QWidget* parent, const QFont& font, QRect geometry, QString name)
    : QLabel(parent), name_(std::move(name)), ownFont_(font), measure_(FontMetricsWidth()), fit_(font, 0) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFont(font);
    setGeometry(geometry);
    fit_ = LineFit(font, contentsRect().width(), measure_);
    shown_ = QRegion(rect());
    const QFontMetrics metrics(ownFont_);
    shownWidthNeeded_ = contentsRect().width() + metrics.height() + metrics.maxWidth();
}

void LineLabel::SetMeasure(TextWidth measure) {
    measure_ = std::move(measure);
    fit_.SetMeasure(measure_);
    shownFrom_ = 0;
    shownWidth_.Reset();
}

QString LineLabel::SpokenText() const { return name_ + QString::fromUtf8(kSpokenLineSeparator) + text(); }

void LineLabel::SetText(const QString& text) {
    if (text == this->text()) return;
    const bool updates = updatesEnabled();
    setAttribute(Qt::WA_UpdatesDisabled);
    setText(text);
    Changed(false);
    setAttribute(Qt::WA_UpdatesDisabled, !updates);
    if (updates) update(shown_);
}

void LineLabel::Append(QStringView more) {
    if (more.isEmpty()) return;
    const bool updates = updatesEnabled();
    setAttribute(Qt::WA_UpdatesDisabled);
    QString grown = text();
    // The label's copy given back, the buffer is this one's alone and grows
    // in place.
    setText(QString());
    grown.append(more);
    setText(grown);
    Changed(true);
    setAttribute(Qt::WA_UpdatesDisabled, !updates);
    if (updates) update(shown_);
}

void LineLabel::Changed(bool grown) {
    ++revision_;
    const QString now = text();
    if (!grown) fit_.Reset();
    const QFont fitted = fit_.FontFor(now);
    if (!(fitted == font())) {
        setFont(fitted);
        grown = false;
    }
    // A text no wider than the line shows whole: nothing more to measure.
    if (!grown || fit_.Fits()) {
        shownFrom_ = 0;
        shownWidth_.Reset();
    }
    if (!fit_.Fits()) FindShownEnd();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

// The end of the text wider than the line by a margin for ink beyond a
// glyph's advance: what lies before it never shows.
void LineLabel::FindShownEnd() {
    const QString now = text();
    const QFont& drawn = font();
    qreal width = 0;
    if (shownFrom_ == 0 && shownWidth_.Empty()) {
        shownFrom_ = WideEnoughEnd(now, drawn, measure_, shownWidthNeeded_, width);
        shownWidth_.Start(QStringView(now).sliced(shownFrom_), width);
    }
    const QStringView view(now);
    width = shownWidth_.Of(view.sliced(shownFrom_), drawn, measure_);
    // Whole characters off the front while what is left is wide enough; each
    // with its kerning to the next.
    while (shownFrom_ < view.size()) {
        const qsizetype next = NextCharacter(view, shownFrom_);
        if (next >= view.size()) break;
        const qsizetype after = NextCharacter(view, next);
        const qreal lead = measure_(drawn, view.sliced(shownFrom_, after - shownFrom_)) -
                           measure_(drawn, view.sliced(next, after - next));
        if (width - lead < shownWidthNeeded_) break;
        width = shownWidth_.DropFront(next - shownFrom_, lead);
        shownFrom_ = next;
    }
}

void LineLabel::paintEvent(QPaintEvent* /*event*/) {
    // The end that shows, the whole text when it fits, drawn right-aligned
    // as the label draws its text, without the label's frame and margins,
    // which a line has not: each glyph lands where it would in the whole text.
    const QString shown = shownFrom_ == 0 ? text() : text().sliced(shownFrom_);
    painted_ = shown.size();
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | Qt::TextForceLeftToRight,
                          palette(), isEnabled(), shown, foregroundRole());
}
