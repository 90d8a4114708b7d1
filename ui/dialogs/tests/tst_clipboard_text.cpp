// Plain text to and from the clipboard, and through it into the core's paste.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <optional>
#include <string>

#include "clipboard_text.h"
#include "clipboard.h"
#include "faults.h"
#include "keys.h"
#include "memory_surfaces.h"

using namespace Qt::StringLiterals;

// Sends strings through the application clipboard and back, and on into the calculator core as a
// paste. Text goes in through WriteClipboardText; other content, such as a picture or a list of
// files, is built as QMimeData and placed by PutMime. The clipboard is one object shared by all
// the cases, so each sets its content before it reads.
Q_DECLARE_METATYPE(std::string)

namespace {

// The clipboard takes ownership of data: pass a heap object and neither delete nor reuse it.
void PutMime(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard); }

}  // namespace

class ClipboardTextTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void noText();
    void endsAtTheFirstZero();
    void copyThenPasteThroughTheClipboard();
    void pasteOfClipboardTexts_data();
    void pasteOfClipboardTexts();
};

void ClipboardTextTest::roundTrip_data() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("number") << std::string("12,5");
    QTest::newRow("empty") << std::string();
    QTest::newRow("error word") << std::string("ЕГГОГ");
    QTest::newRow("mixed scripts") << std::string("Ω 日本 😀 \xd7\xa9");
    QTest::newRow("spaces and line break") << std::string("  1,5E-7 \n");
}

void ClipboardTextTest::roundTrip() {
    QFETCH(std::string, text);
    WriteClipboardText(text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(u"text/plain"_s));
    QCOMPARE(data->text(), QString::fromStdString(text));
    // An engaged optional is expected even for the empty row: empty text is still text, unlike the
    // nullopt of noText.
    QCOMPARE(ReadClipboardText(), std::optional<std::string>(text));
}

void ClipboardTextTest::noText() {
    QGuiApplication::clipboard()->clear();
    QCOMPARE(ReadClipboardText(), std::nullopt);

    auto* picture = new QMimeData;
    picture->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
    PutMime(picture);
    QCOMPARE(ReadClipboardText(), std::nullopt);

    // QMimeData::text() falls back to the URLs when there is no plain text, so a reader relying on
    // it alone would return the file's address here.
    auto* files = new QMimeData;
    files->setUrls({QUrl(u"file:///tmp/12.5"_s)});
    PutMime(files);
    QCOMPARE(ReadClipboardText(), std::nullopt);
}

void ClipboardTextTest::endsAtTheFirstZero() {
    auto* data = new QMimeData;
    // Eight characters go in, 4 + 1 + 3; only the four before the zero may come out.
    data->setText(u"12,5"_s + QChar(u'\0') + u"abc"_s);
    PutMime(data);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("12,5"));
}

void ClipboardTextTest::copyThenPasteThroughTheClipboard() {
    zv71::MemoryMachine core;
    core.machine.separator = ",";
    for (const char* token : {"2", ",", "5", "/-/"}) zv71::FindKey(token)->press(core.machine);
    WriteClipboardText(zv71::CopyText(core.machine));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"-2,5"_s);
    QVERIFY(zv71::PreparePaste(core.machine, ReadClipboardText()));
    // PasteX is given no text, so PreparePaste must come first and leave the number in the
    // machine. Y then equals -2.5 as well, the value keyed in before the paste.
    zv71::PasteX(core.machine);
    QCOMPARE(core.machine.state.X, -2.5);
    QCOMPARE(core.machine.state.Y, -2.5);
}

void ClipboardTextTest::pasteOfClipboardTexts_data() {
    QTest::addColumn<std::optional<std::string>>("clipboard");  // nullopt: a picture
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    // A row value must have the column's exact type; a bare std::nullopt would count as
    // std::nullopt_t.
    const std::optional<std::string> none;
    QTest::newRow("spaces around") << std::optional<std::string>("  12,5  ") << true << 12.5 << QString();
    QTest::newRow("line break") << std::optional<std::string>("12,5\n") << false << 0.0
                                << u"'12,5\n' is not a valid floating point value."_s;
    QTest::newRow("no text") << none << false << 0.0 << QString();
}

void ClipboardTextTest::pasteOfClipboardTexts() {
    QFETCH(std::optional<std::string>, clipboard);
    QFETCH(bool, enabled);
    QFETCH(double, value);
    QFETCH(QString, error);
    if (clipboard) {
        WriteClipboardText(*clipboard);
    } else {
        auto* picture = new QMimeData;
        picture->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
        PutMime(picture);
    }
    zv71::MemoryMachine core;
    core.machine.separator = ",";
    // Stays false when PreparePaste throws. The line break row expects that together with a
    // message, the row without text a plain false and no message.
    bool got = false;
    QString refusal;
    try {
        got = zv71::PreparePaste(core.machine, ReadClipboardText());
    } catch (const zv71::ConvertError& e) {
        refusal = QString::fromStdString(zv71::ErrorBoxText(e));
    }
    QCOMPARE(got, enabled);
    QCOMPARE(core.machine.state.PasteValue, value);
    QCOMPARE(refusal, error);
}

QTEST_MAIN(ClipboardTextTest)
#include "tst_clipboard_text.moc"
