#include "line_font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

TextWidth FontMetricsWidth() {
    return [](const QFont& font, QStringView text) { return QFontMetricsF(font).horizontalAdvance(text.toString()); };
}

namespace {

struct Remembered {
    QFont font;
    QString text;
    qreal width = 0;
};

// A display line's own numbers are short; a typed line that grows without
// limit is measured in pieces, and its whole text is not worth a copy.
constexpr qsizetype kLongestRemembered = 64;

// Shared by every copy of the measure, the oldest replaced first.
struct RememberedWidths {
    std::array<Remembered, 8> kept;
    std::size_t next = 0;
};

}  // namespace

TextWidth RememberingWidth(TextWidth measure) {
    return [measure = std::move(measure), widths = std::make_shared<RememberedWidths>()](const QFont& font,
                                                                                         QStringView text) {
        if (text.size() > kLongestRemembered) return measure(font, text);
        for (const Remembered& r : widths->kept)
            if (r.text.size() == text.size() && r.text == text && r.font == font) return r.width;
        Remembered& r = widths->kept[widths->next];
        widths->next = (widths->next + 1) % widths->kept.size();
        r = {font, text.toString(), measure(font, text)};
        return r.width;
    };
}

qsizetype CharacterBefore(QStringView text, qsizetype index) {
    if (index <= 0) return 0;
    --index;
    if (index > 0 && text[index].isLowSurrogate() && text[index - 1].isHighSurrogate()) --index;
    return index;
}

qreal RunningWidth::Of(QStringView text, const QFont& font, const TextWidth& measure) {
    if (upTo_ == text.size()) return width_;
    const qsizetype from = CharacterBefore(text, upTo_);
    width_ += measure(font, text.sliced(from));
    // With "12" measured and "123" given, "23" is added and "2" taken off.
    if (from < upTo_) width_ -= measure(font, text.sliced(from, upTo_ - from));
    upTo_ = text.size();
    return width_;
}

LineFit::LineFit(const QFont& lineFont, int width, TextWidth measure)
    : lineFont_(lineFont), width_(width), measure_(std::move(measure)) {}

void LineFit::SetMeasure(TextWidth measure) {
    measure_ = std::move(measure);
    // Sums taken with the old measure cannot be continued with the new one.
    Reset();
}

// As QFontMetrics rounds the width of a whole text.
int LineFit::Width(const QFont& font, const QString& text) {
    return int(std::floor(widths_[font.stretch()].Of(text, font, measure_) + 0.5));
}

QFont LineFit::FontFor(const QString& text) {
    const int natural = Width(lineFont_, text);
    fits_ = natural <= width_;
    if (fits_) return lineFont_;
    // The proportional guess, then narrower while hinting still overshoots.
    QFont condensed = lineFont_;
    for (int stretch = std::max(1, 100 * width_ / natural); stretch >= 1; --stretch) {
        condensed.setStretch(stretch);
        // The narrowest is not measured: it is taken whether it fits or not.
        if (stretch == 1) break;
        fits_ = Width(condensed, text) <= width_;
        if (fits_) break;
    }
    return condensed;
}
