#pragma once
// The main window's components, menus and tab order as data. The window
// builds itself from these tables in one loop; nothing else in ui/ holds a
// position, a size, a font, a colour or a caption.

#include <QRect>
#include <QRgb>
#include <Qt>
#include <span>

class MainWindow;

using Handler = void (MainWindow::*)();

enum class Kind { Bevel, Panel, Label, Button, BitButton, TrackBar };

// The typefaces the form asks for; FontFamilies maps them to installed ones.
enum class FontRole { Inherited, SansSerif, Arial, Symbol };

struct FontSpec {
    FontRole role = FontRole::Inherited;  // Inherited: the window font
    int pixelSize = 0;
    bool bold = false;
};

enum class Colour { Default, Silver, Black, Olive, Maroon, Green, Lime, Red, GrayText };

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
    Handler click = nullptr;
    int tag = -1;  // the digit of a digit key
    bool shown = true;
    bool enabled = true;
    Sizing sizing = Sizing::Fixed;
    int bevelWidth = 0;  // panels: width of the lowered bevel
};

struct MenuItem {
    const char* name;
    const char* parent;   // "MainMenu1", "PopupMenu1" or a top-level item
    const char* caption;  // "-": a separator line
    bool enabled;
    Handler click;
};

// In creation order, which is also the painting order of siblings.
std::span<const Component> Components();
std::span<const MenuItem> MenuItems();
std::span<const char* const> TabOrder();

inline constexpr int kClientWidth = 220;
inline constexpr int kClientHeight = 289;
inline constexpr FontSpec kWindowFont{FontRole::SansSerif, 11, false};
