#pragma once
// The main window's components, menus and tab order as data. The window
// builds itself from these tables in one loop; nothing else in ui/ holds a
// position, a size, a font, a colour or a caption. A key names the core's key
// by its token (zv71/keys.h), which gives its face and its operation.

#include <QRect>
#include <QRgb>
#include <Qt>
#include <span>

#include "zv71/keys.h"

// The form's click handlers by name. The window binds each name to its
// member, so the table needs nothing of the window. A key's handler gets the
// key of the row that built its button.
enum class KeyHandler {
    None,
    Button1Click,  // the ten digit keys
    Button11Click,
    Button12Click,
    Button13Click,
    BitBtn1Click,
    Button26Click,
    Button22Click,
    Button23Click,
    Button20Click,
    Button18Click,
    Button19Click,
    Button17Click,
    Button15Click,
    Button16Click,
    Button28Click,
    Button29Click,
    Button30Click,
    Button31Click,
    Button14Click,
};
enum class MenuHandler { None, N4Click, N8Click, N11Click, N10Click, N7Click };

enum class Kind { Bevel, Panel, Label, DisplayLine, Button, BitButton, TrackBar };

// The typefaces the form asks for; FontFamilies maps them to installed ones.
enum class FontRole { Inherited, SansSerif, Arial, Symbol };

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
    KeyHandler click = KeyHandler::None;
    const zv71::KeyInfo* key = nullptr;  // a key: the core's key it presses
    int tag = -1;                        // the digit of a digit key
    bool shown = true;
    bool enabled = true;
    Sizing sizing = Sizing::Fixed;
    int bevelWidth = 0;  // panels: width of the lowered bevel
    // What a screen reader says: what the control does, and its F function.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
};

// Components whose spoken name follows their state: a marker (off: no
// asterisk, on: marked) or the angle switch (off: position 0, radians).
struct SpokenStates {
    const char* name;
    const char* off;
    const char* on;
};

struct MenuItem {
    const char* name;
    const char* parent;   // "MainMenu1", "PopupMenu1" or a top-level item
    const char* caption;  // "-": a separator line
    bool enabled;
    MenuHandler click;
};

// In creation order, which is also the painting order of siblings.
std::span<const Component> Components();
std::span<const MenuItem> MenuItems();
std::span<const char* const> TabOrder();
std::span<const SpokenStates> SpokenStateNames();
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
