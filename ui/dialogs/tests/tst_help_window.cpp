// The help window: its settings, its 31 lines, and that it only ever hides.

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "help_text.h"
#include "help_window.h"

using namespace Qt::StringLiterals;

// Each test function builds its own HelpWindow, so no window state passes from one to the next.
// What they do share is process-wide: the clipboard, and the quit-on-last-window setting that
// RunLoop() switches on and back off.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt's default is to quit when the last window closes. It is off between loops, so that
    // windows the tests close or destroy ask for no quit; RunLoop() turns it on for the two tests
    // that are about it.
    void initTestCase() { QGuiApplication::setQuitOnLastWindowClosed(false); }

    void settings();
    void lines_data();
    void lines();
    void noticeLine();
    void textFitsWithoutScrolling();
    void readOnlyButCopyable();
    void closingOnlyHides_data();
    void closingOnlyHides();
    void neverKeepsTheProgramRunning_data();
    void neverKeepsTheProgramRunning();

private:
    // Runs the application's loop as the program does; its exit code.
    static int RunLoop();
    // Looks the memo up by object name and gives null when there is none. settings() checks for
    // that; the other tests use the result straight away.
    static QPlainTextEdit* Memo(HelpWindow& window) { return window.findChild<QPlainTextEdit*>(u"Memo1"_s); }
};

void HelpWindowTest::settings() {
    HelpWindow window;
    QCOMPARE(window.objectName(), u"Form2"_s);
    QCOMPARE(window.windowTitle(), u"Краткая справка"_s);
    QVERIFY(window.isWindow());
    QVERIFY(!window.isVisible());  // created hidden
    QCOMPARE(window.size(), QSize(420, 464));
    QCOMPARE(window.minimumSize(), window.maximumSize());  // not resizable
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.windowModality(), Qt::NonModal);

    QPlainTextEdit* memo = Memo(window);
    QVERIFY(memo != nullptr);
    // Covers x 0 to 416 and y 8 to 456, which leaves 3 pixels free on the right and 7 below in the
    // 420 by 464 window.
    QCOMPARE(memo->geometry(), QRect(0, 8, 417, 449));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
    // With both bars hidden, overflowing text would give the reader no sign of it;
    // textFitsWithoutScrolling() checks that there is none.
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    // pixelSize() is -1 for a font sized in points, so this also requires the size to have been
    // set in pixels.
    QCOMPARE(memo->font().pixelSize(), 11);
}

void HelpWindowTest::lines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("rest");
    // clang-format off
    QTest::newRow("line 2") << 2 << 0 << u""_s;
    QTest::newRow("line 3") << 3 << 39 << u"КАЛЬКУЛЯТОР  ЗВ-71Р"_s;
    QTest::newRow("line 4") << 4 << 54 << u"v1.03"_s;
    QTest::newRow("line 5") << 5 << 0 << u""_s;
    QTest::newRow("line 6") << 6 << 5 << u"Доработанный аналог отечественного калькулятороа ЗВ-71. "_s;
    QTest::newRow("line 7") << 7 << 5 << u"При выполнении действий (двуместных операций) используется обратная "_s;
    QTest::newRow("line 8") << 8 << 0 << u"польская система. Например:"_s;
    QTest::newRow("line 9") << 9 << 0 << u""_s;
    QTest::newRow("line 10") << 10 << 2 << u"\"12  ИП4  +\"  -- число 12 с содержимым регистра памяти №4  с л о ж и т ь. "_s;
    QTest::newRow("line 11") << 11 << 0 << u""_s;
    QTest::newRow("line 12") << 12 << 4 << u"При вводе нового числа старое проталкивается в стек -- это удобно при "_s;
    QTest::newRow("line 13") << 13 << 0 << u"работе со скобками. Если с клавиатуры надо ввести подряд несколько чисел, "_s;
    QTest::newRow("line 14") << 14 << 0 << u"их необходимо явно разделить с помощью клавиши проталкивания  (\"стрелка "_s;
    QTest::newRow("line 15") << 15 << 0 << u"вверх\")."_s;
    QTest::newRow("line 16") << 16 << 4 << u"Стек, как и у оригинала, 4-х уровневый;  два последних значения  "_s;
    QTest::newRow("line 17") << 17 << 0 << u"индицируются."_s;
    QTest::newRow("line 18") << 18 << 0 << u""_s;
    QTest::newRow("line 19") << 19 << 4 << u"ОСОБЕННОСТИ."_s;
    QTest::newRow("line 20") << 20 << 4 << u"1. Увеличена разрядность и диапазон чисел."_s;
    QTest::newRow("line 21") << 21 << 4 << u"2. Режим программирования не реализован."_s;
    QTest::newRow("line 22") << 22 << 4 << u"3. При возведение в степень -- показатель вводится последним (так вроде "_s;
    QTest::newRow("line 23") << 23 << 0 << u"логичнее)."_s;
    QTest::newRow("line 24") << 24 << 4 << u"4. Четыре дополнительных регистра  памяти: R, L, C  и  f. "_s;
    QTest::newRow("line 25") << 25 << 4 << u"5. Добавлены НОВЫЕ ФУНКЦИИ:"_s;
    QTest::newRow("line 26") << 26 << 8 << u"- степень двойки и логарифм по основанию 2"_s;
    QTest::newRow("line 27") << 27 << 8 << u"- рассчет параллельных сопротивлений"_s;
    QTest::newRow("line 28") << 28 << 8 << u"- рассчет реактивных сопротивлений, резонансной частоты, обратные "_s;
    QTest::newRow("line 29") << 29 << 0 << u"рассчеты R [ом], L [Гн], C [Ф] и f [Гц].  Введенные параметры помечаются"_s;
    QTest::newRow("line 30") << 30 << 0 << u"звездочками, неизвестный параметр вычисляется через клавишу \"F\"."_s;
    QTest::newRow("line 31") << 31 << 8 << u"- перевод из [Гц] в угловую частоту и обратно"_s;
    // clang-format on
}

void HelpWindowTest::lines() {
    QFETCH(int, line);
    QFETCH(int, blanks);
    QFETCH(QString, rest);
    HelpWindow window;
    const QTextDocument* page = Memo(window)->document();
    // A block is a paragraph, so wrapping on screen does not change this count.
    QCOMPARE(page->blockCount(), 31);
    QCOMPARE(page->findBlockByNumber(line - 1).text(), QString(blanks, u' ') + rest);
}

void HelpWindowTest::noticeLine() {
    HelpWindow window;
    const QString notice = Memo(window)->document()->firstBlock().text();
    // In the interface's language: the program's name, its version, its licence.
    static const QRegularExpression kNotice(u"^zv71, версия \\d+\\.\\d+\\.\\d+, лицензия MIT$"_s);
    QVERIFY2(kNotice.match(notice).hasMatch(), qPrintable(notice));
    QCOMPARE(HelpLines().size(), 31);
}

// Measured once the window is exposed, when the memo has its real size. A maximum of 0 means that
// nothing lies outside the viewport; the range is kept even for a bar that is not shown.
void HelpWindowTest::textFitsWithoutScrolling() {
    HelpWindow window;
    window.ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* memo = Memo(window);
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
}

void HelpWindowTest::readOnlyButCopyable() {
    HelpWindow window;
    window.ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPlainTextEdit* memo = Memo(window);
    const QString page = memo->toPlainText();
    // The 31 lines joined by 30 breaks, with none after the last; the same text is the reference
    // for the checks below.
    QCOMPARE(page, HelpLines().join(u'\n'));
    QTest::keyClicks(memo, u"abc 12"_s);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), page);

    // Emptied first, so the text found at the end must come from the Ctrl+C below.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), page);
}

void HelpWindowTest::closingOnlyHides_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("closed") << false;
    // Without a window manager, the one way from the keyboard.
    QTest::newRow("Escape") << true;
}

// Closes the window from inside a running loop, then checks that the loop went on, that the object
// survived, and that it can be shown again.
void HelpWindowTest::closingOnlyHides() {
    QFETCH(bool, byEscape);
    QWidget main;
    // Turns null if the window is destroyed, which is how the checks below tell hidden from
    // deleted.
    QPointer<HelpWindow> window = new HelpWindow(&main);
    main.show();
    window->ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    bool ranOn = false;
    // Starts out true because the "closed" row sends no other keys and leaves it as it is.
    bool shownAfterOtherKeys = true;
    QTimer::singleShot(0, window, [&] {
        if (byEscape) {
            // The text has the focus; the keys it reads stay its own.
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_A}) QTest::keyClick(Memo(*window), key);
            QTest::keyClick(Memo(*window), Qt::Key_Escape, Qt::ShiftModifier);
            shownAfterOtherKeys = window->isVisible();
            QTest::keyClick(Memo(*window), Qt::Key_Escape);
        } else {
            // A failure here returns from the lambda alone: the exit below is then not scheduled,
            // and the guard in RunLoop() ends the loop with 1.
            QVERIFY(window->close());
        }
        // Posted after anything the close posted: runs only if the loop goes on.
        QTimer::singleShot(0, &main, [&] {
            ranOn = true;
            QCoreApplication::exit(0);
        });
    });
    QCOMPARE(RunLoop(), 0);
    // The exit code is not enough, since a quit caused by the close would also return 0.
    QVERIFY(ranOn);
    QVERIFY(shownAfterOtherKeys);
    QVERIFY(!window.isNull());
    QVERIFY(!window->isVisible());

    window->ShowInFront();
    QVERIFY(window->isVisible());
    QCOMPARE(Memo(*window)->toPlainText(), HelpLines().join(u'\n'));
    // Showing must also restore a minimized window, not just a hidden one.
    window->showMinimized();
    window->ShowInFront();
    QVERIFY(!window->isMinimized());
}

void HelpWindowTest::neverKeepsTheProgramRunning_data() {
    QTest::addColumn<bool>("owned");
    QTest::newRow("child of the main window") << true;
    QTest::newRow("window of its own") << false;
}

void HelpWindowTest::neverKeepsTheProgramRunning() {
    QFETCH(bool, owned);
    auto* main = new QWidget;
    // In both rows the help window stays open while the main one closes. If it counted as a window
    // still in use, the loop would run until the guard and return 1 instead of 0.
    QPointer<HelpWindow> window = new HelpWindow(owned ? main : nullptr);
    QVERIFY(window->isWindow());
    main->show();
    window->ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Closing the main window ends the program, the help window open or not.
    QTimer::singleShot(0, main, [main] { main->close(); });
    QCOMPARE(RunLoop(), 0);
    delete main;
    QCOMPARE(window.isNull(), owned);  // an owned one goes with the main window
    // Deletes the unowned window; for the owned one the pointer is already null and this does
    // nothing.
    delete window;
}

int HelpWindowTest::RunLoop() {
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // Only ends a loop that would otherwise never end.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 sets a timeout, here after 60 seconds, apart from the 0 that both callers
    // expect.
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(60'000);
    const int code = QCoreApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    return code;
}

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
