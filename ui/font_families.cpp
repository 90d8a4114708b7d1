/*
 * Turns a font request from the layout into a QFont; an Inherited request is replaced whole by the
 * window font, its size and weight included.
 */
#include "font_families.h"

QFont MakeFont(const FontFamilies& families, FontSpec wanted) {
    if (wanted.role == FontRole::Inherited) wanted = kWindowFont;
    const QString& family = wanted.role == FontRole::Symbol  ? families.symbol
                            : wanted.role == FontRole::Arial ? families.arial
                                                             : families.sansSerif;
    QFont font(family);
    font.setPixelSize(wanted.pixelSize);
    font.setBold(wanted.bold);
    return font;
}
