// The window component by component, as the form draws it: where each piece
// stands, what it says, in which typeface, size and colour, and the menus.
// The numbers are the form's own, each in the frame the form gives it in,
// compared with the built widgets, so that no slip in the layout table can
// carry its own expectation along.

#include <QAbstractButton>
#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>

#include "help_window.h"
#include "window_fixture.h"

namespace {

// Zero can stand for "not checked" because qRgb() sets the alpha byte: black is 0xff000000, not 0,
// so a piece that must be black (kBlack) is still compared.
constexpr QRgb kNone = 0;  // not checked
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kMaroon = qRgb(128, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kLime = qRgb(0, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGrayText = qRgb(128, 128, 128);  // the classic desktop's greyed text

// The whole flag set is compared, so the vertical half counts too: a label left at Qt's default
// vertical centring fails against AlignTop.
constexpr Qt::Alignment kC = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kR = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignTop;
// Components() reads the alignment for QLabel widgets alone, so the rows for keys, panels, the
// slider and the bevel carry this filler. On a label row it would be compared as "no flags" and
// fail.
constexpr Qt::Alignment kAny = {};  // not a label

// The typeface a row asks for, kept apart from any family name. Family() turns it into the name in
// use for the run; Window and SansSerif lead to the same family, so the test cannot tell those two
// apart.
enum class Face { Window, SansSerif, Arial, Symbol };
// What is expected of the widget's effective font, inherited parts included. The size is in
// pixels: QFont::pixelSize() gives -1 for a font set in points, so such a font fails whatever it
// looks like.
struct Font {
    Face face;
    int pixelSize;
    bool bold = false;
};
constexpr Font kWin{Face::Window, 11};
constexpr Font kSans11{Face::SansSerif, 11};
constexpr Font kSans11B{Face::SansSerif, 11, true};
constexpr Font kSans13B{Face::SansSerif, 13, true};
constexpr Font kSans16{Face::SansSerif, 16};
constexpr Font kSans19{Face::SansSerif, 19};
constexpr Font kArial8{Face::Arial, 8};
constexpr Font kArial11{Face::Arial, 11};
constexpr Font kArial11B{Face::Arial, 11, true};
constexpr Font kArial16B{Face::Arial, 16, true};
constexpr Font kSym11{Face::Symbol, 11};
constexpr Font kSym16{Face::Symbol, 16};

// Pieces inside a panel are placed in the panel, except the circuit
// column's, which stand at window positions.
enum At { kWindow, kPanel };
// One value covers two flags that are both tested for each row. kHidden also demands an enabled
// widget, and kDisabled also demands one that is not hidden.
enum State { kShown, kHidden, kDisabled };

// One expected piece of the window. Rows are filled by position, so a field added or moved here
// must be added or moved in all of kRows; only the bold flag inside Font may be left out.
struct Row {
    // Filled with __LINE__ where the row is written, so a failure message leads straight back to
    // the row.
    int line;
    const char* name;
    // The object name of the direct parent. For nullptr the parent's name must be empty, which a
    // piece placed straight on the main window would fail, as that is named "Form1".
    const char* parent;  // nullptr: the client area
    // Picks the origin rect is measured from, independently of the parent. Button14 is a child of
    // Panel3 but is given at window position (184, 96); with Panel3 at (180, 80) its position
    // inside the panel is (4, 16).
    At at;
    const char* text;  // nullptr: none, or the core's
    // May reach outside its frame: Label35 starts at y = -16 and is 25 high, so only its lowest 9
    // pixels fall inside Panel2.
    QRect rect;
    Font font;
    Qt::Alignment align;
    // Looked at for labels and push buttons only; on another kind of widget a value here would go
    // untested.
    QRgb colour;  // text
    QRgb fill;    // own background
    State state;
};

// clang-format off
const Row kRows[] = {
    {__LINE__, "Button26", nullptr,  kWindow, "F",   {16, 80, 26, 26},   kArial11B, kAny, kNone, kNone, kShown},
    {__LINE__, "Button22", nullptr,  kWindow, "ИП",  {48, 80, 26, 26},   kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button23", nullptr,  kWindow, "П",   {80, 80, 26, 26},   kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button7",  nullptr,  kWindow, "7",   {16, 128, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button8",  nullptr,  kWindow, "8",   {48, 128, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button9",  nullptr,  kWindow, "9",   {80, 128, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button19", nullptr,  kWindow, "×",   {112, 128, 26, 26}, kSym16,    kAny, kNone, kNone, kShown},
    {__LINE__, "Button20", nullptr,  kWindow, "+",   {144, 128, 26, 26}, kSans16,   kAny, kNone, kNone, kShown},
    {__LINE__, "Button4",  nullptr,  kWindow, "4",   {16, 168, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button5",  nullptr,  kWindow, "5",   {48, 168, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button6",  nullptr,  kWindow, "6",   {80, 168, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button17", nullptr,  kWindow, "÷",   {112, 168, 26, 26}, kSym16,    kAny, kNone, kNone, kShown},
    {__LINE__, "Button18", nullptr,  kWindow, "—",   {144, 168, 26, 26}, kSans16,   kAny, kNone, kNone, kShown},  // em dash
    {__LINE__, "Button1",  nullptr,  kWindow, "1",   {16, 208, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button2",  nullptr,  kWindow, "2",   {48, 208, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button3",  nullptr,  kWindow, "3",   {80, 208, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button15", nullptr,  kWindow, "XY",  {112, 208, 26, 26}, kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button16", nullptr,  kWindow, "↑",   {144, 208, 26, 26}, kSym11,    kAny, kNone, kNone, kShown},
    {__LINE__, "Button10", nullptr,  kWindow, "0",   {16, 248, 26, 26},  kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button11", nullptr,  kWindow, ",",   {48, 248, 26, 26},  kArial16B, kAny, kNone, kNone, kShown},
    {__LINE__, "Button12", nullptr,  kWindow, "/–/", {80, 248, 26, 26},  kWin,      kAny, kNone, kNone, kShown},  // en dash
    {__LINE__, "Button13", nullptr,  kWindow, "ВП",  {112, 248, 26, 26}, kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "BitBtn1",  nullptr,  kWindow, "Cx",  {144, 248, 26, 26}, kSans11B,  kAny, kRed,  kNone, kShown},
    {__LINE__, "Button14", "Panel3", kWindow, "→ ω", {184, 96, 25, 17},  kSym11,    kAny, kNone, kNone, kShown},
    {__LINE__, "Button31", "Panel3", kWindow, "Гц",  {184, 128, 25, 25}, kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button30", "Panel3", kWindow, "Ф",   {184, 168, 25, 25}, kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button29", "Panel3", kWindow, "Гн",  {184, 208, 25, 25}, kWin,      kAny, kNone, kNone, kShown},
    {__LINE__, "Button28", "Panel3", kWindow, "Ом",  {184, 248, 25, 25}, kWin,      kAny, kNone, kNone, kShown},

    {__LINE__, "Label21", nullptr,  kWindow, "sin",  {16, 114, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label22", nullptr,  kWindow, "cos",  {48, 114, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label23", nullptr,  kWindow, "tg",   {80, 114, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label24", nullptr,  kWindow, "x",    {112, 114, 17, 18}, kArial11, kR, kOlive,  kNone, kShown},
    {__LINE__, "Label45", nullptr,  kWindow, "2",    {129, 114, 9, 18},  kArial8,  kC, kOlive,  kNone, kShown},  // superscript
    {__LINE__, "Label25", nullptr,  kWindow, "π",    {144, 114, 26, 18}, kSym11,   kC, kOlive,  kNone, kShown},
    {__LINE__, "Label16", nullptr,  kWindow, "asin", {16, 154, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label17", nullptr,  kWindow, "acos", {48, 154, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label18", nullptr,  kWindow, "atg",  {80, 154, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label19", nullptr,  kWindow, "1/x",  {118, 154, 15, 14}, kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label20", nullptr,  kWindow, "√",    {151, 155, 12, 13}, kSym11,   kC, kOlive,  kNone, kShown},
    {__LINE__, "Label6",  nullptr,  kWindow, "10",   {16, 194, 17, 18},  kArial11, kR, kOlive,  kNone, kShown},
    {__LINE__, "Label29", nullptr,  kWindow, "x",    {33, 194, 9, 18},   kArial8,  kC, kOlive,  kNone, kShown},
    {__LINE__, "Label15", nullptr,  kWindow, "2",    {48, 194, 17, 18},  kArial11, kR, kOlive,  kNone, kShown},
    {__LINE__, "Label38", nullptr,  kWindow, "x",    {65, 194, 9, 18},   kArial8,  kC, kOlive,  kNone, kShown},
    {__LINE__, "Label11", nullptr,  kWindow, "e",    {80, 194, 17, 18},  kArial11, kR, kOlive,  kNone, kShown},
    {__LINE__, "Label43", nullptr,  kWindow, "x",    {97, 194, 9, 18},   kArial8,  kC, kOlive,  kNone, kShown},
    {__LINE__, "Label14", nullptr,  kWindow, "y",    {112, 194, 17, 18}, kArial11, kR, kOlive,  kNone, kShown},
    {__LINE__, "Label44", nullptr,  kWindow, "x",    {129, 194, 9, 18},  kArial8,  kC, kOlive,  kNone, kShown},
    {__LINE__, "Label7",  nullptr,  kWindow, "↓",    {151, 195, 13, 13}, kSym11,   kC, kOlive,  kNone, kShown},
    {__LINE__, "Label12", nullptr,  kWindow, "log",  {16, 234, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label46", nullptr,  kWindow, "2",    {65, 238, 9, 9},    kArial8,  kC, kOlive,  kNone, kShown},  // subscript
    {__LINE__, "Label13", nullptr,  kWindow, "ln",   {80, 234, 26, 18},  kArial11, kC, kOlive,  kNone, kShown},
    {__LINE__, "Label33", nullptr,  kWindow, "||",   {115, 234, 21, 13}, kSans11,  kC, kOlive,  kNone, kShown},
    {__LINE__, "Label10", nullptr,  kWindow, "Cf",   {151, 233, 11, 14}, kArial11, kC, kMaroon, kNone, kShown},
    {__LINE__, "Label28", "Panel3", kWindow, "ω →",  {183, 82, 26, 13},  kSym11,   kC, kOlive,  kNone, kShown},

    {__LINE__, "Label1", nullptr, kWindow, "o", {16, 272, 24, 18},  kArial11, kC, kBlack, kNone, kShown},
    {__LINE__, "Label2", nullptr, kWindow, "a", {48, 272, 26, 18},  kArial11, kC, kBlack, kNone, kShown},
    {__LINE__, "Label3", nullptr, kWindow, "b", {80, 272, 26, 18},  kArial11, kC, kBlack, kNone, kShown},
    {__LINE__, "Label4", nullptr, kWindow, "c", {112, 272, 26, 18}, kArial11, kC, kBlack, kNone, kShown},
    {__LINE__, "Label5", nullptr, kWindow, "d", {144, 272, 26, 18}, kArial11, kC, kBlack, kNone, kShown},

    {__LINE__, "Panel2",  nullptr,  kWindow, nullptr, {16, 8, 198, 65},   kWin,     kAny, kNone,     kBlack, kShown},
    {__LINE__, "Label34", "Panel2", kPanel,  nullptr, {0, -8, 192, 13},   kSans13B, kR,   kGreen,    kBlack, kHidden},
    {__LINE__, "Label35", "Panel2", kPanel,  nullptr, {2, -16, 192, 25},  kSans19,  kR,   kGreen,    kBlack, kShown},  // a sliver
    {__LINE__, "Label36", "Panel2", kPanel,  nullptr, {2, 8, 192, 25},    kSans19,  kR,   kGreen,    kBlack, kShown},
    {__LINE__, "Label37", "Panel2", kPanel,  nullptr, {2, 32, 192, 25},   kSans19,  kR,   kLime,     kBlack, kShown},
    {__LINE__, "Label27", nullptr,  kWindow, "Y",     {2, 22, 10, 14},    kSans11,  kR,   kGrayText, kNone,  kDisabled},
    {__LINE__, "Label26", nullptr,  kWindow, "X",     {2, 50, 10, 14},    kSans11,  kR,   kGrayText, kNone,  kDisabled},

    {__LINE__, "Panel1",    nullptr,  kWindow, nullptr, {114, 81, 53, 27},  kWin, kAny, kNone, kSilver, kShown},
    {__LINE__, "TrackBar1", "Panel1", kPanel,  nullptr, {12, 3, 28, 22},    kWin, kAny, kNone, kNone,   kShown},
    {__LINE__, "Panel3",    nullptr,  kWindow, nullptr, {180, 80, 33, 201}, kWin, kAny, kNone, kNone,   kShown},

    {__LINE__, "Label42", "Panel3", kWindow, " f", {183, 115, 26, 18}, kArial11, kC, kOlive, kNone, kShown},
    {__LINE__, "Label41", "Panel3", kWindow, " C", {183, 154, 26, 18}, kArial11, kC, kOlive, kNone, kShown},
    {__LINE__, "Label40", "Panel3", kWindow, " L", {183, 194, 26, 18}, kArial11, kC, kOlive, kNone, kShown},
    {__LINE__, "Label39", "Panel3", kWindow, " R", {183, 235, 26, 18}, kArial11, kC, kOlive, kNone, kShown},

    {__LINE__, "Bevel2", nullptr, kWindow, nullptr, {0, 0, 257, 9}, kWin, kAny, kNone, kNone, kShown},
};
// clang-format on

}  // namespace

// Qt Test runs initTestCase() once, then init() and cleanup() around each test function, and
// around each data row of a function that has a _data partner. Every row therefore gets a new
// window, and nothing typed or switched in one can reach the next. The _data functions run before
// init(), so they must not touch ui_.
class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // A family of its own for each of the form's typefaces, so that a piece
    // shows which one it asks for; the window font as the program picks it.
    void initTestCase() {
        // Qt quietly draws with a substitute when a family is missing, while QFont::family() still
        // returns the name asked for. The names are therefore looked up in the database, or the
        // family checks could pass on a font that is not there.
        const QStringList installed = QFontDatabase::families();
        families_ = {ResolveFontFamilies().sansSerif, QStringLiteral("Liberation Serif"),
                     QStringLiteral("DejaVu Sans")};
        // A set drops duplicates, so size 3 proves the names differ. Were the program to pick
        // DejaVu Sans as its sans-serif, the set would hold 2 and the run would stop here, since a
        // piece asking for the wrong one of the two equal names could not be noticed.
        QCOMPARE(QSet<QString>({families_.sansSerif, families_.arial, families_.symbol}).size(), 3);
        for (const QString& family : {families_.sansSerif, families_.arial, families_.symbol})
            QVERIFY2(installed.contains(family), qPrintable(family));
    }
    // A failed check inside Open() returns from Open() alone, but it marks init() as failed, and
    // Qt Test then skips the test body. Code added after this call would still run.
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    // Passes an index instead of the Row, so Row needs no registration with Qt's meta-type system.
    // The widget's name becomes the data tag, which identifies the row in the output and lets one
    // piece be run alone.
    void Components_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kRows); ++i) QTest::newRow(kRows[i].name) << int(i);
    }

    // Checks one row against its widget. The first failed check returns, so later ones for the
    // same piece are not reached, but the other rows still run.
    void Components() {
        QFETCH(int, row);
        const Row& r = kRows[row];
        QWidget* widget = ui_.Find(r.name);
        QVERIFY2(widget, qPrintable(QStringLiteral("line %1").arg(r.line)));
        // Goes with the QVERIFY2 checks, which would otherwise print only the bare expression.
        // QCOMPARE takes no message; there the data tag names the piece.
        const QString at = QStringLiteral("row at line %1").arg(r.line);

        QCOMPARE(widget->parentWidget()->objectName(), r.parent ? QString::fromUtf8(r.parent) : QString());
        const QWidget* frame = r.at == kPanel ? widget->parentWidget() : ui_.window->centralWidget();
        // mapTo() needs an ancestor of the widget as its target; both the parent and the central
        // widget qualify. Measuring from the central widget keeps the menu bar's height out of the
        // numbers.
        QCOMPARE(QRect(widget->mapTo(frame, QPoint(0, 0)), widget->size()), r.rect);
        QCOMPARE(widget->font().family(), Family(r.font.face));
        QCOMPARE(widget->font().pixelSize(), r.font.pixelSize);
        QCOMPARE(widget->font().bold(), r.font.bold);
        // isHidden() reports the widget's own flag, unlike isVisible(), which also depends on its
        // ancestors being shown. isEnabled() below does take in ancestors, so disabling a panel
        // would fail the rows of the pieces in it.
        QVERIFY2(widget->isHidden() == (r.state == kHidden), qPrintable(at));
        QVERIFY2(widget->isEnabled() == (r.state != kDisabled), qPrintable(at));

        // Read as a property so that labels and keys go through the same code. A panel, the slider
        // or the bevel has no such property, which gives an empty string and leaves the glyph loop
        // nothing to do.
        const QString text = widget->property("text").toString();
        if (r.text) QCOMPARE(text, QString::fromUtf8(r.text));
        const QFontMetrics metrics(widget->font());
        // Runs also where the row gives no text, so whatever the display labels show at the start
        // must have glyphs in their font. Spaces are let through, as in "→ ω", since they draw
        // nothing.
        for (QChar c : text) QVERIFY2(c == u' ' || metrics.inFont(c), qPrintable(at));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->alignment(), r.align);
            // QLabel's default is to guess the format, and a text that looked like markup would
            // then be rendered instead of shown as it stands.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY2(!label->wordWrap(), qPrintable(at));
            // palette() answers for the widget's present state, so the disabled "X" and "Y" labels
            // are compared in their greyed colour.
            if (r.colour != kNone) QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), r.colour);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // QAbstractButton derives a shortcut from an "&" in its text, so this catches one that
            // came in with a caption as well as one set by hand.
            QVERIFY2(button->shortcut().isEmpty(), qPrintable(at));
            if (r.colour != kNone) QCOMPARE(button->palette().color(QPalette::ButtonText).rgb(), r.colour);
        }
        if (r.fill != kNone) {
            // The palette alone proves little: without this flag a child widget does not paint its
            // Window colour, and the parent's background shows through.
            QVERIFY2(widget->autoFillBackground(), qPrintable(at));
            QCOMPARE(widget->palette().color(QPalette::Window).rgb(), r.fill);
        }
    }

    // Labels the form gives no size take the size of their text; "lg" is
    // placed by its right edge.
    void LabelsSizedToTheirText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inPanel");
        QTest::addColumn<int>("edge");  // the right edge for "lg", else the left
        QTest::addColumn<int>("top");
        QTest::addColumn<Qt::Alignment>("align");
        // The edge is x plus width, one past the last pixel column: "lg" must fill columns up to
        // 63, while the subscript beside it, Label46, starts at 65.
        QTest::newRow("lg") << QStringLiteral("Label32") << QStringLiteral("lg") << false << 64 << 234 << kR;
        QTest::newRow("Р") << QStringLiteral("Label30") << QStringLiteral("Р") << true << 4 << 6 << kR;
        QTest::newRow("Г") << QStringLiteral("Label31") << QStringLiteral("Г") << true << 41 << 6 << kL;
    }

    void LabelsSizedToTheirText() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, inPanel);
        QFETCH(int, edge);
        QFETCH(int, top);
        QFETCH(Qt::Alignment, align);
        auto* label = ui_.window->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), align);
        QCOMPARE(label->font().family(), families_.sansSerif);
        QCOMPARE(label->font().pixelSize(), 11);
        const QFontMetrics metrics(label->font());
        // Expected size comes from the label's own font, not from fixed numbers, so the test holds
        // for whichever sans-serif family was picked. With an advance of 10, "lg" would have to
        // start at x = 54 to end at 64.
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
        const QWidget* frame = inPanel ? label->parentWidget() : ui_.window->centralWidget();
        const QRect rect(label->mapTo(frame, QPoint(0, 0)), label->size());
        // Written as x() + width() because QRect::right() is one less: for x = 54 and width 10 it
        // returns 63, not 64.
        QCOMPARE(inPanel ? rect.x() : rect.x() + rect.width(), edge);
        QCOMPARE(rect.y(), top);
    }

    // The panels' lowered bevels and the etched line under the menu bar.
    void Bevels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("width");
        // The shape travels as an int, which Qt Test can store in a column as it is; Bevels()
        // converts the widget's value the same way before comparing.
        QTest::newRow("display") << QStringLiteral("Panel2") << int(QFrame::Panel) << 1;
        QTest::newRow("angle switch") << QStringLiteral("Panel1") << int(QFrame::Panel) << 2;
        QTest::newRow("circuit column") << QStringLiteral("Panel3") << int(QFrame::Panel) << 1;
        QTest::newRow("top line") << QStringLiteral("Bevel2") << int(QFrame::HLine) << 1;
    }

    void Bevels() {
        QFETCH(QString, name);
        QFETCH(int, shape);
        QFETCH(int, width);
        auto* frame = ui_.window->findChild<QFrame*>(name);
        QVERIFY(frame);
        QCOMPARE(int(frame->frameShape()), shape);
        // Sunken is common to all four frames, so it is fixed here instead of taking a column.
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->lineWidth(), width);
    }

    // The reverse of Components(): that one looks up each listed name in the window, this one
    // looks up each push button in the list. The search descends into the panels, and a key
    // without a name fails too, as no row has an empty name.
    void EveryKeyIsInTheTable() {
        // 28 keys and nothing that presses the core without being listed above.
        QStringList listed;
        for (const Row& r : kRows) listed << QString::fromUtf8(r.name);
        for (QPushButton* key : ui_.window->findChildren<QPushButton*>())
            QVERIFY2(listed.contains(key->objectName()), qPrintable(key->objectName()));
    }

    void DigitKeysTypeTheirDigit() {
        // From 1 up, so that each digit shows beside the ones before it.
        QString typed;
        // X must read "1", then "12", and so on up to "1234567890". Zero comes last because a
        // leading zero would not be sure to stay in view.
        for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
            // Digits 1 to 9 match the number in the key's name; zero is the exception and sits on
            // Button10.
            const QByteArray name = "Button" + QByteArray::number(digit == 0 ? 10 : digit);
            QVERIFY(ui_.Press(name.constData()));
            typed += QString::number(digit);
            QCOMPARE(ui_.X(), typed);
        }
    }

    void TheWindow() {
        MainWindow& w = *ui_.window;
        QCOMPARE(w.objectName(), QStringLiteral("Form1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Калькулятор ЗВ-71Р"));
        QCOMPARE(w.centralWidget()->size(), QSize(220, 289));
        QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());  // below the menu bar
        QCOMPARE(w.centralWidget()->palette().color(QPalette::Window).rgb(), kSilver);
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // The menu bar's height depends on style and font, so it is read from the window; only the
        // 220 by 289 client area is a fixed number.
        QCOMPARE(w.size(), QSize(220, 289 + w.menuBar()->height()));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        // The device-independent size divides out the pixel ratio: a 64 by 64 pixmap at ratio 2
        // still counts as 32 by 32. A missing icon gives an empty pixmap and fails.
        QCOMPARE(w.windowIcon().pixmap(32, 32).deviceIndependentSize(), QSizeF(32, 32));  // at any scale
        QCOMPARE(w.centralWidget()->font().pixelSize(), 11);
    }

    void TheAngleSwitch() {
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        // A range of 0 to 1 leaves the slider just two positions, and a new window must start in
        // the right-hand one, value 1.
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 1);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }

    // The families the program picks are there and draw every face and
    // legend the form sets in "Symbol".
    void StandInFontsAreInstalledAndDrawTheSymbols() {
        // Asks the program's own choice again instead of using families_, whose other two names
        // are fixed by this test. The open window draws with those, so the glyphs are checked on a
        // QFont built here.
        const FontFamilies picked = ResolveFontFamilies();
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : {picked.sansSerif, picked.arial, picked.symbol})
            QVERIFY2(installed.contains(family), qPrintable(family));
        for (const Row& r : kRows) {
            // Rows in other faces are skipped; Components() already checks the glyphs of their
            // texts in the open window.
            if (r.font.face != Face::Symbol) continue;
            QFont font(picked.symbol);
            font.setPixelSize(r.font.pixelSize);
            const QFontMetrics metrics(font);
            for (QChar c : QString::fromUtf8(r.text)) QVERIFY2(c == u' ' || metrics.inFont(c), r.name);
        }
    }

    // The help window's text and the face's sans-serif are one family,
    // chosen in one place for both.
    void TheHelpWindowDrawsInTheFacesFamily() {
        const QString face = ui_.Find("Button1")->font().family();
        QCOMPARE(face, ResolveFontFamilies().sansSerif);
        HelpWindow help;
        // families() is in order of preference, so the first entry is the one that counts.
        // value(0) yields an empty string for an empty list, which fails the comparison instead of
        // going out of bounds.
        QCOMPARE(help.font().families().value(0), face);
    }

    void Menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("separator");
        // Turns plain literals into the QString columns and reuses the action's name as the data
        // tag. Only the N6 row passes the last argument; a separator still counts as enabled and
        // has an empty caption.
        const auto row = [](const char* name, const char* menu, const char* caption, bool enabled,
                            bool separator = false) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(menu) << QString::fromUtf8(caption)
                                << enabled << separator;
        };
        row("N2", "N1", "Загрузить...", false);
        row("N3", "N1", "Сохранить как...", false);
        row("N11", "N1", "Показать регистры...", true);
        row("N6", "N1", "", true, true);
        row("N7", "N1", "Выход", true);
        row("N10", "N5", "Кратко...", true);
        row("N4", "PopupMenu1", "Копировать", true);
        row("N8", "PopupMenu1", "Вставить", true);
    }

    void Menus() {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        QFETCH(bool, separator);
        auto* action = ui_.window->findChild<QAction*>(name);
        QVERIFY(action);
        auto* owner = ui_.window->findChild<QMenu*>(menu);
        QVERIFY(owner);
        // Finding both objects by name is not enough: an action can exist in the window without
        // having been added to the menu, and would then never be shown.
        QVERIFY(owner->actions().contains(action));
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isSeparator(), separator);
        QVERIFY(action->shortcut().isEmpty());
    }

    // Qt reads "&" as an access letter: no caption may carry one, so none
    // loses a character and no Alt+letter works a key or a menu.
    void NoCaptionHasAnAccessLetter() {
        for (QAbstractButton* key : ui_.window->findChildren<QAbstractButton*>()) {
            // Stricter than the mnemonic check that follows: "&&" stands for a literal ampersand
            // and makes no access letter, yet it is refused here as well.
            QVERIFY2(!key->text().contains(u'&'), qPrintable(key->objectName()));
            QVERIFY2(QKeySequence::mnemonic(key->text()).isEmpty(), qPrintable(key->objectName()));
        }
        // The search is recursive, so it takes in the popup menu's actions as well as those under
        // the menu bar.
        for (QAction* action : ui_.window->findChildren<QAction*>()) {
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->objectName()));
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->objectName()));
        }
    }

    void MenuOrderAndTopLevelCaptions() {
        QMenuBar* bar = ui_.window->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
        QStringList top;
        // Joins the menu's object name and its visible caption into one string, such as "N1=Файл",
        // so a single list comparison covers names, captions, order and count. Each entry on the
        // bar must open a menu, since menu() is null for a plain action.
        for (QAction* action : bar->actions()) top << action->menu()->objectName() + u'=' + action->text();
        QCOMPARE(top, (QStringList{QStringLiteral("N1=Файл"), QStringLiteral("N5=Справка")}));
        QStringList file;
        for (QAction* action : ui_.Find<QMenu>("N1")->actions()) file << action->objectName();
        // Menus() checks only that an action belongs to its menu; the order, with the separator N6
        // just before N7, is held here. The extra parentheses keep the macro from splitting the
        // braced list at its commas.
        QCOMPARE(file, (QStringList{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N11"),
                                    QStringLiteral("N6"), QStringLiteral("N7")}));
    }

private:
    // Gives the family the open window was built with for a face. The switch has no default, so a
    // compiler that warns about unhandled enumerators will point here when Face grows.
    QString Family(Face face) const {
        switch (face) {
        case Face::Arial: return families_.arial;
        case Face::Symbol: return families_.symbol;
        case Face::Window:
        case Face::SansSerif: break;
        }
        return families_.sansSerif;
    }

    // Set once in initTestCase() and only read afterwards: each new window is built from it, and
    // the expected names are taken from it, so the two cannot drift apart.
    FontFamilies families_;
    WindowFixture ui_;
};

// Supplies main(), with the application object that widgets need, and runs the private slots as
// tests. The class is declared in a .cpp, so its moc output has to be included below it.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
