#include "line_font.h"

#include <QFontMetrics>
#include <algorithm>

QFont LineFontFor(const QFont& lineFont, const QString& text, int width) {
    const int natural = QFontMetrics(lineFont).horizontalAdvance(text);
    if (natural <= width) return lineFont;
    // The proportional guess, then narrower while hinting still overshoots.
    QFont condensed = lineFont;
    for (int stretch = std::max(1, 100 * width / natural); stretch >= 1; --stretch) {
        condensed.setStretch(stretch);
        if (stretch == 1 || QFontMetrics(condensed).horizontalAdvance(text) <= width) break;
    }
    return condensed;
}
