// The clipboard shared with another program on a real X server: what we
// write, xclip reads; what xclip offers, we read; an owner that offers text
// and hands none over leaves nothing to paste.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <optional>
#include <string>

#include "clipboard_text.h"
#include "clipboard_texts.h"
#include "clipboard.h"
#include "memory_surfaces.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::string)

namespace {

constexpr int kWaitMs = 20'000;  // only how long a broken exchange may hang

}  // namespace

class X11ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void texts_data();
    void outsideReaderSeesWhatWeWrite_data() { texts_data(); }
    void outsideReaderSeesWhatWeWrite();
    void textFromOutsideIsRead_data() { texts_data(); }
    void textFromOutsideIsRead();
    void ownerThatHandsOverNothing_data();
    void ownerThatHandsOverNothing();

private:
    QString xclip_;
};

void X11ClipboardTest::initTestCase() {
    if (QGuiApplication::platformName() != u"xcb"_s) QSKIP("needs an X server (run under xvfb-run)");
    xclip_ = QStandardPaths::findExecutable(u"xclip"_s);
    if (xclip_.isEmpty()) QSKIP("needs xclip");
}

void X11ClipboardTest::texts_data() { AddClipboardTexts(); }

void X11ClipboardTest::outsideReaderSeesWhatWeWrite() {
    QFETCH(std::string, text);
    WriteClipboardText(text);
    QProcess reader;
    QSignalSpy done(&reader, &QProcess::finished);
    reader.start(xclip_, {u"-o"_s, u"-selection"_s, u"clipboard"_s});
    // The event loop must run meanwhile: we serve the request ourselves.
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(reader.exitCode(), 0);
    QCOMPARE(reader.readAllStandardOutput().toStdString(), text);
}

void X11ClipboardTest::textFromOutsideIsRead() {
    QFETCH(std::string, text);
    WriteClipboardText("before");
    QProcess owner;
    QSignalSpy done(&owner, &QProcess::finished);
    // -quiet keeps xclip in the foreground, serving until it loses the clipboard.
    owner.start(xclip_, {u"-i"_s, u"-quiet"_s, u"-selection"_s, u"clipboard"_s});
    QVERIFY(owner.waitForStarted(kWaitMs));
    owner.write(text.data(), static_cast<qint64>(text.size()));
    owner.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(ReadClipboardText(), std::optional<std::string>(text), kWaitMs);
    WriteClipboardText("after");  // takes the clipboard back, which ends xclip
    if (!done.wait(kWaitMs)) owner.kill();
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("after"));
}

void X11ClipboardTest::ownerThatHandsOverNothing_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("refuses the conversion") << u"refuse"_s;
    QTest::newRow("dies during the transfer") << u"die"_s;
}

void X11ClipboardTest::ownerThatHandsOverNothing() {
    QFETCH(QString, mode);
    WriteClipboardText("before");
    QProcess owner;
    QSignalSpy done(&owner, &QProcess::finished);
    owner.start(QStringLiteral(ZV71_WITHHOLDING_OWNER), {mode});
    QVERIFY(owner.waitForReadyRead(kWaitMs));
    QCOMPARE(owner.readLine(), QByteArray("ready\n"));
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(u"text/plain"_s));

    zv71::MemoryMachine core;
    QVERIFY(zv71::PreparePaste(core.machine, std::string("7")));
    QVERIFY(!zv71::PreparePaste(core.machine, ReadClipboardText()));
    QCOMPARE(core.machine.state.PasteValue, 7.0);

    WriteClipboardText("after");  // takes the clipboard back, which ends a refusing owner
    if (owner.state() != QProcess::NotRunning && !done.wait(kWaitMs)) owner.kill();
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("after"));
}

QTEST_MAIN(X11ClipboardTest)
#include "tst_x11_clipboard.moc"
