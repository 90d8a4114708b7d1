// The window at work: clicks through to the display, the error box, the
// keyboard, the pop-up menu of the X line, the locale and the way out.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "help_window.h"
#include "modal_box.h"
#include "window_fixture.h"
#include "zv71/keys.h"
#include "zv71/memory_surfaces.h"

// Drives the calculator window from outside with clicks, key strokes, context menu events and menu
// actions, then compares the display lines, the calculator's state, the clipboard and any box or
// menu that appears. A fresh window is opened before each test and closed after it, and the
// default locale and the clipboard, which belong to the whole process, are reset before that
// window opens. A slot ending in _data fills the table for the slot of the same name, which then
// runs once for each row. Actions that may raise a modal box go through RunModalBox, which hands
// back what the box showed.
class WindowBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test; the families found here are passed to the window opened for
    // each test.
    void initTestCase() { families_ = ResolveFontFamilies(); }
    // The order matters: the expected texts use a decimal point, so the C locale must be in force
    // before the window opens.
    void init() {
        QLocale::setDefault(QLocale::c());
        // Text left by an earlier test would decide whether a right click enables paste or raises
        // the error box.
        QGuiApplication::clipboard()->clear();
        ui_.Open(families_);
    }
    // Qt Test runs this after a failed check as well, so the Russian locale set by one test cannot
    // reach the next.
    void cleanup() {
        ui_.Close();
        QLocale::setDefault(QLocale::c());
    }

    void StartsWithZeroOnEveryLine() {
        for (const char* line : {"Label34", "Label35", "Label36", "Label37"})
            QCOMPARE(ui_.Line(line), QStringLiteral("0"));
        QCOMPARE(ui_.window->Calculator().state.EntryState, zv71::esDone);
        QCOMPARE(ui_.window->Calculator().state.PrefixMode, zv71::pfNone);
    }

    // Each row gives the buttons to press in order, then the expected Y and X lines.
    void ClicksReachTheDisplay_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("x");
        // The strings hold Cyrillic and signs beyond ASCII, hence the explicit UTF-8 conversion.
        const auto row = [](const char* name, const char* keys, const char* y, const char* x) {
            QTest::newRow(name) << QString::fromUtf8(keys) << QString::fromUtf8(y) << QString::fromUtf8(x);
        };
        // 7 is moved up to Y, 2 is typed into X, and the sum 9 lands in X while Y falls back to 0.
        row("7 ↑ 2 +", "Button7 Button16 Button2 Button20", "0", "9");
        row("the 0 key is digit 0", "Button1 Button10 Button10", "0", "100");
        row("every digit key", "Button1 Button2 Button3 Button4 Button5 Button6 Button7 Button8 Button9", "0",
            "123456789");
        row("typed text keeps its point", "Button1 Button11 Button5", "0", "1.5");
        // Once the exponent has been started, the sign key turns the exponent and not the 2,
        // giving 2 E-3.
        row("sign and exponent", "Button2 Button13 Button3 Button12", "0", "2 E-3");
        // No ↑ is needed after a result, because typing a digit moves it up: 6 × 3 = 18, 18 ÷ 4 =
        // 4.5, 4.5 − 1 = 3.5.
        row("× ÷ —", "Button6 Button16 Button3 Button19 Button4 Button17 Button1 Button18", "0", "3.5");
        // The exchange leaves Y = 2 and X = 1; clearing then touches X alone, so Y still shows 2.
        row("XY and Cx", "Button1 Button16 Button2 Button15 BitBtn1", "2", "0");
        // A refused division does not use up its operand: Y still shows the 1.
        row("zero divisor refused", "Button1 Button16 Button10 Button17", "1", "ЕГГОГ");
        row("F log of 0 fails", "Button10 Button26 Button10", "0", "Error");
        // 4 goes into register 5, X is cleared, and the recall brings the 4 back; without the
        // clearing, the 4 would be in X anyway.
        row("П 5 then ИП 5", "Button4 Button23 Button5 BitBtn1 Button22 Button5", "0", "4");
        // A new window stands at degrees, so the sine of 90 is 1.
        // TheAngleSwitchIsReadAtTheDigitKey presses the same keys in radians.
        row("F 7 in degrees", "Button9 Button10 Button26 Button7", "0", "1");
    }

    void ClicksReachTheDisplay() {
        QFETCH(QString, keys);
        QFETCH(QString, y);
        QFETCH(QString, x);
        QVERIFY(ui_.Press(keys.toUtf8().constData()));
        QCOMPARE(ui_.Y(), y);
        QCOMPARE(ui_.X(), x);
    }

    void EachKeyPressesItsOwnKey_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("token");
        // Pairs each button's object name with the token by which the core finds its key. The
        // number in a name is no guide: Button10 is the digit 0 and Button11 the decimal
        // separator.
        const char* const keys[][2] = {
            {"Button10", "0"},  {"Button1", "1"},    {"Button2", "2"},   {"Button3", "3"},   {"Button4", "4"},
            {"Button5", "5"},   {"Button6", "6"},    {"Button7", "7"},   {"Button8", "8"},   {"Button9", "9"},
            {"Button11", ","},  {"Button12", "/-/"}, {"Button13", "VP"}, {"BitBtn1", "Cx"},  {"Button26", "F"},
            {"Button22", "IP"}, {"Button23", "P"},   {"Button20", "+"},  {"Button18", "-"},  {"Button19", "*"},
            {"Button17", "/"},  {"Button15", "XY"},  {"Button16", "UP"}, {"Button28", "Om"}, {"Button29", "Gn"},
            {"Button30", "Fd"}, {"Button31", "Hz"},  {"Button14", "W"},
        };
        for (const auto& [button, token] : keys)
            QTest::newRow(button) << QString::fromUtf8(button) << QString::fromUtf8(token);
    }

    // After the same start, a click leaves what the core's key leaves: the
    // start tells every key from every other.
    void EachKeyPressesItsOwnKey() {
        QFETCH(QString, button);
        QFETCH(QString, token);
        // The start leaves 1 in Y and 2 in X, still being typed. From there + gives 3, − gives -1
        // and ÷ gives 0.5; × gives 2 again, but is told from a key that does nothing by Y, which
        // drops from 1 to 0.
        QVERIFY(ui_.Press(("Button1 Button16 Button2 " + button).toUtf8().constData()));
        // A second machine, apart from the window, supplies the expected result. It takes the
        // window's separator so that both write numbers alike.
        zv71::MemoryMachine core(ui_.window->Calculator().separator);
        // The same start as the clicks above, in tokens: Button1 is "1", Button16 is "UP" and
        // Button2 is "2".
        for (const std::string_view t : {std::string_view("1"), std::string_view("UP"), std::string_view("2")})
            zv71::FindKey(t)->press(core.machine);
        zv71::FindKey(token.toStdString())->press(core.machine);
        const char* const lines[] = {"Label34", "Label35", "Label36", "Label37"};
        // The labels are listed in the order of the core's display lines, so one index serves
        // both.
        for (std::size_t i = 0; i < 4; ++i) QCOMPARE(ui_.Line(lines[i]), QString::fromStdString(core.display.lines[i]));
        // This order must match the labels below: r with Label39, l with Label40, c with Label41,
        // f with Label42.
        const std::string markers[] = {core.markers.r, core.markers.l, core.markers.c, core.markers.f};
        const char* const labels[] = {"Label39", "Label40", "Label41", "Label42"};
        for (std::size_t i = 0; i < 4; ++i) QCOMPARE(ui_.Line(labels[i]), QString::fromStdString(markers[i]));
        // Compared as well because F, IP and P act by leaving a prefix pending for the next key.
        QCOMPARE(ui_.window->Calculator().state.PrefixMode, core.machine.state.PrefixMode);
    }

    void TheAngleSwitchIsReadAtTheDigitKey() {
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        slider->setValue(0);                     // radians
        QCOMPARE(ui_.X(), QStringLiteral("0"));  // moving it changes nothing by itself
        // 90 is now taken as radians, so its sine is 0.893996663600558 instead of the 1 that
        // degrees give.
        QVERIFY(ui_.Press("Button9 Button10 Button26 Button7"));
        QCOMPARE(ui_.X(), QStringLiteral("0.893996663600558"));
    }

    void CircuitKeysMarkTheirQuantities() {
        // Entering 1 as the resistance and 2 as the inductance puts an asterisk on those two
        // markers and leaves C and f without one.
        QVERIFY(ui_.Press("Button1 Button28 Button2 Button29"));
        QCOMPARE(ui_.Line("Label39"), QStringLiteral("R*"));
        QCOMPARE(ui_.Line("Label40"), QStringLiteral("L*"));
        QCOMPARE(ui_.Line("Label41"), QStringLiteral("C"));
        QCOMPARE(ui_.Line("Label42"), QStringLiteral("f"));
    }

    void ProcessorFaultShowsTheBoxAndTheNextKeyWorks() {
        // Builds a value whose square no double can hold: 1E99 is typed and copied to Y, the
        // product is 1E198, and that is copied to Y again. The next × would give 1E396, above the
        // limit of about 1.8E308.
        QVERIFY(ui_.Press("Button1 Button13 Button9 Button9 Button16 Button19 Button16"));
        // The overflowing press must run inside RunModalBox, since a modal box holds up its caller
        // until it is closed.
        const SeenBox box = RunModalBox([&] { ui_.Press("Button19"); });
        QVERIFY(box.seen);
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(ui_.X(), QStringLiteral("1E198"));  // the state the operation left
        // Clearing and typing 7 shows that the fault has left no state that blocks further entry.
        QVERIFY(ui_.Press("BitBtn1 Button7"));
        QCOMPARE(ui_.X(), QStringLiteral("7"));
    }

    void TabOrder() {
        const QStringList order = {
            QStringLiteral("Button1"),  QStringLiteral("Button2"),  QStringLiteral("Button3"),
            QStringLiteral("Button4"),  QStringLiteral("Button5"),  QStringLiteral("Button6"),
            QStringLiteral("Button7"),  QStringLiteral("Button8"),  QStringLiteral("Button9"),
            QStringLiteral("Button10"), QStringLiteral("Button11"), QStringLiteral("Button12"),
            QStringLiteral("Button13"), QStringLiteral("Button15"), QStringLiteral("Button16"),
            QStringLiteral("Button17"), QStringLiteral("Button18"), QStringLiteral("Button19"),
            QStringLiteral("Button20"), QStringLiteral("Button22"), QStringLiteral("Button23"),
            QStringLiteral("Button26"), QStringLiteral("BitBtn1"),  QStringLiteral("TrackBar1"),
            QStringLiteral("Button29"), QStringLiteral("Button30"), QStringLiteral("Button28"),
            QStringLiteral("Button31"), QStringLiteral("Button14"), QStringLiteral("Button1"),  // and round again
        };
        // The first name is the widget that has the focus when the window opens, before any Tab.
        QStringList seen{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
        // Starts at 1 because the first name is already in: 30 names take 29 presses of Tab, the
        // last of which goes round from Button14 to Button1.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, order);
        // Backwards from Button1 the chain must go round the other way, to Button14.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Button14"));
    }

    void SpaceBarPressesTheFocusedKey() {
        QWidget* five = ui_.Find("Button5");
        five->setFocus();
        // Each key click is a press and a release, hence one digit; the focus stays on the button,
        // so two of them give 55.
        QTest::keyClick(five, Qt::Key_Space);
        QTest::keyClick(five, Qt::Key_Space);
        QCOMPARE(ui_.X(), QStringLiteral("55"));
    }

    void ArrowKeysMoveTheFocusedAngleSwitch() {
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        slider->setFocus();
        // The switch starts at 1, degrees, so one step left reaches 0, radians, and one step right
        // returns. X stays at 0 throughout, as moving the switch calculates nothing.
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(slider->value(), 0);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 1);
        QCOMPARE(ui_.X(), QStringLiteral("0"));
    }

    void TypedKeysEnterNothing() {
        // Tries a digit key, an operation key and the window itself as the focused widget, because
        // a button could react to a key stroke that the window ignores, and the other way round.
        for (QWidget* target : {ui_.Find("Button1"), ui_.Find("Button20"), static_cast<QWidget*>(ui_.window.get())}) {
            target->setFocus();
            // The text contains no space, since the space bar does press a focused button.
            QTest::keyClicks(target, QStringLiteral("123,5+-*/=\r"));
            QTest::keyClick(target, Qt::Key_Enter);
            QTest::keyClick(target, Qt::Key_Return);
            // With Alt held, a letter would reach any mnemonic or menu shortcut; the check for an
            // active popup below covers the menus.
            for (char letter : {'f', 'F', 'c', 'x'}) QTest::keyClick(target, letter, Qt::AltModifier);
        }
        QCOMPARE(ui_.X(), QStringLiteral("0"));
        QCOMPARE(ui_.window->Calculator().state.PrefixMode, zv71::pfNone);
        QVERIFY(!QApplication::activePopupWidget());
    }

    void RightClickOnTheXLineOnlyOpensThePopup_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("X line") << QStringLiteral("Label37") << true;
        QTest::newRow("Y line") << QStringLiteral("Label36") << false;
        QTest::newRow("Z line") << QStringLiteral("Label35") << false;
        QTest::newRow("display panel") << QStringLiteral("Panel2") << false;
        QTest::newRow("key") << QStringLiteral("Button5") << false;
        QTest::newRow("legend") << QStringLiteral("Label21") << false;
        QTest::newRow("marker") << QStringLiteral("Label39") << false;
        QTest::newRow("angle switch") << QStringLiteral("TrackBar1") << false;
        // An empty name stands for the client area itself, where no component lies under the
        // pointer.
        QTest::newRow("background") << QString() << false;
    }

    void RightClickOnTheXLineOnlyOpensThePopup() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        // The empty name needs its own branch: findChild with a null name matches any child of the
        // type.
        QWidget* widget = target.isEmpty() ? ui_.window->centralWidget() : ui_.window->findChild<QWidget*>(target);
        QVERIFY(widget);
        RightClick(widget);
        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        QCOMPARE(popup->isVisible(), opens);
        // Asks for any popup at all, so that a menu other than PopupMenu1 opening in its place is
        // noticed too.
        QCOMPARE(QApplication::activePopupWidget() != nullptr, opens);
        popup->close();
    }

    void PopupEnablesPasteOnlyForANumber() {
        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        auto* paste = ui_.window->findChild<QAction*>(QStringLiteral("N8"));
        RightClick(ui_.Find("Label37"));
        QVERIFY(popup->isVisible());
        QVERIFY(!paste->isEnabled());  // the clipboard is empty
        popup->close();

        // The blanks around the number must not keep it from being accepted.
        QGuiApplication::clipboard()->setText(QStringLiteral("  12.5  "));
        RightClick(ui_.Find("Label37"));
        QVERIFY(popup->isVisible());
        QVERIFY(paste->isEnabled());
        QVERIFY(ui_.Press("Button3"));  // a number being typed is ended by the paste
        // trigger() does nothing on a disabled action, which is why isEnabled is checked first.
        // The paste ends the entry of 3 and moves it up to Y, and 12.5 takes its place in X.
        paste->trigger();
        popup->close();
        QCOMPARE(ui_.Y(), QStringLiteral("3"));
        QCOMPARE(ui_.X(), QStringLiteral("12.5"));
    }

    void ClipboardTextThatIsNoNumberShowsTheBoxAndNoMenu() {
        QVERIFY(ui_.Press("Button4"));
        // The markup shows that the box quotes the text literally: as rich text, the tags would
        // vanish from the message and abc would be bold. The format check below goes with it.
        QGuiApplication::clipboard()->setText(QStringLiteral("<b>abc</b>"));
        const SeenBox box = RunModalBox([&] { RightClick(ui_.Find("Label37")); });
        QVERIFY(box.seen);
        // The quoted text is isolated from the sentence, which reads left to right.
        QCOMPARE(box.text, QStringLiteral("\u200E'\u2068<b>abc</b>\u2069' is not a valid floating point value."));
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY(!ui_.Find("PopupMenu1")->isVisible());
        QCOMPARE(ui_.X(), QStringLiteral("4"));
        // A failed conversion must not end the entry: the 2 joins the 4 to make 42 and does not
        // start a new number.
        QVERIFY(ui_.Press("Button2"));  // the number being typed goes on
        QCOMPARE(ui_.X(), QStringLiteral("42"));

        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        RightClick(ui_.Find("Label37"));  // the next right click tries again
        QVERIFY(ui_.Find("PopupMenu1")->isVisible());
        ui_.Find("PopupMenu1")->close();
    }

    void ClipboardThatOffersTextButHandsOverNothingIsNoText() {
        // Gives PasteValue a known 7 first, so that a value left alone can be told from one reset
        // to 0.
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        RightClick(ui_.Find("Label37"));
        ui_.Find("PopupMenu1")->close();
        QCOMPARE(ui_.window->Calculator().state.PasteValue, 7.0);

        QVERIFY(ui_.Press("Button4"));
        // What Qt makes of an owner that lists text and then refuses it.
        auto* nothing = new QMimeData;
        // The byte array is null, not merely empty: the format is listed but there is no text
        // behind it. ClipboardOfferingAnEmptyTextShowsTheBox uses empty arrays that are not null
        // and expects the opposite outcome.
        nothing->setData(QStringLiteral("text/plain"), QByteArray());
        // The clipboard takes ownership of the data object, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(nothing);
        // No box is expected, yet the click still goes through RunModalBox, so that one appearing
        // is reported through box.seen.
        const SeenBox box = RunModalBox([&] { RightClick(ui_.Find("Label37")); });
        QVERIFY(!box.seen);
        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        QVERIFY(popup->isVisible());
        QVERIFY(!ui_.window->findChild<QAction*>(QStringLiteral("N8"))->isEnabled());
        popup->close();
        // Neither the earlier paste value nor the number being typed is touched: PasteValue is
        // still 7 and the entry of 4 is still open.
        QCOMPARE(ui_.window->Calculator().state.PasteValue, 7.0);
        QCOMPARE(ui_.window->Calculator().state.EntryState, zv71::esInteger);
        QCOMPARE(ui_.X(), QStringLiteral("4"));
    }

    void ClipboardOfferingAnEmptyTextShowsTheBox_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        // Text can be offered under either format name, and both must lead to the same box.
        for (const char* format : {"text/plain", "text/plain;charset=utf-8"}) {
            QTest::addRow("%s, empty", format) << QString::fromLatin1(format) << QByteArray("");
            // The zero byte is made by count because a C string literal would end at it. The 12
            // behind it must not be read; if it were, the text could pass for a number and no box
            // would appear.
            QTest::addRow("%s, zero byte first", format) << QString::fromLatin1(format) << QByteArray(1, '\0') + "12";
        }
    }

    // As for any text on offer: its text, up to the first zero, is converted.
    void ClipboardOfferingAnEmptyTextShowsTheBox() {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QVERIFY(ui_.Press("Button4"));
        auto* data = new QMimeData;
        data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        const SeenBox box = RunModalBox([&] { RightClick(ui_.Find("Label37")); });
        QVERIFY(box.seen);
        // Nothing stands between the two isolating marks, as the text up to the first zero is
        // empty.
        QCOMPARE(box.text, QStringLiteral("\u200E'\u2068\u2069' is not a valid floating point value."));
        QVERIFY(!ui_.Find("PopupMenu1")->isVisible());
        QCOMPARE(ui_.window->Calculator().state.PasteValue, 0.0);
        QCOMPARE(ui_.X(), QStringLiteral("4"));
    }

    void CopyPutsTheValueOfXNotTheLine() {
        QVERIFY(ui_.Press("Button1 Button11 Button5 Button13"));  // X line "1.5 E0"
        // With the exponent started but no digit given, the line reads 1.5 E0, whereas the action
        // copies the number it stands for.
        ui_.window->findChild<QAction*>(QStringLiteral("N4"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1.5"));
    }

    void RegisterListingShowsTheBoxAndKeepsThePrefix() {
        QVERIFY(ui_.Press("Button2 Button23"));  // "П" pending
        // The listing is opened between П and its register digit, the point at which a lost prefix
        // would show.
        const SeenBox box = RunModalBox([&] { ui_.window->findChild<QAction*>(QStringLiteral("N11"))->trigger(); });
        QVERIFY(box.seen);
        QVERIFY(box.text.startsWith(QStringLiteral("0: 0\n1: 0\n")));
        QVERIFY(box.text.endsWith(QStringLiteral("\nf : 0")));
        // The 5 must still complete П and store 2 in register 5, which the recall then brings back
        // after clearing. Had the listing dropped the prefix, 5 would have been typed as a digit
        // and register 5 would still hold 0.
        QVERIFY(ui_.Press("Button5 BitBtn1 Button22 Button5"));
        QCOMPARE(ui_.X(), QStringLiteral("2"));
    }

    void TheSeparatorFollowsTheLocale() {
        QVERIFY(ui_.Press("Button1 Button11 Button5 Button16"));
        QCOMPARE(ui_.Y(), QStringLiteral("1.5"));
        // QLocale::setDefault sends no event, so the LocaleChange that a running system would
        // deliver is sent by hand.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(ui_.window->Calculator().separator, std::string(","));
        // The 1.5 entered under the old separator keeps its value: 1.5 + 1.5 gives 3.
        QVERIFY(ui_.Press("Button20"));
        QCOMPARE(ui_.X(), QStringLiteral("3"));
        // A number typed after the change takes the comma, from the same separator key.
        QVERIFY(ui_.Press("Button1 Button11 Button2 Button5 Button16"));
        QCOMPARE(ui_.Y(), QStringLiteral("1,25"));
    }

    // Hidden until asked for, the window's own help window is made then, once.
    void HelpWindowIsMadeAtItsFirstUse() {
        // Counts help windows that exist, visible or not, since topLevelWidgets lists hidden ones
        // too; each match adds 1.
        const auto helpWindows = [] {
            int count = 0;
            for (const QWidget* widget : QApplication::topLevelWidgets()) count += widget->objectName() == u"Form2";
            return count;
        };
        QCOMPARE(helpWindows(), 0);
        QAction* help = ui_.window->findChild<QAction*>(QStringLiteral("N10"));
        help->trigger();
        QCOMPARE(helpWindows(), 1);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"Form2") {
                QVERIFY(widget->isVisible());
                widget->close();
                QVERIFY(!widget->isVisible());
            }
        }
        // The closed window is shown again and no second one is made, so the count stays at 1.
        help->trigger();
        QCOMPARE(helpWindows(), 1);
        QVERIFY(ui_.Press("Button8"));
        QCOMPARE(ui_.X(), QStringLiteral("8"));
        // The help window must go along with the calculator that made it. cleanup calls Close once
        // more after this, so Close has to bear a second call.
        ui_.Close();
        QCOMPARE(helpWindows(), 0);
    }

    void HelpOpensOneWindowAndClosingItKeepsTheCalculator() {
        // This help window belongs to the test, and it is destroyed at the end of the slot, before
        // cleanup closes the calculator.
        HelpWindow form2;
        ui_.window->AttachHelpWindow(&form2);
        QAction* help = ui_.window->findChild<QAction*>(QStringLiteral("N10"));
        help->trigger();
        help->trigger();
        QVERIFY(form2.isVisible());
        // Closing the help window must neither close the calculator nor stop it from taking keys.
        form2.close();
        QVERIFY(ui_.window->isVisible());
        QVERIFY(ui_.Press("Button8"));
        QCOMPARE(ui_.X(), QStringLiteral("8"));
    }

    void ExitEndsTheLoopWithZero_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Выход") << false;
        QTest::newRow("close box") << true;
    }

    void ExitEndsTheLoopWithZero() {
        QFETCH(bool, byCloseBox);
        HelpWindow form2;
        ui_.window->AttachHelpWindow(&form2);
        // The help window is left open on purpose: closing the calculator then does not close the
        // last window, so the loop must end without relying on Qt's rule for that.
        ui_.window->findChild<QAction*>(QStringLiteral("N10"))->trigger();
        // A timer of zero fires only once exec() below is running; leaving before that would have
        // no loop to end.
        QTimer::singleShot(0, ui_.window.get(), [&] {
            if (byCloseBox) ui_.window->close();
            else ui_.window->findChild<QAction*>(QStringLiteral("N7"))->trigger();
        });
        QTimer guard;  // should the loop not end, fail rather than hang
        guard.setSingleShot(true);
        bool hung = false;
        QObject::connect(&guard, &QTimer::timeout, &guard, [&] {
            hung = true;
            // Makes exec() return 1, so the comparison with 0 fails after ten seconds at the
            // latest.
            QCoreApplication::exit(1);
        });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!hung);
    }

private:
    // As the platform does on a right click: a context menu event that goes
    // up the parents until one takes it.
    static void RightClick(QWidget* widget) {
        // The event carries the point twice, in the widget's own coordinates and in those of the
        // screen.
        const QPoint pos = widget->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
        // sendEvent returns only after the event has been handled, so the event can live on the
        // stack and callers can check the menu or the box straight away.
        QApplication::sendEvent(widget, &event);
    }

    FontFamilies families_;
    WindowFixture ui_;
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(WindowBehaviourTest)
#include "window_behaviour_test.moc"
