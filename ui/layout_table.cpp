/*
 * Lays out the window as data and hands the tables out as read-only spans. Small builder functions
 * fill in what a group of components has in common, so that a row states only what is its own; the
 * circuit column's builders and the one-off ones start from a more general builder and then change
 * a few fields. The keys' builders also look up the core's key, and stop the program if there is
 * none. Components refer to one another by name only, so renaming one means changing the parent
 * strings and the tab order as well.
 */
#include "layout_table.h"

#include <cstdlib>
#include <iterator>
#include <string_view>

#include "main_window.h"

namespace {

// Every field is left at its default. The pixel size of 0 is not a size to use: the role Inherited
// means that the window font applies.
constexpr FontSpec kInherited{};
constexpr FontSpec kSans11{FontRole::SansSerif, 11};
constexpr FontSpec kSans11Bold{FontRole::SansSerif, 11, true};
constexpr FontSpec kSans13Bold{FontRole::SansSerif, 13, true};
constexpr FontSpec kSans16{FontRole::SansSerif, 16};
constexpr FontSpec kSans19{FontRole::SansSerif, 19};
constexpr FontSpec kArial8{FontRole::Arial, 8};
constexpr FontSpec kArial11{FontRole::Arial, 11};
constexpr FontSpec kArial11Bold{FontRole::Arial, 11, true};
constexpr FontSpec kArial16Bold{FontRole::Arial, 16, true};
constexpr FontSpec kSymbol11{FontRole::Symbol, 11};
constexpr FontSpec kSymbol16{FontRole::Symbol, 16};

// Text hangs from the top of its rectangle, so pieces with the same y share their upper edge. That
// is what makes a power: the "x" at 11 px and the "2" at 8 px both have y 114, and the smaller one
// reads as a superscript.
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;
// Right alignment pushes a base against its superscript: the "x" at 112 is 17 wide and so ends at
// 129, where the rectangle of its "2" starts.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;

// The circuit column's pieces are placed by window position, as on the form.
constexpr QRect InPanel3(int x, int y, int w, int h) { return {x - 180, y - 80, w, h}; }

// A key, with what it says to a screen reader: what it does, its F function
// (nullptr where it has none), and for a register key the register it
// stores into and the one it recalls.
struct Spoken {
    const char* name;
    const char* description = nullptr;
    // The two registers are separate because they can differ: the UP key stores into none but
    // recalls "a", while the "," key both stores into and recalls "a". A key that leaves both out,
    // such as "+", takes no part in register access.
    const char* storesInto = nullptr;
    const char* recallsFrom = nullptr;
};

// The core's key with this token. A token the core lacks is a mistake in
// this table, and no window could be built from it.
const zv71::KeyInfo& CoreKey(std::string_view token) {
    const zv71::KeyInfo* key = zv71::FindKey(token);
    // The token is compared as well, so a lookup that comes back with a key of another spelling
    // also stops the program at start-up, before a wrong key could be shown.
    if (key == nullptr || key->token != token) std::abort();
    return *key;
}

// A key takes its face and its operation from the core's key of this token.
Component Key(const char* name, std::string_view token, QRect rect, FontSpec font, const char* click, Spoken spoken) {
    const zv71::KeyInfo& key = CoreKey(token);
    // The core's faces end in NUL (it checks so as it compiles).
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    Component c{Kind::Button, name, nullptr, key.face.data(), rect};
    c.font = font;
    // The click name does not tell keys apart: all ten digit keys carry "Button1Click", and only
    // the key pointer set next says which digit was pressed.
    c.click = click;
    // The core's key is pointed to, not copied, as is its face above. Both must therefore stay in
    // place for as long as the table is used.
    c.key = &key;
    c.accessibleName = spoken.name;
    c.accessibleDescription = spoken.description;
    c.storesInto = spoken.storesInto;
    c.recallsFrom = spoken.recallsFrom;
    return c;
}

Component CircuitKey(const char* name, std::string_view token, QRect rect, FontSpec font, const char* click,
                     Spoken spoken) {
    Component c = Key(name, token, rect, font, click, spoken);
    // With this parent the rectangle counts from the panel's corner, so callers pass it through
    // InPanel3, which subtracts the panel's own position of 180, 80. The W key, at 184, 96 in the
    // window, lands at 4, 16 in the panel. Moving the panel means changing InPanel3 too.
    c.parent = "Panel3";
    return c;
}

// An F legend or one of its small superscript/subscript pieces.
constexpr Component Legend(const char* name, const char* text, QRect rect, FontSpec font = kArial11,
                           Qt::Alignment align = kCentre) {
    Component c{Kind::Label, name, nullptr, text, rect, font, align, Colour::Olive};
    return c;
}

constexpr Component RegisterLetter(const char* name, const char* text, int x, int width) {
    // The values are matched to the fields of Component by position, up to the text colour, so
    // reordering those fields breaks this row. The letters start at y 272 while the bottom keys
    // reach down to row 273; the keys come later in the table and so paint over the two shared
    // rows.
    return {Kind::Label, name, nullptr, text, {x, 272, width, 18}, kArial11, kCentre, Colour::Black};
}

// Always disabled; greyed as the classic desktop greys disabled text, since
// a theme's disabled colour may vanish on the silver face.
constexpr Component LineMark(const char* name, const char* text, int y) {
    // Right-aligned in a box from 2 to 12, the mark ends 4 px short of the display panel, whose
    // left edge is at 16.
    Component c{Kind::Label, name, nullptr, text, {2, y, 10, 14}, kSans11, kRight, Colour::GrayText};
    c.enabled = false;
    return c;
}

constexpr Component DisplayLine(const char* name, zv71::DisplayLine line, QRect rect, FontSpec font, Colour colour,
                                const char* spoken, bool shown = true) {
    // There is no caption here, since the text depends on the line set below. The black fill is
    // needed because the lines overlap: Y covers rows 8 to 32 of the panel and X starts at 32, so
    // X has to hide what lies beneath it.
    Component c{Kind::DisplayLine, name, "Panel2", nullptr, rect, font, Qt::AlignRight | Qt::AlignTop, colour,
                Colour::Black};
    c.line = line;
    c.shown = shown;
    c.accessibleName = spoken;
    return c;
}

constexpr Component CircuitLegend(const char* name, const char* text, QRect rect, FontSpec font = kArial11) {
    // A legend is placed in the client area by default; only the parent changes here, and with it
    // the origin of the rectangle.
    Component c = Legend(name, text, rect, font);
    c.parent = "Panel3";
    return c;
}

// The mark of the circuit quantity above its key.
constexpr Component Marker(const char* name, const char* text, int y, zv71::ParamBit bit, SpokenStates spoken) {
    // Only y varies: x 183 becomes 3 in the panel, and y 115, for the "f" mark, becomes 35.
    Component c = CircuitLegend(name, text, InPanel3(183, y, 26, 18));
    c.markerBit = bit;
    // The accessible name stays null, because what is spoken for a marker changes with its state
    // and comes from this pair.
    c.spokenStates = spoken;
    return c;
}

constexpr Component Panel(const char* name, QRect rect, Colour fill, int bevelWidth, const char* spoken) {
    // Components are created in table order, so a panel's row has to stand before the rows that
    // name it as their parent.
    Component c{Kind::Panel, name, nullptr, nullptr, rect};
    c.fill = fill;
    c.bevelWidth = bevelWidth;
    c.accessibleName = spoken;
    return c;
}

constexpr Component TrackBar() {
    Component c{Kind::TrackBar, "TrackBar1", "Panel1", nullptr, {12, 3, 28, 22}};
    c.accessibleDescription = "Единица углов: Р — радианы, Г — градусы";
    // Off comes first and stands for position 0, radians. Swapping the two strings would announce
    // the wrong angle unit.
    c.spokenStates = {"Радианы", "Градусы"};
    return c;
}

constexpr Component SwitchLabel(const char* name, const char* text, int x, Qt::Alignment align) {
    Component c{Kind::Label, name, "Panel1", text, {x, 6, 0, 0}, kInherited, align};
    // The zero width and height in the rectangle are placeholders that this sizing ignores: x
    // stays the left edge and the text decides the rest.
    c.sizing = Sizing::FitTextFromLeft;
    return c;
}

constexpr Component LgLegend() {
    // Here x is the right edge, so "lg" grows leftwards from 64 and cannot run into its subscript
    // "2", which starts at 65, whatever width the font gives it.
    Component c = Legend("Label32", "lg", {64, 234, 0, 0}, kSans11, kRight);
    c.sizing = Sizing::FitTextToRight;
    return c;
}

constexpr Component CfLegend() {
    Component c = Legend("Label10", "Cf", {151, 233, 11, 14});
    c.textColour = Colour::Maroon;
    return c;
}

Component ClearKey() {
    Component c = Key("BitBtn1", "Cx", {144, 248, 26, 26}, kSans11Bold, "BitBtn1Click",
                      {"Очистить X", "Второе действие: отмена префикса F", "d", "d"});
    // Key() makes a plain Button, so the kind is changed afterwards. Face, click and core key
    // remain as for the other keys.
    c.kind = Kind::BitButton;
    c.textColour = Colour::Red;
    return c;
}

// Built at start-up: the keys' faces come from the core's table. One
// component a line.
// clang-format off
const Component kComponents[] = {
    {Kind::Bevel, "Bevel2", nullptr, nullptr, {0, 0, 257, 9}},

    Legend("Label21", "sin", {16, 114, 26, 18}),
    Legend("Label22", "cos", {48, 114, 26, 18}),
    Legend("Label23", "tg", {80, 114, 26, 18}),
    Legend("Label24", "x", {112, 114, 17, 18}, kArial11, kRight),
    Legend("Label45", "2", {129, 114, 9, 18}, kArial8),
    Legend("Label25", "π", {144, 114, 26, 18}, kSymbol11),
    Legend("Label16", "asin", {16, 154, 26, 18}),
    Legend("Label17", "acos", {48, 154, 26, 18}),
    Legend("Label18", "atg", {80, 154, 26, 18}),
    Legend("Label19", "1/x", {118, 154, 15, 14}),
    Legend("Label20", "√", {151, 155, 12, 13}, kSymbol11),
    Legend("Label6", "10", {16, 194, 17, 18}, kArial11, kRight),
    Legend("Label29", "x", {33, 194, 9, 18}, kArial8),
    Legend("Label15", "2", {48, 194, 17, 18}, kArial11, kRight),
    Legend("Label38", "x", {65, 194, 9, 18}, kArial8),
    Legend("Label11", "e", {80, 194, 17, 18}, kArial11, kRight),
    Legend("Label43", "x", {97, 194, 9, 18}, kArial8),
    Legend("Label14", "y", {112, 194, 17, 18}, kArial11, kRight),
    Legend("Label44", "x", {129, 194, 9, 18}, kArial8),
    Legend("Label7", "↓", {151, 195, 13, 13}, kSymbol11),
    Legend("Label12", "log", {16, 234, 26, 18}),
    LgLegend(),
    Legend("Label46", "2", {65, 238, 9, 9}, kArial8),  // 4 px lower: a subscript
    Legend("Label13", "ln", {80, 234, 26, 18}),
    Legend("Label33", "||", {115, 234, 21, 13}, kSans11),
    CfLegend(),

    RegisterLetter("Label1", "o", 16, 24),
    RegisterLetter("Label2", "a", 48, 26),
    RegisterLetter("Label3", "b", 80, 26),
    RegisterLetter("Label4", "c", 112, 26),
    RegisterLetter("Label5", "d", 144, 26),

    LineMark("Label27", "Y", 22),
    LineMark("Label26", "X", 50),

    // Later lines paint over earlier ones; Z shows only its bottom 9 rows.
    Panel("Panel2", {16, 8, 198, 65}, Colour::Black, 1, "Индикатор"),
    DisplayLine("Label34", zv71::DisplayLine::LineT, {0, -8, 192, 13}, kSans13Bold, Colour::Green, "Строка T", false),
    DisplayLine("Label35", zv71::DisplayLine::LineZ, {2, -16, 192, 25}, kSans19, Colour::Green, "Строка Z"),
    DisplayLine("Label36", zv71::DisplayLine::LineY, {2, 8, 192, 25}, kSans19, Colour::Green, "Строка Y"),
    DisplayLine("Label37", zv71::DisplayLine::LineX, {2, 32, 192, 25}, kSans19, Colour::Lime, "Строка X"),

    Panel("Panel1", {114, 81, 53, 27}, Colour::Silver, 2, "Переключатель углов"),
    SwitchLabel("Label30", "Р", 4, kRight),
    TrackBar(),
    SwitchLabel("Label31", "Г", 41, Qt::AlignLeft | Qt::AlignTop),

    Panel("Panel3", {180, 80, 33, 201}, Colour::Default, 1, "Расчёт цепей"),
    CircuitLegend("Label28", "ω →", InPanel3(183, 82, 26, 13), kSymbol11),
    Marker("Label42", " f", 115, zv71::bitF, {"Частота f: не отмечена", "Частота f: отмечена"}),
    Marker("Label41", " C", 154, zv71::bitC, {"Ёмкость C: не отмечена", "Ёмкость C: отмечена"}),
    Marker("Label40", " L", 194, zv71::bitL, {"Индуктивность L: не отмечена", "Индуктивность L: отмечена"}),
    Marker("Label39", " R", 235, zv71::bitR, {"Сопротивление R: не отмечено", "Сопротивление R: отмечено"}),
    CircuitKey("Button14", "W", InPanel3(184, 96, 25, 17), kSymbol11, "Button14Click", {"Частота в угловую частоту", "Второе действие: угловая частота в частоту"}),
    CircuitKey("Button31", "Hz", InPanel3(184, 128, 25, 25), kInherited, "Button31Click", {"Частота f", "Второе действие: рассчитать частоту", "f", "f"}),
    CircuitKey("Button30", "Fd", InPanel3(184, 168, 25, 25), kInherited, "Button30Click", {"Ёмкость C", "Второе действие: рассчитать ёмкость", "C", "C"}),
    CircuitKey("Button29", "Gn", InPanel3(184, 208, 25, 25), kInherited, "Button29Click", {"Индуктивность L", "Второе действие: рассчитать индуктивность", "L", "L"}),
    CircuitKey("Button28", "Om", InPanel3(184, 248, 25, 25), kInherited, "Button28Click", {"Сопротивление R", "Второе действие: рассчитать сопротивление", "R", "R"}),

    Key("Button26", "F", {16, 80, 26, 26}, kArial11Bold, "Button26Click", {"Префикс F", "Следующая клавиша выполнит второе действие"}),
    Key("Button22", "IP", {48, 80, 26, 26}, kInherited, "Button22Click", {"Вызов из регистра", "Следующая клавиша выберет регистр"}),
    Key("Button23", "P", {80, 80, 26, 26}, kInherited, "Button23Click", {"Запись в регистр", "Следующая клавиша выберет регистр"}),
    Key("Button7", "7", {16, 128, 26, 26}, kInherited, "Button1Click", {"Семь", "Второе действие: синус", "7", "7"}),
    Key("Button8", "8", {48, 128, 26, 26}, kInherited, "Button1Click", {"Восемь", "Второе действие: косинус", "8", "8"}),
    Key("Button9", "9", {80, 128, 26, 26}, kInherited, "Button1Click", {"Девять", "Второе действие: тангенс", "9", "9"}),
    Key("Button19", "*", {112, 128, 26, 26}, kSymbol16, "Button19Click", {"Умножить", "Второе действие: квадрат X"}),
    Key("Button20", "+", {144, 128, 26, 26}, kSans16, "Button20Click", {"Сложить", "Второе действие: число пи"}),
    Key("Button4", "4", {16, 168, 26, 26}, kInherited, "Button1Click", {"Четыре", "Второе действие: арксинус", "4", "4"}),
    Key("Button5", "5", {48, 168, 26, 26}, kInherited, "Button1Click", {"Пять", "Второе действие: арккосинус", "5", "5"}),
    Key("Button6", "6", {80, 168, 26, 26}, kInherited, "Button1Click", {"Шесть", "Второе действие: арктангенс", "6", "6"}),
    Key("Button17", "/", {112, 168, 26, 26}, kSymbol16, "Button17Click", {"Разделить", "Второе действие: единица, делённая на X"}),
    Key("Button18", "-", {144, 168, 26, 26}, kSans16, "Button18Click", {"Вычесть", "Второе действие: квадратный корень"}),
    Key("Button1", "1", {16, 208, 26, 26}, kInherited, "Button1Click", {"Один", "Второе действие: десять в степени X", "1", "1"}),
    Key("Button2", "2", {48, 208, 26, 26}, kInherited, "Button1Click", {"Два", "Второе действие: два в степени X", "2", "2"}),
    Key("Button3", "3", {80, 208, 26, 26}, kInherited, "Button1Click", {"Три", "Второе действие: e в степени X", "3", "3"}),
    Key("Button15", "XY", {112, 208, 26, 26}, kInherited, "Button15Click", {"Обмен X и Y", "Второе действие: Y в степени X"}),
    Key("Button16", "UP", {144, 208, 26, 26}, kSymbol11, "Button16Click", {"Поднять стек", "Второе действие: поворот стека", nullptr, "a"}),
    Key("Button10", "0", {16, 248, 26, 26}, kInherited, "Button1Click", {"Ноль", "Второе действие: десятичный логарифм", "0", "0"}),
    Key("Button11", ",", {48, 248, 26, 26}, kArial16Bold, "Button11Click", {"Запятая", "Второе действие: двоичный логарифм", "a", "a"}),
    Key("Button12", "/-/", {80, 248, 26, 26}, kInherited, "Button12Click", {"Смена знака", "Второе действие: натуральный логарифм", "b", "b"}),
    Key("Button13", "VP", {112, 248, 26, 26}, kInherited, "Button13Click", {"Ввод порядка", "Второе действие: сопротивление параллельного соединения", "c", "c"}),
    ClearKey(),
};
// clang-format on

constexpr MenuItem kMenuItems[] = {
    {"N1", "MainMenu1", "Файл", true, nullptr},
    {"N2", "N1", "Загрузить...", false, nullptr},
    {"N3", "N1", "Сохранить как...", false, nullptr},
    {"N11", "N1", "Показать регистры...", true, &MainWindow::N11Click},
    {"N6", "N1", "-", true, nullptr},
    {"N7", "N1", "Выход", true, &MainWindow::N7Click},
    {"N5", "MainMenu1", "Справка", true, nullptr},
    {"N10", "N5", "Кратко...", true, &MainWindow::N10Click},
    {"N4", "PopupMenu1", "Копировать", true, &MainWindow::N4Click},
    {"N8", "PopupMenu1", "Вставить", true, &MainWindow::N8Click},
};

// Holds each key and the angle switch once, by component name. It is kept apart from the component
// table because the order there decides painting: here the digits come first, from 1 to 9 and then
// 0, and the circuit keys last. A new key needs an entry in both.
constexpr const char* kTabOrder[] = {
    "Button1",  "Button2",  "Button3",  "Button4",  "Button5",  "Button6",  "Button7",  "Button8",
    "Button9",  "Button10", "Button11", "Button12", "Button13", "Button15", "Button16", "Button17",
    "Button18", "Button19", "Button20", "Button22", "Button23", "Button26", "BitBtn1",  "TrackBar1",
    "Button29", "Button30", "Button28", "Button31", "Button14",
};

}  // namespace

QRgb Rgb(Colour colour) {
    // Without a default label, a compiler that checks switches over enums can warn when a new
    // colour has no case here.
    switch (colour) {
    case Colour::Silver: return qRgb(192, 192, 192);
    case Colour::Black: return qRgb(0, 0, 0);
    case Colour::Olive: return qRgb(128, 128, 0);
    case Colour::Maroon: return qRgb(128, 0, 0);
    case Colour::Green: return qRgb(0, 128, 0);
    case Colour::Lime: return qRgb(0, 255, 0);
    case Colour::Red: return qRgb(255, 0, 0);
    case Colour::GrayText: return qRgb(128, 128, 128);
    case Colour::White: return qRgb(255, 255, 255);
    case Colour::Navy: return qRgb(0, 0, 128);
    case Colour::Default: break;
    }
    // Default has no colour of its own, and black is only a fallback. For a fill it means that the
    // parent shows through, so a caller has to test for Default before asking for a colour.
    return qRgb(0, 0, 0);
}

// The table is filled during static initialisation, so this must not be called from the
// initialiser of a global in another source file, which might run first. Afterwards the table
// stays unchanged until exit, and pointers to its components can be kept.
std::span<const Component> Components() { return kComponents; }
// Unlike the components, the menus and the tab order are compile-time constants and can be read at
// any time.
std::span<const MenuItem> MenuItems() { return kMenuItems; }
std::span<const char* const> TabOrder() { return kTabOrder; }
