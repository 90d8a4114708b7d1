// The window component by component: where each piece stands, what it says,
// in which font and colour, and the menus.

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "window_fixture.h"

namespace {

constexpr QRgb kNone = 0;  // not checked
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kOlive = qRgb(128, 128, 0);
constexpr QRgb kMaroon = qRgb(128, 0, 0);
constexpr QRgb kGreen = qRgb(0, 128, 0);
constexpr QRgb kLime = qRgb(0, 255, 0);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGrayText = qRgb(128, 128, 128);

constexpr Qt::Alignment kC = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kR = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kL = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kAny = {};  // not a label

// Positions are window positions (in the client area), whatever the parent.
struct Row {
    int line;
    const char* name;
    const char* parent;  // nullptr: the client area
    const char* text;
    QRect rect;
    int pixelSize;
    bool bold;
    Qt::Alignment align;
    QRgb colour;  // text
    QRgb fill;    // own background
    bool shown;
    bool enabled;
};

// clang-format off
const Row kRows[] = {
    {__LINE__, "Button26", nullptr, "F",   {16, 80, 26, 26},   11, true,  kAny, kNone, kNone, true, true},
    {__LINE__, "Button22", nullptr, "ИП",  {48, 80, 26, 26},   11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button23", nullptr, "П",   {80, 80, 26, 26},   11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button7",  nullptr, "7",   {16, 128, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button8",  nullptr, "8",   {48, 128, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button9",  nullptr, "9",   {80, 128, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button19", nullptr, "×",   {112, 128, 26, 26}, 16, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button20", nullptr, "+",   {144, 128, 26, 26}, 16, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button4",  nullptr, "4",   {16, 168, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button5",  nullptr, "5",   {48, 168, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button6",  nullptr, "6",   {80, 168, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button17", nullptr, "÷",   {112, 168, 26, 26}, 16, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button18", nullptr, "—",   {144, 168, 26, 26}, 16, false, kAny, kNone, kNone, true, true},  // em dash
    {__LINE__, "Button1",  nullptr, "1",   {16, 208, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button2",  nullptr, "2",   {48, 208, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button3",  nullptr, "3",   {80, 208, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button15", nullptr, "XY",  {112, 208, 26, 26}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button16", nullptr, "↑",   {144, 208, 26, 26}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button10", nullptr, "0",   {16, 248, 26, 26},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button11", nullptr, ",",   {48, 248, 26, 26},  16, true,  kAny, kNone, kNone, true, true},
    {__LINE__, "Button12", nullptr, "/–/", {80, 248, 26, 26},  11, false, kAny, kNone, kNone, true, true},  // en dash
    {__LINE__, "Button13", nullptr, "ВП",  {112, 248, 26, 26}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "BitBtn1",  nullptr, "Cx",  {144, 248, 26, 26}, 11, true,  kAny, kRed,  kNone, true, true},
    {__LINE__, "Button14", "Panel3", "→ ω", {184, 96, 25, 17},  11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button31", "Panel3", "Гц",  {184, 128, 25, 25}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button30", "Panel3", "Ф",   {184, 168, 25, 25}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button29", "Panel3", "Гн",  {184, 208, 25, 25}, 11, false, kAny, kNone, kNone, true, true},
    {__LINE__, "Button28", "Panel3", "Ом",  {184, 248, 25, 25}, 11, false, kAny, kNone, kNone, true, true},

    {__LINE__, "Label21", nullptr, "sin",  {16, 114, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label22", nullptr, "cos",  {48, 114, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label23", nullptr, "tg",   {80, 114, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label24", nullptr, "x",    {112, 114, 17, 18}, 11, false, kR, kOlive, kNone, true, true},
    {__LINE__, "Label45", nullptr, "2",    {129, 114, 9, 18},  8,  false, kC, kOlive, kNone, true, true},  // superscript
    {__LINE__, "Label25", nullptr, "π",    {144, 114, 26, 18}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label16", nullptr, "asin", {16, 154, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label17", nullptr, "acos", {48, 154, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label18", nullptr, "atg",  {80, 154, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label19", nullptr, "1/x",  {118, 154, 15, 14}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label20", nullptr, "√",    {151, 155, 12, 13}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label6",  nullptr, "10",   {16, 194, 17, 18},  11, false, kR, kOlive, kNone, true, true},
    {__LINE__, "Label29", nullptr, "x",    {33, 194, 9, 18},   8,  false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label15", nullptr, "2",    {48, 194, 17, 18},  11, false, kR, kOlive, kNone, true, true},
    {__LINE__, "Label38", nullptr, "x",    {65, 194, 9, 18},   8,  false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label11", nullptr, "e",    {80, 194, 17, 18},  11, false, kR, kOlive, kNone, true, true},
    {__LINE__, "Label43", nullptr, "x",    {97, 194, 9, 18},   8,  false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label14", nullptr, "y",    {112, 194, 17, 18}, 11, false, kR, kOlive, kNone, true, true},
    {__LINE__, "Label44", nullptr, "x",    {129, 194, 9, 18},  8,  false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label7",  nullptr, "↓",    {151, 195, 13, 13}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label12", nullptr, "log",  {16, 234, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label46", nullptr, "2",    {65, 238, 9, 9},    8,  false, kC, kOlive, kNone, true, true},  // subscript
    {__LINE__, "Label13", nullptr, "ln",   {80, 234, 26, 18},  11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label33", nullptr, "||",   {115, 234, 21, 13}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label10", nullptr, "Cf",   {151, 233, 11, 14}, 11, false, kC, kMaroon, kNone, true, true},
    {__LINE__, "Label28", "Panel3", "ω →",  {183, 82, 26, 13},  11, false, kC, kOlive, kNone, true, true},

    {__LINE__, "Label1", nullptr, "o", {16, 272, 24, 18},  11, false, kC, kBlack, kNone, true, true},
    {__LINE__, "Label2", nullptr, "a", {48, 272, 26, 18},  11, false, kC, kBlack, kNone, true, true},
    {__LINE__, "Label3", nullptr, "b", {80, 272, 26, 18},  11, false, kC, kBlack, kNone, true, true},
    {__LINE__, "Label4", nullptr, "c", {112, 272, 26, 18}, 11, false, kC, kBlack, kNone, true, true},
    {__LINE__, "Label5", nullptr, "d", {144, 272, 26, 18}, 11, false, kC, kBlack, kNone, true, true},

    {__LINE__, "Panel2",  nullptr,  nullptr, {16, 8, 198, 65},   11, false, kAny, kNone, kBlack, true, true},
    {__LINE__, "Label34", "Panel2", "0",     {16, 0, 192, 13},   13, true,  kR,   kGreen, kBlack, false, true},  // T: hidden
    {__LINE__, "Label35", "Panel2", "0",     {18, -8, 192, 25},  19, false, kR,   kGreen, kBlack, true, true},   // Z: a sliver
    {__LINE__, "Label36", "Panel2", "0",     {18, 16, 192, 25},  19, false, kR,   kGreen, kBlack, true, true},
    {__LINE__, "Label37", "Panel2", "0",     {18, 40, 192, 25},  19, false, kR,   kLime,  kBlack, true, true},
    {__LINE__, "Label27", nullptr,  "Y",     {2, 22, 10, 14},    11, false, kR,   kGrayText, kNone, true, false},
    {__LINE__, "Label26", nullptr,  "X",     {2, 50, 10, 14},    11, false, kR,   kGrayText, kNone, true, false},

    {__LINE__, "Panel1",    nullptr,  nullptr, {114, 81, 53, 27}, 11, false, kAny, kNone, kSilver, true, true},
    {__LINE__, "TrackBar1", "Panel1", nullptr, {126, 84, 28, 22}, 11, false, kAny, kNone, kNone,   true, true},
    {__LINE__, "Panel3",    nullptr,  nullptr, {180, 80, 33, 201}, 11, false, kAny, kNone, kNone,  true, true},

    {__LINE__, "Label42", "Panel3", " f", {183, 115, 26, 18}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label41", "Panel3", " C", {183, 154, 26, 18}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label40", "Panel3", " L", {183, 194, 26, 18}, 11, false, kC, kOlive, kNone, true, true},
    {__LINE__, "Label39", "Panel3", " R", {183, 235, 26, 18}, 11, false, kC, kOlive, kNone, true, true},

    {__LINE__, "Bevel2", nullptr, nullptr, {0, 0, 257, 9}, 11, false, kAny, kNone, kNone, true, true},
};
// clang-format on

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    void Components_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < std::size(kRows); ++i) QTest::newRow(kRows[i].name) << int(i);
    }

    void Components() {
        QFETCH(int, row);
        const Row& r = kRows[row];
        QWidget* client = ui_.window->centralWidget();
        QWidget* widget = ui_.Find(r.name);
        QVERIFY2(widget, qPrintable(QStringLiteral("line %1").arg(r.line)));
        const QString at = QStringLiteral("row at line %1").arg(r.line);

        QCOMPARE(widget->parentWidget()->objectName(), r.parent ? QString::fromUtf8(r.parent) : QString());
        QCOMPARE(QRect(widget->mapTo(client, QPoint(0, 0)), widget->size()), r.rect);
        QCOMPARE(widget->font().pixelSize(), r.pixelSize);
        QCOMPARE(widget->font().bold(), r.bold);
        QVERIFY2(widget->isHidden() != r.shown, qPrintable(at));
        QVERIFY2(widget->isEnabled() == r.enabled, qPrintable(at));

        if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), QString::fromUtf8(r.text));
            QCOMPARE(label->alignment(), r.align);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY2(!label->wordWrap(), qPrintable(at));
            if (r.colour != kNone) QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), r.colour);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), QString::fromUtf8(r.text));
            QVERIFY2(button->shortcut().isEmpty(), qPrintable(at));
            if (r.colour != kNone) QCOMPARE(button->palette().color(QPalette::ButtonText).rgb(), r.colour);
        }
        if (r.fill != kNone) {
            QVERIFY2(widget->autoFillBackground(), qPrintable(at));
            QCOMPARE(widget->palette().color(QPalette::Window).rgb(), r.fill);
        }
    }

    // "lg", "Р" and "Г" take the size of their text in the window font.
    void LabelsSizedToTheirText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("edge");  // the right edge for "lg", else the left
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("rightEdge");
        QTest::newRow("lg") << QStringLiteral("Label32") << QStringLiteral("lg") << 64 << 234 << true;
        QTest::newRow("Р") << QStringLiteral("Label30") << QStringLiteral("Р") << 114 + 4 << 81 + 6 << false;
        QTest::newRow("Г") << QStringLiteral("Label31") << QStringLiteral("Г") << 114 + 41 << 81 + 6 << false;
    }

    void LabelsSizedToTheirText() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, edge);
        QFETCH(int, top);
        QFETCH(bool, rightEdge);
        auto* label = ui_.window->findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->font().pixelSize(), 11);
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(text), metrics.height()));
        const QRect rect(label->mapTo(ui_.window->centralWidget(), QPoint(0, 0)), label->size());
        QCOMPARE(rightEdge ? rect.x() + rect.width() : rect.x(), edge);
        QCOMPARE(rect.y(), top);
    }

    void EveryKeyIsInTheTable() {
        // 28 keys and nothing that presses the core without being listed above.
        QStringList listed;
        for (const Row& r : kRows) listed << QString::fromUtf8(r.name);
        for (QPushButton* key : ui_.window->findChildren<QPushButton*>()) QVERIFY2(listed.contains(key->objectName()), qPrintable(key->objectName()));
    }

    void DigitKeysCarryTheirDigit() {
        for (int digit = 0; digit <= 9; ++digit) {
            const QByteArray name = "Button" + QByteArray::number(digit == 0 ? 10 : digit);
            QCOMPARE(ui_.Find(name.constData())->property("Tag").toInt(), digit);
        }
    }

    void TheWindow() {
        MainWindow& w = *ui_.window;
        QCOMPARE(w.objectName(), QStringLiteral("Form1"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Калькулятор ЗВ-71Р"));
        QCOMPARE(w.centralWidget()->size(), QSize(220, 289));
        QCOMPARE(w.centralWidget()->y(), w.menuBar()->height());  // below the menu bar
        QCOMPARE(w.centralWidget()->palette().color(QPalette::Window).rgb(), kSilver);
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.size(), QSize(220, 289 + w.menuBar()->height()));
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w.windowIcon().pixmap(32, 32).deviceIndependentSize(), QSizeF(32, 32));  // at any scale
        QCOMPARE(w.centralWidget()->font().pixelSize(), 11);
    }

    void TheAngleSwitch() {
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        QCOMPARE(slider->orientation(), Qt::Horizontal);
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 1);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
    }

    void SubstituteFontsAreInstalledAndDrawTheFaces() {
        const QStringList installed = QFontDatabase::families();
        for (const QString& family : {families_.sansSerif, families_.arial, families_.symbol}) QVERIFY2(installed.contains(family), qPrintable(family));
        for (const char* name : {"Button19", "Button17", "Button16", "Button14", "Label25", "Label20", "Label7", "Label28"}) {
            QWidget* widget = ui_.Find(name);
            const QString text = widget->property("text").toString();
            const QFontMetrics metrics(widget->font());
            for (QChar c : text) QVERIFY2(c == u' ' || metrics.inFont(c), name);
            QCOMPARE(QFontInfo(widget->font()).family(), families_.symbol);
        }
    }

    void Menus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("separator");
        const auto row = [](const char* name, const char* menu, const char* caption, bool enabled, bool separator = false) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(menu) << QString::fromUtf8(caption) << enabled << separator;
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
            QVERIFY2(!key->text().contains(u'&'), qPrintable(key->objectName()));
            QVERIFY2(QKeySequence::mnemonic(key->text()).isEmpty(), qPrintable(key->objectName()));
        }
        for (QAction* action : ui_.window->findChildren<QAction*>()) {
            QVERIFY2(!action->text().contains(u'&'), qPrintable(action->objectName()));
            QVERIFY2(QKeySequence::mnemonic(action->text()).isEmpty(), qPrintable(action->objectName()));
        }
    }

    void MenuOrderAndTopLevelCaptions() {
        QMenuBar* bar = ui_.window->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
        QStringList top;
        for (QAction* action : bar->actions()) top << action->menu()->objectName() + u'=' + action->text();
        QCOMPARE(top, (QStringList{QStringLiteral("N1=Файл"), QStringLiteral("N5=Справка")}));
        QStringList file;
        for (QAction* action : ui_.Find<QMenu>("N1")->actions()) file << action->objectName();
        QCOMPARE(file, (QStringList{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N11"), QStringLiteral("N6"), QStringLiteral("N7")}));
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
