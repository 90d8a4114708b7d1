// The clipboard shared with another program under a Wayland compositor: what
// we write, wl-paste reads; what wl-copy offers, we read.

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>

#include "clipboard_text.h"
#include "clipboard_texts.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::string)

namespace {

constexpr int kWaitMs = 20'000;  // only how long a broken exchange may hang

}  // namespace

class WaylandClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void outsideReaderSeesWhatWeWrite_data() { texts_data(); }
    void outsideReaderSeesWhatWeWrite();
    void textFromOutsideIsRead_data() { texts_data(); }
    void textFromOutsideIsRead();

private:
    void ClickTheWindow();
    QByteArray PasteOutside();
    void PressOnTheWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString wlCopy_;
    QString xdotool_;
    bool clickSeen_ = false;
    QString wlPaste_;
    // A compositor hands the clipboard only to a client with a focused window.
    QWidget window_;
};

void WaylandClipboardTest::initTestCase() {
    if (QGuiApplication::platformName() != u"wayland"_s)
        QSKIP("needs a Wayland compositor (run under run_under_weston.sh)");
    wlCopy_ = QStandardPaths::findExecutable(u"wl-copy"_s);
    wlPaste_ = QStandardPaths::findExecutable(u"wl-paste"_s);
    if (wlCopy_.isEmpty() || wlPaste_.isEmpty()) QSKIP("needs wl-copy and wl-paste (wl-clipboard)");
    window_.showFullScreen();  // under the pointer wherever the shell puts it
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
    // Without a seat (weston's headless backend) a Wayland client has no
    // clipboard at all; that is the compositor's doing, not ours.
    WriteClipboardText("probe");
    if (!QGuiApplication::clipboard()->ownsClipboard()) {
        if (qEnvironmentVariableIsSet("ZV71_WAYLAND_SEAT"))
            QFAIL("the compositor has a seat, yet we could not take its clipboard");
        QSKIP("the compositor offers no seat, so no clipboard (run under run_under_weston.sh --seat)");
    }
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window_.windowHandle(), kWaitMs);
    xdotool_ = QStandardPaths::findExecutable(u"xdotool"_s);
    if (xdotool_.isEmpty() || !qEnvironmentVariableIsSet("ZV71_WESTON_X_DISPLAY"))
        QSKIP("needs xdotool and weston inside Xvfb (run under run_under_weston.sh --seat)");
    qApp->installEventFilter(this);
    // Weston 14's X11 backend passes on the pointer's moves from the X
    // display but, here, none of its buttons; without clicks, no serials.
    PressOnTheWindow();
    if (!QTest::qWaitFor([this] { return clickSeen_; }, 5000))
        QSKIP("the compositor passes on no clicks from its X display");
}

// A compositor takes a new selection only with a newer input serial than the
// last, as a user's click brings before each copy, and hands the clipboard to
// the focused window. So we click our window on the X display weston reads
// its pointer from, which also gives it the focus, and wait for the click.
void WaylandClipboardTest::ClickTheWindow() {
    PressOnTheWindow();
    QTRY_VERIFY_WITH_TIMEOUT(clickSeen_, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window_.windowHandle(), kWaitMs);
}

void WaylandClipboardTest::PressOnTheWindow() {
    clickSeen_ = false;
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_s, qEnvironmentVariable("ZV71_WESTON_X_DISPLAY"));
    xdotool.setProcessEnvironment(env);
    xdotool.start(xdotool_, {u"mousemove"_s, u"20"_s, u"20"_s, u"mousemove"_s, u"10"_s, u"10"_s, u"click"_s, u"1"_s});
    QVERIFY(xdotool.waitForFinished(kWaitMs));
    QCOMPARE(xdotool.exitCode(), 0);
}

bool WaylandClipboardTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::MouseButtonRelease) clickSeen_ = true;
    return QObject::eventFilter(watched, event);
}

void WaylandClipboardTest::texts_data() { AddClipboardTexts(); }

void WaylandClipboardTest::outsideReaderSeesWhatWeWrite() {
    QFETCH(std::string, text);
    ClickTheWindow();
    WriteClipboardText(text);
    // Until the compositor has our request, the clipboard is still our
    // previous text's, whose source Qt has already let go: a reader that
    // comes that early reads nothing. Later readers must read the text.
    QTRY_COMPARE_WITH_TIMEOUT(PasteOutside(), QByteArray::fromStdString(text), kWaitMs);
}

QByteArray WaylandClipboardTest::PasteOutside() {
    QProcess reader;
    QSignalSpy done(&reader, &QProcess::finished);
    reader.start(wlPaste_, {u"--no-newline"_s});
    // The event loop must run meanwhile: we serve the request ourselves.
    if (!done.wait(kWaitMs) || reader.exitCode() != 0) return "wl-paste failed: " + reader.readAllStandardError();
    return reader.readAllStandardOutput();
}

void WaylandClipboardTest::textFromOutsideIsRead() {
    QFETCH(std::string, text);
    ClickTheWindow();
    WriteClipboardText("before");
    QProcess owner;
    QSignalSpy done(&owner, &QProcess::finished);
    // --foreground keeps wl-copy ours to end; it serves until it loses the clipboard.
    owner.start(wlCopy_, {u"--foreground"_s});
    QVERIFY(owner.waitForStarted(kWaitMs));
    owner.write(text.data(), static_cast<qint64>(text.size()));
    owner.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(ReadClipboardText(), std::optional<std::string>(text), kWaitMs);
    ClickTheWindow();
    WriteClipboardText("after");  // takes the clipboard back, which ends wl-copy
    if (!done.wait(kWaitMs)) owner.kill();
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("after"));
}

QTEST_MAIN(WaylandClipboardTest)
#include "wayland_clipboard_test.moc"
