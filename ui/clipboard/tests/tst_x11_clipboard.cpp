// The clipboard shared with another program on a real X server: what we
// write, xclip reads; what xclip offers, we read, through Qt and through our
// own reader alike; an owner that offers text and hands none over leaves
// nothing to paste, and one that is slow, or never answers, holds up nobody.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <optional>
#include <string>

#include "zv71/clipboard.h"
#include "clipboard_fetch.h"
#include "clipboard_text.h"
#include "clipboard_texts.h"
#include "zv71/memory_surfaces.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace {

constexpr int kWaitMs = 20'000;  // only how long a broken exchange may hang
constexpr std::chrono::milliseconds kShortWait{100};

// An owner of ours, started and owning the clipboard.
bool StartOwner(QProcess& owner, const QStringList& arguments) {
    owner.start(QStringLiteral(ZV71_CLIPBOARD_OWNER), arguments);
    if (!owner.waitForReadyRead(kWaitMs) || owner.readLine() != QByteArray("ready\n")) return false;
    return QTest::qWaitFor([] { return !QGuiApplication::clipboard()->ownsClipboard(); }, kWaitMs);
}

// Takes the clipboard back, which ends every owner, and reads it.
void TakeBack(QProcess& owner) {
    WriteClipboardText("after");
    if (owner.state() != QProcess::NotRunning && !owner.waitForFinished(kWaitMs)) owner.kill();
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("after"));
}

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
    void ownReaderReadsWhatQtReads_data();
    void ownReaderReadsWhatQtReads();
    void ownReaderNeverWaitsForTheOwner_data();
    void ownReaderNeverWaitsForTheOwner();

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
    QVERIFY(StartOwner(owner, {mode}));
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(u"text/plain"_s));

    zv71::MemoryMachine core;
    QCOMPARE(zv71::PreparePaste(core.machine, "7"), zv71::PasteCheck::Number);
    QCOMPARE(zv71::PreparePaste(core.machine, ReadClipboardText()), zv71::PasteCheck::NoText);
    QCOMPARE(core.machine.state.PasteValue, 7.0);

    WriteClipboardText("after");  // takes the clipboard back, which ends a refusing owner
    if (owner.state() != QProcess::NotRunning && !done.wait(kWaitMs)) owner.kill();
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("after"));
}

void X11ClipboardTest::ownReaderReadsWhatQtReads_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("bytes");
    struct Text {
        const char* name;
        QByteArray bytes;
    };
    const Text texts[] = {
        {"number", "12,5"},
        {"line break", "  7,25 \n"},
        {"Cyrillic", "ЕГГОГ"},
        {"bad UTF-8", QByteArray("1\xff\xfe"
                                 "2")},
        {"zero byte", QByteArray("7\0"
                                 "8",
                                 3)},
        {"3 MiB", QByteArray(3 << 20, ' ') + "7"},
    };
    // xclip offers only the target it is given, besides the list of targets.
    for (const char* target :
         {"UTF8_STRING", "STRING", "TEXT", "text/plain", "text/plain;charset=utf-8", "image/png"}) {
        for (const Text& text : texts)
            QTest::newRow(QByteArray(target).append(", ").append(text.name).constData())
                << QString::fromLatin1(target) << text.bytes;
    }
}

void X11ClipboardTest::ownReaderReadsWhatQtReads() {
    QFETCH(QString, target);
    QFETCH(QByteArray, bytes);
    WriteClipboardText("before");
    QProcess owner;
    owner.start(xclip_, {u"-i"_s, u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, target});
    QVERIFY(owner.waitForStarted(kWaitMs));
    owner.write(bytes);
    owner.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);
    const std::optional<std::string> qt = ReadClipboardText();
    ClipboardFetch fetch;
    const ClipboardFetch::Result ours = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(ours.arrived);
    QCOMPARE(ours.text, qt);
    TakeBack(owner);
}

void X11ClipboardTest::ownReaderNeverWaitsForTheOwner_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("arrivesAtOnce");
    QTest::addColumn<std::optional<std::string>>("text");  // nullopt: nothing ever
    QTest::newRow("never answers") << u"silent"_s << false << std::optional<std::string>();
    QTest::newRow("answers only the targets") << u"targets"_s << false << std::optional<std::string>();
    QTest::newRow("dies during the transfer") << u"die"_s << false << std::optional<std::string>();
    QTest::newRow("refuses the conversion") << u"refuse"_s << true << std::optional<std::string>();
    QTest::newRow("slow, then honest") << u"slow"_s << false << std::optional<std::string>("7");
    QTest::newRow("100 MB in pieces") << u"big"_s << false
                                      << std::optional<std::string>(std::string(99'999'999, ' ') + "7");
}

void X11ClipboardTest::ownReaderNeverWaitsForTheOwner() {
    QFETCH(QString, mode);
    QFETCH(bool, arrivesAtOnce);
    QFETCH(std::optional<std::string>, text);
    WriteClipboardText("before");
    QProcess owner;
    QVERIFY(StartOwner(owner, {mode}));

    ClipboardFetch fetch;
    int lateCount = 0;
    std::optional<std::string> late;
    const ClipboardFetch::Result read = fetch.Fetch(kShortWait, [&](const std::optional<std::string>& t) {
        ++lateCount;
        late = t;
    });
    QCOMPARE(read.arrived, arrivesAtOnce);
    QVERIFY(!read.text);
    if (text) {
        QTRY_COMPARE_WITH_TIMEOUT(lateCount, 1, kWaitMs);
        QVERIFY(late == text);  // QCOMPARE would print all 100 MB
    } else {
        QTest::qWait(3000);  // longer than the slow owner takes
        QCOMPARE(lateCount, 0);
    }
    // Nothing of this owner is held against the next one.
    TakeBack(owner);
    QProcess next;
    QVERIFY(StartOwner(next, {u"slow"_s, u"8"_s}));
    const ClipboardFetch::Result again = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(again.arrived);
    QCOMPARE(again.text, std::optional<std::string>("8"));
    TakeBack(next);
}

QTEST_MAIN(X11ClipboardTest)
#include "tst_x11_clipboard.moc"
