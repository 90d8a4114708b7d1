// The X line's pop-up on a real X server whose clipboard owner is slow or
// never answers: the pop-up opens at once with "Вставить" disabled, and a
// number that comes while it is open enables it. An empty text on offer is
// refused in the box, as any text that is no number; no text leaves
// "Вставить" disabled.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include "modal_box.h"
#include "window_fixture.h"

namespace {

// Starts a separate process that takes the X clipboard, opens the pop-up by a context menu event,
// and watches whether the paste action becomes enabled as the owner answers or stays silent. A
// test goes on only when the owner has written some output and this process no longer holds the
// clipboard; before that, a read would not reach the owner. One QProcess serves all rows, so
// cleanup has to see it ended before the next start.
constexpr int kWaitMs = 20'000;  // only how long a broken exchange may hang

// sendEvent delivers the event before it returns, so callers can check the pop-up straight away
// and the event can live on the stack.
void RightClick(QWidget* widget) {
    const QPoint pos = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}

}  // namespace

class WindowX11ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A skip in initTestCase skips all tests of the class.
        if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
            QSKIP("needs an X server (run under xvfb-run)");
        families_ = ResolveFontFamilies();
    }
    void init() { ui_.Open(families_); }
    void cleanup() {
        ui_.Close();
        // Taking the clipboard back ends the owner.
        QGuiApplication::clipboard()->setText(QStringLiteral("0"));
        // An owner still running after 20 seconds is killed, as QProcess refuses to start a second
        // program while one runs.
        if (owner_.state() != QProcess::NotRunning && !owner_.waitForFinished(kWaitMs)) owner_.kill();
    }

    void PopupOpensAtOnceAndALateTextDecides_data() {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<bool>("enabledLater");
        QTest::newRow("never answers") << QStringList{QStringLiteral("silent")} << false;
        QTest::newRow("answers only the targets") << QStringList{QStringLiteral("targets")} << false;
        // The spaces around the number are part of the test: X must end up as "12.5" without them.
        QTest::newRow("slow number") << QStringList{QStringLiteral("slow"), QStringLiteral("  12.5  ")} << true;
        QTest::newRow("slow word") << QStringList{QStringLiteral("slow"), QStringLiteral("abc")} << false;
    }

    void PopupOpensAtOnceAndALateTextDecides() {
        QFETCH(QStringList, owner);
        QFETCH(bool, enabledLater);
        owner_.start(QStringLiteral(ZV71_CLIPBOARD_OWNER), owner);
        QVERIFY(owner_.waitForReadyRead(kWaitMs));
        // The owner's output can arrive before Qt has handled the X server's notice of the new
        // owner, so this polls while events are processed.
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);

        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        auto* paste = ui_.window->findChild<QAction*>(QStringLiteral("N8"));
        // Puts 3 in X beforehand, so that pasting 12.5 visibly lifts it to Y.
        QVERIFY(ui_.Press("Button3"));
        const SeenBox box = RunModalBox([&] {
            RightClick(ui_.Find("Label37"));
            QVERIFY(popup->isVisible());
            // Holds for the slow number too, whose answer is still on its way.
            QVERIFY(!paste->isEnabled());
            // Longer than the slow owner takes; a box over the menu would be seen.
            QTest::qWait(3000);
        });
        QVERIFY(!box.seen);
        QVERIFY(popup->isVisible());
        QCOMPARE(paste->isEnabled(), enabledLater);
        if (enabledLater) {
            paste->trigger();
            QCOMPARE(ui_.Y(), QStringLiteral("3"));
            QCOMPARE(ui_.X(), QStringLiteral("12.5"));
        }
        popup->close();
        // Where no number came, nothing may have been stored either.
        if (!enabledLater) QCOMPARE(ui_.window->Calculator().state.PasteValue, 0.0);
    }

    void EmptyTextShowsTheBoxAndNoTextLeavesPasteDisabled_data() {
        QTest::addColumn<QStringList>("owner");  // empty: the clipboard has none
        QTest::addColumn<bool>("box");
        QTest::newRow("empty text") << QStringList{QStringLiteral("slow0"), QString()} << true;
        QTest::newRow("zero byte first") << QStringList{QStringLiteral("zero")} << true;
        QTest::newRow("no owner") << QStringList() << false;
        QTest::newRow("refuses the list of targets") << QStringList{QStringLiteral("refuse-targets")} << false;
        QTest::newRow("lists no targets") << QStringList{QStringLiteral("no-targets")} << false;
        QTest::newRow("refuses the text") << QStringList{QStringLiteral("refuse")} << false;
    }

    void EmptyTextShowsTheBoxAndNoTextLeavesPasteDisabled() {
        QFETCH(QStringList, owner);
        QFETCH(bool, box);
        if (owner.isEmpty()) {
            QGuiApplication::clipboard()->clear();
        } else {
            owner_.start(QStringLiteral(ZV71_CLIPBOARD_OWNER), owner);
            QVERIFY(owner_.waitForReadyRead(kWaitMs));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);
        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        auto* paste = ui_.window->findChild<QAction*>(QStringLiteral("N8"));
        // A text that comes after the pop-up has opened shows no box, so a
        // machine too busy to answer at once is given a few more tries.
        SeenBox seen;
        for (int tries = 0; tries < 5 && !seen.seen; ++tries) {
            seen = RunModalBox([&] { RightClick(ui_.Find("Label37")); });
            if (!popup->isVisible()) continue;
            QVERIFY(!paste->isEnabled());
            popup->close();
        }
        QCOMPARE(seen.seen, box);
        if (box) QCOMPARE(seen.text, QStringLiteral("\u200E'\u2068\u2069' is not a valid floating point value."));
        QCOMPARE(ui_.window->Calculator().state.PasteValue, 0.0);
    }

    void TextThatComesAfterThePopupClosedIsDropped() {
        owner_.start(QStringLiteral(ZV71_CLIPBOARD_OWNER), {QStringLiteral("slow"), QStringLiteral("12.5")});
        QVERIFY(owner_.waitForReadyRead(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);
        auto* popup = ui_.Find<QMenu>("PopupMenu1");
        RightClick(ui_.Find("Label37"));
        QVERIFY(popup->isVisible());
        popup->close();
        // Gives the slow answer time to arrive; without the wait the checks below would pass
        // merely because nothing had come yet.
        QTest::qWait(3000);
        QCOMPARE(ui_.window->Calculator().state.PasteValue, 0.0);
        QVERIFY(!ui_.window->findChild<QAction*>(QStringLiteral("N8"))->isEnabled());
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
    QProcess owner_;
};

QTEST_MAIN(WindowX11ClipboardTest)
#include "window_x11_clipboard_test.moc"
