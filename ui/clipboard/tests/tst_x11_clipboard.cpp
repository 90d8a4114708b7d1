// The clipboard shared with another program on a real X server: what we
// write, xclip reads; what xclip offers, we read, through Qt and through our
// own reader alike; an owner that offers text and hands none over leaves
// nothing to paste, and one that is slow, or never answers, holds up nobody.
// No owner can make our reader keep more than a read may hold, keep it after
// the read, or break it for good.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

#include "clipboard_fetch.h"
#include "clipboard_text.h"
#include "clipboard_texts.h"
#include "zv71/clipboard.h"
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

// Sends a command line to a helper and returns the line it answers with.
QByteArray Say(QProcess& helper, const char* command) {
    helper.write(command);
    helper.write("\n");
    if (!helper.canReadLine() && !helper.waitForReadyRead(kWaitMs)) return {};
    return helper.readLine();
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The most this process has held at once since the last ResetPeak.
std::size_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// What a read may hold beside the memory it gives back.
constexpr std::size_t kFewMiB = std::size_t{8} << 20;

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
    void ownReaderEndsEveryRead_data();
    void ownReaderEndsEveryRead();
    void readGivesItsMemoryBack_data();
    void readGivesItsMemoryBack();
    void readerOutOfMemoryEndsOnlyThatRead();
    void readerWhoseConnectionClosedConnectsAgain();
    void readerThatCouldNotConnectTriesAgain_data();
    void readerThatCouldNotConnectTriesAgain();
    void displayNoReaderCanReachIsReadThroughQt();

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
        {"empty", QByteArray("")},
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

void X11ClipboardTest::ownReaderEndsEveryRead_data() {
    QTest::addColumn<QStringList>("owner");  // empty: the clipboard has none
    QTest::addColumn<std::optional<std::string>>("text");
    // Qt would read an endless stream for ever, and takes a stray answer for its own.
    QTest::addColumn<bool>("qtReadsItToo");
    const std::optional<std::string> none;
    const std::optional<std::string> empty("");
    QTest::newRow("no owner") << QStringList() << none << true;
    QTest::newRow("refuses the list of targets") << QStringList{u"refuse-targets"_s} << none << true;
    QTest::newRow("lists no targets") << QStringList{u"no-targets"_s} << none << true;
    QTest::newRow("endless text") << QStringList{u"endless"_s} << none << false;
    QTest::newRow("endless list of targets") << QStringList{u"endless-targets"_s} << none << false;
    // Whether Qt's own reader reads this owner depends on timing (6.4 mostly does, 6.8 never did).
    QTest::newRow("tells of each answer twice")
        << QStringList{u"twice"_s, u"12.5"_s} << std::optional<std::string>("12.5") << false;
    for (const char* stray : {"stray-selection", "stray-property", "stray-target"}) {
        QTest::addRow("tells first of an answer for another %s", stray + 6)
            << QStringList{QString::fromLatin1(stray), u"12.5"_s} << std::optional<std::string>("12.5") << false;
    }
    QTest::newRow("empty text") << QStringList{u"slow0"_s, QString()} << empty << true;
    QTest::newRow("zero byte first") << QStringList{u"zero"_s} << empty << true;
}

void X11ClipboardTest::ownReaderEndsEveryRead() {
    QFETCH(QStringList, owner);
    QFETCH(std::optional<std::string>, text);
    QFETCH(bool, qtReadsItToo);
    WriteClipboardText("before");
    QProcess process;
    if (owner.isEmpty()) {
        QGuiApplication::clipboard()->clear();
    } else {
        QVERIFY(StartOwner(process, owner));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->ownsClipboard(), kWaitMs);
    if (qtReadsItToo) QCOMPARE(ReadClipboardText(), text);

    ClipboardFetch fetch;
    const ClipboardFetch::Result read = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(read.arrived);
    QCOMPARE(read.text, text);
    TakeBack(process);
    QProcess next;
    QVERIFY(StartOwner(next, {u"slow0"_s, u"8"_s}));
    QCOMPARE(fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr).text, std::optional<std::string>("8"));
    TakeBack(next);
}

void X11ClipboardTest::readGivesItsMemoryBack_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("dropped during the stream") << true;
    QTest::newRow("ended at the most an answer may bring") << false;
}

void X11ClipboardTest::readGivesItsMemoryBack() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory back, to catch its use");
#endif
    QFETCH(bool, dropped);
    ClipboardFetch fetch;
    // A first read, so that what the reader holds for good is held before.
    QProcess first;
    QVERIFY(StartOwner(first, {u"slow0"_s}));
    QCOMPARE(fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr).text, std::optional<std::string>("7"));
    TakeBack(first);
    const std::size_t before = ResidentBytes();

    QProcess owner;
    if (dropped) {
        // 64 pieces of a mebibyte, and then the stream stalls.
        QVERIFY(StartOwner(owner, {u"endless"_s, u"64"_s}));
        QVERIFY(!fetch.Fetch(kShortWait, nullptr).arrived);
        QTRY_VERIFY_WITH_TIMEOUT(ResidentBytes() > before + (std::size_t{48} << 20), kWaitMs);
        fetch.Cancel();
    } else {
        QVERIFY(StartOwner(owner, {u"endless"_s}));
        QVERIFY(ResetPeak());
        const ClipboardFetch::Result read = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
        QVERIFY(read.arrived);
        QCOMPARE(read.text, std::nullopt);
        // 128 MiB, the most an answer may bring, and the pieces on their way.
        QVERIFY2(PeakResidentBytes() < before + (std::size_t{128 + 16} << 20),
                 qPrintable(u"held %1 MiB more"_s.arg((PeakResidentBytes() - before) >> 20)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(ResidentBytes() < before + kFewMiB, kWaitMs);
    TakeBack(owner);
}

void X11ClipboardTest::readerOutOfMemoryEndsOnlyThatRead() {
    WriteClipboardText("before");
    QProcess owner;
    QVERIFY(StartOwner(owner, {u"endless"_s}));
    QProcess reader;
    reader.start(QStringLiteral(ZV71_READER_LOW_MEMORY));
    QVERIFY(reader.waitForReadyRead(kWaitMs));
    const QByteArray start = reader.readLine();
    if (start == "unlimitable\n") QSKIP("AddressSanitizer ends the program when an allocation fails");
    QCOMPARE(start, QByteArray("ready\n"));
    QCOMPARE(Say(reader, "read"), QByteArray("no text\n"));  // at the most an answer may bring
    QCOMPARE(Say(reader, "limit"), QByteArray("limited\n"));
    QCOMPARE(Say(reader, "read"), QByteArray("no text\n"));  // memory ran out first
    QCOMPARE(Say(reader, "unlimit"), QByteArray("unlimited\n"));
    TakeBack(owner);
    QProcess next;
    QVERIFY(StartOwner(next, {u"slow0"_s, u"12.5"_s}));
    QCOMPARE(Say(reader, "read"), QByteArray("12.5\n"));
    TakeBack(next);
    reader.closeWriteChannel();
    QVERIFY(reader.waitForFinished(kWaitMs));
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
}

void X11ClipboardTest::readerWhoseConnectionClosedConnectsAgain() {
    WriteClipboardText("before");
    QProcess owner;
    // Closes the connection of the first reader that asks.
    QVERIFY(StartOwner(owner, {u"kill"_s, u"12.5"_s}));
    ClipboardFetch fetch;
    const ClipboardFetch::Result closed = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(closed.arrived);
    QCOMPARE(closed.text, std::nullopt);
    const ClipboardFetch::Result again = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(again.arrived);
    QCOMPARE(again.text, std::optional<std::string>("12.5"));
    TakeBack(owner);
}

void X11ClipboardTest::readerThatCouldNotConnectTriesAgain_data() {
    QTest::addColumn<int>("retryEveryMs");
    QTest::addColumn<bool>("waits");  // for the pause between tries
    QTest::newRow("after the pause") << int(ClipboardFetch::kRetryEvery.count()) << true;
    QTest::newRow("not before it") << 3'600'000 << false;
}

void X11ClipboardTest::readerThatCouldNotConnectTriesAgain() {
    QFETCH(int, retryEveryMs);
    QFETCH(bool, waits);
    WriteClipboardText("before");
    QProcess owner;
    QVERIFY(StartOwner(owner, {u"slow"_s, u"12.5"_s}));
    QProcess filler;
    filler.start(QStringLiteral(ZV71_DISPLAY_FILLER));
    QVERIFY(filler.waitForReadyRead(kWaitMs));
    QCOMPARE(filler.readLine(), QByteArray("full\n"));

    ClipboardFetch fetch{std::chrono::milliseconds(retryEveryMs)};
    // No text at once, rather than Qt's reader, which would wait for the owner.
    const ClipboardFetch::Result refused = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    QVERIFY(refused.arrived);
    QCOMPARE(refused.text, std::nullopt);
    QCOMPARE(Say(filler, ""), QByteArray("freed\n"));
    QVERIFY(filler.waitForFinished(kWaitMs));
    if (waits) QTest::qWait(retryEveryMs);

    int lateCount = 0;
    std::optional<std::string> late;
    const ClipboardFetch::Result again = fetch.Fetch(kShortWait, [&](const std::optional<std::string>& t) {
        ++lateCount;
        late = t;
    });
    if (waits) {
        // Our reader, not Qt's: it does not wait for the slow owner.
        QVERIFY(!again.arrived);
        QTRY_COMPARE_WITH_TIMEOUT(lateCount, 1, kWaitMs);
        QCOMPARE(late, std::optional<std::string>("12.5"));
    } else {
        QVERIFY(again.arrived);
        QCOMPARE(again.text, std::nullopt);
    }
    TakeBack(owner);
}

void X11ClipboardTest::displayNoReaderCanReachIsReadThroughQt() {
    WriteClipboardText("before");
    QProcess owner;
    QVERIFY(StartOwner(owner, {u"slow0"_s, u"12.5"_s}));
    const QByteArray display = qgetenv("DISPLAY");
    // Qt keeps the connection it has; a reader of ours would need a display by this name.
    qputenv("DISPLAY", "no display");
    ClipboardFetch fetch;
    const ClipboardFetch::Result read = fetch.Fetch(std::chrono::milliseconds(kWaitMs), nullptr);
    qputenv("DISPLAY", display);
    QVERIFY(read.arrived);
    QCOMPARE(read.text, std::optional<std::string>("12.5"));
    TakeBack(owner);
}

QTEST_MAIN(X11ClipboardTest)
#include "tst_x11_clipboard.moc"
