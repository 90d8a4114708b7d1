#pragma once
// The one chooser of the installed families that stand in for the form's
// typefaces: the main window's face and menus, its own font configuration
// and the help window all take theirs from here.

#include <QString>
#include <QStringList>
#include <array>

// Arial's metrics, so the form's text fits as it was drawn.
inline constexpr const char* kLiberationSans = "Liberation Sans";
// The same metrics under the name another Debian package gives them.
inline constexpr const char* kArimo = "Arimo";
// Wider, but always there, and it has every glyph the keys need.
inline constexpr const char* kDejaVuSans = "DejaVu Sans";

// The stand-ins for "MS Sans Serif" and "Arial", most wanted first.
inline constexpr std::array<const char*, 3> kSansSerifStandIns = {kLiberationSans, kArimo, kDejaVuSans};
// Where the sans-serif stand-in lacks a glyph of the keys.
inline constexpr const char* kSymbolStandIn = kDejaVuSans;

struct FontFamilies {
    QString sansSerif;  // for "MS Sans Serif"
    QString arial;      // for "Arial"
    QString symbol;     // for "Symbol": any family with the key glyphs
};

// The sans-serif stand-ins that are installed, most wanted first: a text
// drawn in the first keeps its glyphs in the others. Only installed ones are
// named, since asking for a missing one makes Qt build its alias tables, a
// large part of start-up time.
QStringList InstalledSansSerif();

// Looks the families up once, the symbol glyphs at glyphPixels, and gives
// the application font (menus and boxes) the sans-serif family where the
// platform's names no installed one. Call after the application object exists.
FontFamilies ChooseFontFamilies(int glyphPixels);
