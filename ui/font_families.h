#pragma once
// Installed stand-ins for the typefaces the form was drawn with.

#include <QFont>
#include <QString>

#include "layout_table.h"

struct FontFamilies {
    QString sansSerif;  // for "MS Sans Serif"
    QString arial;      // for "Arial"
    QString symbol;     // for "Symbol": any family with the key glyphs
};

// Looks the families up once; call after the application object exists.
// Asks only for families the font database lists, since asking for a missing
// one makes Qt build its alias tables, a large part of start-up time.
FontFamilies ResolveFontFamilies();

// The font of a table entry; for FontRole::Inherited, the window font.
QFont MakeFont(const FontFamilies& families, FontSpec wanted);
