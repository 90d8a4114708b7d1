#pragma once
// The main window's components, menus and tab order as data. The window
// builds itself from these tables in one loop; nothing else in ui/ holds a
// position, a size, a font, a colour or a caption. A key names the core's key
// by its token (zv71/keys.h), which gives its face and its operation.

#include <QRect>
#include <QRgb>
#include <Qt>
#include <span>

#include "zv71/calc_state.h"
#include "zv71/keys.h"
#include "zv71/surfaces.h"

class MainWindow;
// What a menu item runs: the window's handler of the form's name for it.
using MenuClick = void (MainWindow::*)();

enum class Kind { Bevel, Panel, Label, DisplayLine, Button, BitButton, TrackBar };

// The typefaces the form asks for; FontFamilies maps them to installed ones.
enum class FontRole { Inherited, SansSerif, Arial, Symbol };

// What a screen reader calls a two-state component in each state.
struct SpokenStates {
    const char* off = nullptr;
    const char* on = nullptr;
};

struct FontSpec {
    FontRole role = FontRole::Inherited;  // Inherited: the window font
    int pixelSize = 0;
    bool bold = false;
};

enum class Colour { Default, Silver, Black, Olive, Maroon, Green, Lime, Red, GrayText, White, Navy };

QRgb Rgb(Colour colour);

// How a label takes its size: from the table, or from its text (keeping
// either the left edge or, for the right-aligned "lg", the right edge).
enum class Sizing { Fixed, FitTextFromLeft, FitTextToRight };

struct Component {
    Kind kind;
    const char* name;
    const char* parent;  // nullptr: the client area
    const char* text;    // UTF-8; nullptr: no text
    // In the parent's coordinates. For Sizing::FitTextToRight, x is the
    // right edge; for the FitText sizings, width and height are unused.
    QRect rect;
    FontSpec font = {};
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    Colour textColour = Colour::Default;
    Colour fill = Colour::Default;  // Default: the parent shows through
    // A key: the form's name for its click, and the core's key that every
    // click presses, whatever the name.
    const char* click = nullptr;
    const zv71::KeyInfo* key = nullptr;
    bool shown = true;
    bool enabled = true;
    Sizing sizing = Sizing::Fixed;
    int bevelWidth = 0;  // panels: width of the lowered bevel
    // What a screen reader says: what the control does, and its F function.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
    // A register key: the register it stores into after "П", and the one it
    // recalls after "ИП"; nullptr where that prefix leaves no register.
    const char* storesInto = nullptr;
    const char* recallsFrom = nullptr;
    // Where the window needs to tell one component from another: the line a
    // display line is, the parameter bit a marker shows.
    zv71::DisplayLine line = zv71::DisplayLine::LineX;
    zv71::ParamBit markerBit{};
    // A marker's and the angle switch's spoken name, which follows their
    // state: off, no asterisk or position 0 (radians); on, marked or degrees.
    SpokenStates spokenStates = {};
};

struct MenuItem {
    const char* name;
    const char* parent;   // "MainMenu1", "PopupMenu1" or a top-level item
    const char* caption;  // "-": a separator line
    bool enabled;
    MenuClick click;  // nullptr: none
};

// In creation order, which is also the painting order of siblings.
std::span<const Component> Components();
std::span<const MenuItem> MenuItems();
std::span<const char* const> TabOrder();
// A display line is read as its name, this separator and the line's text.
inline constexpr const char* kSpokenLineSeparator = ": ";

inline constexpr int kClientWidth = 220;
inline constexpr int kClientHeight = 289;
inline constexpr FontSpec kWindowFont{FontRole::SansSerif, 11, false};

// The calculator's face, whatever the desktop's style and palette: the client
// area carries a complete palette of these, so no theme colour shows through.
struct FacePalette {
    Colour face;  // window and key faces; the 3-D shades derive from it
    Colour text;  // window, key and field text
    Colour disabledText;
    Colour field;      // the base of any input field
    Colour highlight;  // the focus and a selection
    Colour highlightedText;
};
inline constexpr FacePalette kFacePalette{Colour::Silver, Colour::Black, Colour::GrayText,
                                          Colour::White,  Colour::Navy,  Colour::White};
