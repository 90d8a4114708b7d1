#pragma once
// The window's fonts: the table's typefaces in the installed families that
// stand in for them.

#include <QFont>

#include "layout_table.h"
#include "stand_in_fonts.h"

// The families, chosen once; call after the application object exists.
// The Symbol stand-in is checked at the window font's size, whose face is
// loaded anyway: at any other size it would be loaded for that question alone.
inline FontFamilies ResolveFontFamilies() { return ChooseFontFamilies(kWindowFont.pixelSize); }

// The font of a table entry; for FontRole::Inherited, the window font.
QFont MakeFont(const FontFamilies& families, FontSpec wanted);
