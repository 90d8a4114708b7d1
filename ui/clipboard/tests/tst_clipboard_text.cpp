// Plain text to and from the clipboard, and through it into the core's paste.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <optional>
#include <string>

#include "clipboard_text.h"
#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/keys.h"
#include "zv71/memory_surfaces.h"

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(std::string)

namespace {

// The clipboard takes ownership of data, so the tests neither delete it nor use it after this
// call.
void PutMime(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard); }

}  // namespace

// The tests fill the program's own clipboard and read it back in the same process, so no second
// program is needed. A slot ending in _data supplies the rows for the slot it is named after.
class ClipboardTextTest : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void noText();
    void emptyTextIsAText_data();
    void emptyTextIsAText();
    void endsAtTheFirstZero();
    void textOfferedAsUtf8IsReadAsItsBytes();
    void copyThenPasteThroughTheClipboard();
    void pasteOfClipboardTexts_data();
    void pasteOfClipboardTexts();
};

void ClipboardTextTest::roundTrip_data() {
    QTest::addColumn<std::string>("text");
    QTest::newRow("number") << std::string("12,5");
    QTest::newRow("empty") << std::string();
    QTest::newRow("error word") << std::string("ЕГГОГ");
    // Covers UTF-8 characters of one to four bytes; the emoji is also a surrogate pair in UTF-16,
    // so a conversion that splits pairs would show here.
    QTest::newRow("mixed scripts") << std::string("Ω 日本 😀 \xd7\xa9");
    QTest::newRow("spaces and line break") << std::string("  1,5E-7 \n");
}

void ClipboardTextTest::roundTrip() {
    QFETCH(std::string, text);
    WriteClipboardText(text);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(u"text/plain"_s));
    QCOMPARE(data->text(), QString::fromStdString(text));
    // The empty row must come back as an empty string: nullopt would not compare equal.
    QCOMPARE(ReadClipboardText(), std::optional<std::string>(text));
}

void ClipboardTextTest::noText() {
    QGuiApplication::clipboard()->clear();
    QCOMPARE(ReadClipboardText(), std::nullopt);

    auto* picture = new QMimeData;
    picture->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
    PutMime(picture);
    QCOMPARE(ReadClipboardText(), std::nullopt);

    // The file's name reads as a number, yet a list of files must not pass for text.
    auto* files = new QMimeData;
    files->setUrls({QUrl(u"file:///tmp/12.5"_s)});
    PutMime(files);
    QCOMPARE(ReadClipboardText(), std::nullopt);

    // What Qt makes of an owner that lists text and then hands over nothing.
    auto* nothing = new QMimeData;
    nothing->setData(u"text/plain"_s, QByteArray());
    PutMime(nothing);
    // Shows that text is still listed, so the nullopt below comes from the null array and not from
    // a missing format.
    QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(u"text/plain"_s));
    QCOMPARE(ReadClipboardText(), std::nullopt);
}

void ClipboardTextTest::emptyTextIsAText_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    for (const QString& format : {u"text/plain"_s, u"text/plain;charset=utf-8"_s}) {
        // QByteArray("") is empty but not null, and ReadClipboardText tells the two apart. The
        // next row builds its zero byte by count, since a literal would end at it; the cut then
        // falls at offset 0 and leaves an empty text.
        QTest::addRow("%s, empty", qPrintable(format)) << format << QByteArray("");
        QTest::addRow("%s, zero byte first", qPrintable(format)) << format << QByteArray(1, '\0') + "12";
    }
}

// Handed over, yet empty, or empty up to its first zero: a text, unlike one
// that was never handed over.
void ClipboardTextTest::emptyTextIsAText() {
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    auto* data = new QMimeData;
    data->setData(format, bytes);
    PutMime(data);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>(""));
}

void ClipboardTextTest::endsAtTheFirstZero() {
    auto* data = new QMimeData;
    // With setText alone there is no UTF-8 format, so this takes the QString path: eight
    // characters go in, and the cut after conversion leaves four.
    data->setText(u"12,5"_s + QChar(u'\0') + u"abc"_s);
    PutMime(data);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("12,5"));
}

void ClipboardTextTest::textOfferedAsUtf8IsReadAsItsBytes() {
    auto* data = new QMimeData;
    // The length is given because the array would otherwise end at the zero byte and the cut would
    // go untested.
    data->setData(u"text/plain;charset=utf-8"_s, QByteArray("12,5\0x", 6));
    PutMime(data);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("12,5"));

    // Bytes that are not UTF-8 reach the conversion, and its message, as they are.
    auto* broken = new QMimeData;
    // The byte ff never occurs in valid UTF-8. The plain text differs on purpose, so the result
    // shows which of the two formats was read.
    broken->setData(u"text/plain;charset=utf-8"_s, QByteArray("1\xff"));
    broken->setText(u"1?"_s);
    PutMime(broken);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("1\xff"));

    // Offered by name but empty: the plain text is asked for after all.
    auto* empty = new QMimeData;
    empty->setData(u"text/plain;charset=utf-8"_s, QByteArray());
    empty->setText(u"7"_s);
    PutMime(empty);
    QCOMPARE(ReadClipboardText(), std::optional<std::string>("7"));
}

void ClipboardTextTest::copyThenPasteThroughTheClipboard() {
    zv71::MemoryMachine core;
    // Set explicitly, as both the copied text and the parsing below rely on a comma.
    core.machine.separator = ",";
    for (const char* token : {"2", ",", "5", "/-/"}) zv71::FindKey(token)->press(core.machine);
    WriteClipboardText(zv71::CopyText(core.machine));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"-2,5"_s);
    QCOMPARE(zv71::PreparePaste(core.machine, ReadClipboardText()), zv71::PasteCheck::Number);
    zv71::PasteX(core.machine);
    QCOMPARE(core.machine.state.X, -2.5);
    // Y is expected to hold the value X had before the paste.
    QCOMPARE(core.machine.state.Y, -2.5);
}

void ClipboardTextTest::pasteOfClipboardTexts_data() {
    // Two rows hold nullopt, and the test tells them apart by row name: "no text" puts a picture
    // on the clipboard, the other a null text/plain array.
    QTest::addColumn<std::optional<std::string>>("clipboard");  // nullopt: a picture
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("value");  // 7: the former value kept
    QTest::addColumn<QString>("error");
    const std::optional<std::string> none;
    QTest::newRow("spaces around") << std::optional<std::string>("  12,5  ") << true << 12.5 << QString();
    // Blanks around a number are accepted, but a line break is refused, and the message quotes the
    // text with the break in it.
    QTest::newRow("line break") << std::optional<std::string>("12,5\n") << false << 7.0
                                << u"'12,5\n' is not a valid floating point value."_s;
    QTest::newRow("empty") << std::optional<std::string>("") << false << 7.0
                           << u"'' is not a valid floating point value."_s;
    // The reader cuts this to an empty text before the core sees it, so the message quotes
    // nothing, although a number follows the zero.
    QTest::newRow("zero byte first") << std::optional<std::string>(std::string(1, '\0') + "12,5") << false << 7.0
                                     << u"'' is not a valid floating point value."_s;
    QTest::newRow("no text") << none << false << 7.0 << QString();
    QTest::newRow("text offered, nothing handed over") << std::optional<std::string>() << false << 7.0 << QString();
}

void ClipboardTextTest::pasteOfClipboardTexts() {
    QFETCH(std::optional<std::string>, clipboard);
    QFETCH(bool, enabled);
    QFETCH(double, value);
    QFETCH(QString, error);
    zv71::MemoryMachine core;
    core.machine.separator = ",";
    // Leaves 7 in PasteValue first, so that a refused paste can be seen to keep the former value
    // instead of a default.
    QCOMPARE(zv71::PreparePaste(core.machine, "7"), zv71::PasteCheck::Number);
    if (clipboard) {
        WriteClipboardText(*clipboard);
    } else if (QByteArrayView(QTest::currentDataTag()) == "no text") {
        auto* picture = new QMimeData;
        picture->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
        PutMime(picture);
    } else {
        auto* nothing = new QMimeData;
        nothing->setData(u"text/plain"_s, QByteArray());
        PutMime(nothing);
    }
    const std::optional<std::string> text = ReadClipboardText();
    const zv71::PasteCheck check = zv71::PreparePaste(core.machine, text);
    // A message is made only when there was a text and it was no number; with no text at all the
    // paste is refused without one. It is built from the text as read, after the cut at a zero.
    const QString refusal = check == zv71::PasteCheck::NotNumber && text
                                ? QString::fromStdString(zv71::ConvertErrorBoxText(*text))
                                : QString();
    QCOMPARE(check == zv71::PasteCheck::Number, enabled);
    QCOMPARE(core.machine.state.PasteValue, value);
    QCOMPARE(refusal, error);
}

// Creates the application object that the clipboard needs before any slot runs.
QTEST_MAIN(ClipboardTextTest)
#include "tst_clipboard_text.moc"
