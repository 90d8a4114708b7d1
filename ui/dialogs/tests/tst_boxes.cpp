// The error box and the register box: caption, text, plain text, one OK, and
// any text at all opening a box that fits the screen.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <string>

#include "box_text.h"
#include "error_box.h"
#include "message_box.h"
#include "modal_box.h"
#include "register_box.h"
#include "zv71/faults.h"

using namespace Qt::StringLiterals;

namespace {

// These 38 characters lie well within the last 150 that BoxText keeps, so the tests can expect
// them whole at the end of any shortened message.
const QString kTail = u"' is not a valid floating point value."_s;

QString Refusal(const QString& text) { return u"'"_s + text + kTail; }

// The text as it reads, without the invisible break points.
QString Visible(QString text) { return text.remove(QChar(u'\u200B')); }

// A quoting box's text without the marks that set the quote apart.
QString WithoutIsolates(QString text) {
    // By the time this runs BoxText has turned such characters of the quote itself into marks like
    // "<U+2069>", so only those that QuotingBoxText added go.
    return text.remove(QChar(u'\u2068')).remove(QChar(u'\u2069')).remove(QChar(u'\u200E'));
}

// Looks for what Sanitized should have replaced. U+200B is let through because WithBreakPoints
// puts it in, and the two joiners because Sanitized leaves them.
bool HasControls(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7F && u < 0xA0)) return true;
        if (c.category() == QChar::Other_Format && u != u'\u200B' && u != u'\u200C' && u != u'\u200D') return true;
    }
    return false;
}

// Steps over both halves of a pair at once, so a surrogate met by itself has no partner. A cut
// through a pair in Windowed or Capped would show up here.
bool SurrogatesPaired(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        else if (text[i].isSurrogate()) return false;
    }
    return true;
}

}  // namespace

// Qt Test runs each private slot as a test, and takes the rows for it from the slot of the same
// name that ends in _data.
class BoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every row. It undoes the display name that
    // captionFollowsTheApplicationTitle sets, since other tests expect the caption to be the
    // application's name.
    void init() { QGuiApplication::setApplicationDisplayName(QString()); }

    void errorBoxShowsOrdinaryTextsWhole_data();
    void errorBoxShowsOrdinaryTextsWhole();
    void errorBoxTakesAnyText_data();
    void errorBoxTakesAnyText();
    void errorBoxSetsTheQuoteApart_data();
    void errorBoxSetsTheQuoteApart();
    void hugeTextIsDecodedOnlyAtItsEnds_data();
    void hugeTextIsDecodedOnlyAtItsEnds();
    void captionFollowsTheApplicationTitle();
    void registerBoxShowsTheListing();

    void boxTextKeepsShortTexts_data();
    void boxTextKeepsShortTexts();
    void boxTextShortens_data();
    void boxTextShortens();
    void boxTextBreaksLongRuns_data();
    void boxTextBreaksLongRuns();
};

// Each message stays within the limits on lines and characters, so nothing may be cut. The
// longest, "long line", has 27 * 11 characters and the 39 of the sentence, 336 of the 560 allowed.
void BoxesTest::errorBoxShowsOrdinaryTextsWhole_data() {
    QTest::addColumn<QString>("message");
    QTest::newRow("word") << Refusal(u"abc"_s);
    QTest::newRow("line break") << Refusal(u"12,5\n"_s);
    QTest::newRow("tab") << Refusal(u"\t12,5"_s);
    QTest::newRow("empty") << Refusal(QString());
    QTest::newRow("markup") << Refusal(u"<b>1</b>&amp;<img src=x>"_s);
    QTest::newRow("mixed scripts") << Refusal(u"Ωμέγα שלום مرحبا 漢字 😀 é"_s);
    QTest::newRow("long line") << Refusal(u"1234567,89 "_s.repeated(27));
    QTest::newRow("long word") << Refusal(QString(100, u'7'));
    QTest::newRow("long number") << Refusal(u"-1,7976931348623157E308"_s);
    QTest::newRow("fault") << u"Floating point overflow."_s;
}

void BoxesTest::errorBoxShowsOrdinaryTextsWhole() {
    QFETCH(QString, message);
    const SeenBox box = RunModalBox([&] { ShowErrorBox(nullptr, message); });
    QVERIFY(box.seen);
    QVERIFY(box.wasModal);
    // Break points may still be there: "long word" makes a run of 102 characters with its quotes,
    // and so gets one after every 20.
    QCOMPARE(Visible(box.text), message);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QVERIFY2(box.available.contains(box.frame), qPrintable(u"%1x%2"_s.arg(box.frame.width()).arg(box.frame.height())));
}

// The rows strain the steps of BoxText one by one: the window of 65,536 units, the line and
// character limits, the marks for controls, the cap on one character and the break points.
void BoxesTest::errorBoxTakesAnyText_data() {
    QTest::addColumn<QString>("clipboard");
    QString lines;
    while (lines.size() < 1'000'000) lines += u"1234567,89\n"_s;
    QTest::newRow("a megabyte of lines") << lines;
    QTest::newRow("a megabyte of line breaks") << QString(1'000'000, u'\n');
    QTest::newRow("a megabyte of CR LF") << u"\r\n"_s.repeated(500'000);
    QTest::newRow("100000 digits in one line") << QString(100'000, u'9');
    QTest::newRow("100000 wide characters") << QString(100'000, QChar(u'\u6F22'));
    QTest::newRow("words in one line") << u"один два three "_s.repeated(7'000);
    QString controls;
    // 32 characters below U+0020 and 33 from U+007F to U+009F, the zero character, tab and line
    // feed among them.
    for (char16_t c = 0; c < 0xA0; ++c)
        if (c < 0x20 || c >= 0x7F) controls += QChar(c);
    QTest::newRow("control characters") << controls.repeated(4);
    QTest::newRow("bidi overrides") << u"\u202E12,5\u2066abc\u202Bשלום"_s;
    // The literal is in two parts because a hexadecimal escape takes every hex digit that follows:
    // "\x80" and "12" in one piece would be a single escape.
    QTest::newRow("not UTF-8") << QString::fromUtf8(
        "\xff\xfe\xc0\x80\xed\xa0\x80"
        "12");
    QTest::newRow("lone surrogates") << (QString(QChar(u'\xD800')) + u"5"_s + QChar(u'\xDC00'));
    // One character of 20,001 units, of which Capped keeps the letter and 15 marks.
    QTest::newRow("stacked marks") << (u"a"_s + QString(20'000, QChar(u'\u0301')));
    // The opening quote puts the first half of each pair at an odd index. Windowed's cut at 32,768
    // so falls inside a pair and has to step back by one.
    QTest::newRow("emoji") << u"😀"_s.repeated(50'000);
    QTest::newRow("line separators") << u"1\u20282\u2029"_s.repeated(10'000);
}

void BoxesTest::errorBoxTakesAnyText() {
    QFETCH(QString, clipboard);
    const QString message = Refusal(clipboard);
    QElapsedTimer clock;
    clock.start();
    const SeenBox box = RunModalBox([&] { ShowErrorBox(nullptr, message); });
    // The refusal's own box differs only by the isolates around the quote.
    const std::string utf8 = clipboard.toStdString();
    const SeenBox quoting = RunModalBox([&] { ShowConvertErrorBox(nullptr, utf8); });
    // The right side shortens the core's whole message, the left went through DecodedForBox and
    // QuotingBoxText; both must keep the same characters and break points.
    QCOMPARE(WithoutIsolates(quoting.text), BoxText(QString::fromStdString(zv71::ConvertErrorBoxText(utf8))));
    // Only reported, never checked: the time covers both boxes and depends on the machine.
    qInfo("opened and closed in %lld ms", static_cast<long long>(clock.elapsed()));
    QVERIFY(box.seen);
    QCOMPARE(box.format, Qt::PlainText);
    QVERIFY(!HasControls(box.text));
    QVERIFY(SurrogatesPaired(box.text));
    QVERIFY2(
        box.available.contains(box.frame),
        qPrintable(
            u"%1x%2 at %3,%4"_s.arg(box.frame.width()).arg(box.frame.height()).arg(box.frame.x()).arg(box.frame.y())));
    QVERIFY(box.labelSize.height() >= box.labelHint.height());  // nothing cut off below
    // At most 560 characters of up to 16 units stay, which makes 8,960 and a few break points, far
    // below the 32,000 allowed here.
    QVERIFY(box.text.size() < 2'000 * kBoxTextLimits.maxCharUnits);
    QVERIFY(Visible(box.text).endsWith(kTail));  // what went wrong is still said
}

// Format and control characters of the quote must come out as visible marks, while letters of
// either direction and the joiners stay as they are.
void BoxesTest::errorBoxSetsTheQuoteApart_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("quoted");  // what the box shows between the isolates, less break points
    QTest::newRow("plain") << u"abc"_s << u"abc"_s;
    QTest::newRow("right-to-left override") << u"\u202E12,5"_s << u"<U+202E>12,5"_s;
    QTest::newRow("right-to-left letters first") << u"שלום 12"_s << u"שלום 12"_s;
    QTest::newRow("right-to-left mark") << u"\u200F1"_s << u"<U+200F>1"_s;
    QTest::newRow("arabic letter mark") << u"\u061C1"_s << u"<U+061C>1"_s;
    QTest::newRow("an isolate of its own") << u"\u2067abc"_s << u"<U+2067>abc"_s;
    // Left as it is, the U+2069 would close the isolate around the quote early, and the rest would
    // be laid out with the sentence.
    QTest::newRow("a pop that would end ours") << u"a\u2069b\u202C"_s << u"a<U+2069>b<U+202C>"_s;
    // The quote's own U+200B has to become a mark; were it left, Visible would remove it and the
    // comparison would fail.
    QTest::newRow("hidden format characters")
        << u"1\u200B\u2060\uFEFF\u00AD"_s << u"1<U+200B><U+2060><U+FEFF><U+00AD>"_s;
    // Beyond U+FFFF, so it takes the branch of Sanitized for surrogate pairs, and its mark has
    // five digits.
    QTest::newRow("tags") << u"1\U000E0041"_s << u"1<U+E0041>"_s;
    QTest::newRow("controls") << u"\x01\x1b[31m\u0085"_s << u"<U+0001><U+001B>[31m<U+0085>"_s;
    QTest::newRow("joiners stay") << u"👨\u200D👩 \u0645\u200C\u0645"_s << u"👨\u200D👩 \u0645\u200C\u0645"_s;
}

void BoxesTest::errorBoxSetsTheQuoteApart() {
    QFETCH(QString, clipboard);
    QFETCH(QString, quoted);
    const std::string utf8 = clipboard.toStdString();
    const SeenBox box = RunModalBox([&] { ShowConvertErrorBox(nullptr, utf8); });
    QVERIFY(box.seen);
    QCOMPARE(box.format, Qt::PlainText);
    // The quotation marks belong to the sentence and stand outside the isolate; only the
    // clipboard's text is inside.
    QCOMPARE(Visible(box.text), u"\u200E'\u2068"_s + quoted + u"\u2069"_s + kTail);
    // The sentence reads left to right, as the label lays it out.
    QTextDocument document(box.text);
    // The left-to-right mark is the first strong character, so both checks hold even for the row
    // whose quote begins with Hebrew letters.
    QCOMPARE(document.firstBlock().textDirection(), Qt::LeftToRight);
    QVERIFY(!box.text.isRightToLeft());
}

// But for the last row the texts take more than 1,048,576 bytes of UTF-8, so DecodedForBox keeps
// only 131,072 bytes or so at each end.
void BoxesTest::hugeTextIsDecodedOnlyAtItsEnds_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("one long line") << QString(3'000'000, u'a');
    QTest::newRow("many lines") << u"1 2\n"_s.repeated(700'000);
    QTest::newRow("three-byte characters") << u"\u0416\u20ac"_s.repeated(500'000);
    // Four bytes each, and one more at the end: the head's cut at byte 131,072 falls between two
    // characters, the tail's at 1,468,929 one byte into a character, so it moves on by three.
    QTest::newRow("pairs around the cuts") << u"\U0001F600"_s.repeated(400'000) + u"x"_s;
    // The other way round: with the extra byte in front the tail's cut falls between characters,
    // and the head's goes back by three to 131,069.
    QTest::newRow("pairs, odd") << u"x"_s + u"\U0001F600"_s.repeated(400'000);
    QTest::newRow("marks") << u"e\u0301\u0301"_s.repeated(500'000);
    // Characters of 200 UTF-16 units, each kept at 16: fewer than BoxText
    // keeps of a text, so that where its window ends shows.
    QTest::newRow("long characters of three-byte marks") << (u"a"_s + QString(199, QChar(u'\u20D0'))).repeated(3'000);
    // Exactly the bound in DecodedForBox, 8 * 131,072 bytes, which still counts as short.
    QTest::newRow("just short enough to decode whole") << QString(1 << 20, u'b');
}

void BoxesTest::hugeTextIsDecodedOnlyAtItsEnds() {
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    QVERIFY(DecodedForBox(utf8).size() <= 1 << 20);
    // Shortening the ends must give what shortening the whole text gives. The sentence is put
    // around both, since its opening quote shifts by one where the window is cut.
    QCOMPARE(BoxText(Refusal(DecodedForBox(utf8))), BoxText(Refusal(text)));
    QCOMPARE(WithoutIsolates(QuotingBoxText(u"'"_s, utf8, kTail)), BoxText(Refusal(text)));
}

void BoxesTest::captionFollowsTheApplicationTitle() {
    QVERIFY(!QCoreApplication::applicationName().isEmpty());  // the program file's name
    QCOMPARE(ApplicationTitle(), QCoreApplication::applicationName());
    QGuiApplication::setApplicationDisplayName(u"Калькулятор"_s);
    QCOMPARE(ApplicationTitle(), u"Калькулятор"_s);
    // Both boxes ask for the title each time they open, so a name set while the program runs shows
    // in the next one.
    const SeenBox error = RunModalBox([] { ShowErrorBox(nullptr, u"Floating point overflow."_s); });
    QCOMPARE(error.title, u"Калькулятор"_s);
    const SeenBox listing = RunModalBox([] { ShowRegisterBox(nullptr, u"0: 0"_s); });
    QCOMPARE(listing.title, u"Калькулятор"_s);
}

void BoxesTest::registerBoxShowsTheListing() {
    // With 19 lines the listing is past the 12 that BoxText would allow, so the exact comparison
    // below also shows that it is not shortened. The tags in it must stay as typed.
    const QString listing =
        u"0: 1,5\n1: -2\n2: 3E20\n3: 0\n4: 0\n5: 0\n6: 0\n7: 0\n8: 0\n9: 0\n"
        u"a: <b>0</b>\nb: 0\nc: 0\nd: 0\n\nR: 0\nL: 0\nC: 0\nf : 0"_s;
    // A real parent, unlike in the error box tests, so that ExecMessageBox also goes through
    // giving the focus back to the window below.
    QWidget owner;
    owner.show();
    const SeenBox box = RunModalBox([&] { ShowRegisterBox(&owner, listing); });
    QVERIFY(box.seen);
    QVERIFY(box.wasModal);
    QCOMPARE(box.text, listing);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QVERIFY(box.available.contains(box.frame));
}

// Texts right at a limit: 12 lines, 560 characters, a run of 20. Blanks in the 560 keep their runs
// short, so that no break point is due.
void BoxesTest::boxTextKeepsShortTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("twelve lines") << u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"_s;
    QTest::newRow("560 characters") << u"abc "_s.repeated(140);
    // 840 units but 560 characters, since a letter and its accent count as one.
    QTest::newRow("560 accented characters") << u"e\u0301 "_s.repeated(280);
    QTest::newRow("560 emoji") << u"😀 "_s.repeated(280);
    QTest::newRow("a run of 20") << QString(20, u'9');
    // One character of 11 units, four pairs and three joiners, so below the 16 that Capped keeps.
    QTest::newRow("a family emoji") << u"👨‍👩‍👧‍👦"_s;
    QTest::newRow("tab and line break") << u"\t1\n2"_s;
}

void BoxesTest::boxTextKeepsShortTexts() {
    QFETCH(QString, text);
    // Compared without Visible, so that a break point where none is due fails too.
    QCOMPARE(BoxText(text), text);
}

void BoxesTest::boxTextShortens_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("thirteen lines") << u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13"_s
                                    << u"1\n2\n3\n4\n5\n6\n7\n8\n…\n11\n12\n13"_s;
    // One character over the limit drops eleven: 400 and 150 stay of 561.
    QTest::newRow("561 characters") << QString(561, u'a') << QString(400, u'a') + u'…' + QString(150, u'a');
    QTest::newRow("head and tail differ") << QString(300, u'h') + QString(300, u'm') + QString(300, u't')
                                          << QString(300, u'h') + QString(100, u'm') + u'…' + QString(150, u't');
    QTest::newRow("clusters stay whole") << u"e\u0301"_s.repeated(561)
                                         << u"e\u0301"_s.repeated(400) + u'…' + u"e\u0301"_s.repeated(150);
    QTest::newRow("surrogate pairs stay whole")
        << u"😀"_s.repeated(561) << u"😀"_s.repeated(400) + u'…' + u"😀"_s.repeated(150);
    QTest::newRow("stacked marks") << u"a"_s + QString(100, QChar(u'\u0301')) + u"b"_s
                                   << u"a"_s + QString(15, QChar(u'\u0301')) + u"b"_s;
    QTest::newRow("controls") << u"\x01\r\x1f \x7f\u0085\u202E\u2069"_s
                              << u"<U+0001><U+000D><U+001F> <U+007F><U+0085><U+202E><U+2069>"_s;
    QTest::newRow("line separators") << u"1\u20282\u20293"_s << u"1\n2\n3"_s;
    // Windowed cuts the middle first, then LimitChars cuts again and takes out the first ellipsis
    // with it. The "1" and its line feed count among the 400, the line feed and the "2" among the
    // 150, which leaves 398 and 148.
    QTest::newRow("huge line, as if read whole")
        << u"1\n"_s + QString(70'000, u'x') + u"\n2"_s
        << u"1\n"_s + QString(398, u'x') + u'…' + QString(148, u'x') + u"\n2"_s;
    QTest::newRow("huge count of lines, as if read whole")
        << u"1\n"_s.repeated(40'000) + u"end"_s << u"1\n"_s.repeated(8) + u"…\n1\n1\nend"_s;
    QTest::newRow("lone surrogates") << QString(QChar(u'\xDC00')) + u"x"_s + QChar(u'\xD800') << u"\uFFFDx\uFFFD"_s;
}

void BoxesTest::boxTextShortens() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Runs such as the 400 letters also get break points; those have a test of their own below.
    QCOMPARE(Visible(BoxText(text)), shown);
}

// A run longer than 20 characters gets a break point after every 20, but none at its end.
void BoxesTest::boxTextBreaksLongRuns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString z = u"\u200B"_s;
    const QString d20(20, u'9');
    QTest::newRow("21 digits") << QString(21, u'9') << d20 + z + u"9"_s;
    QTest::newRow("61 digits") << QString(61, u'9') << d20 + z + d20 + z + d20 + z + u"9"_s;
    // A blank ends the run and counting starts again, so the 20 eights stay unbroken.
    QTest::newRow("each run by itself") << QString(21, u'9') + u" "_s + QString(20, u'8')
                                        << d20 + z + u"9 "_s + QString(20, u'8');
    // The quotes count in the run of 101 characters: 19 nines follow the first quote before the
    // first break, and the last break, after 100, stands before the closing quote.
    QTest::newRow("100 digits in a message")
        << u"'"_s + QString(99, u'9') + u"' is"_s
        << u"'"_s + QString(19, u'9') + z + d20 + z + d20 + z + d20 + z + d20 + z + u"' is"_s;
    // Counted in characters, not units: the breaks come after 20, 40 and 60 letters with their
    // accents, never between the two.
    QTest::newRow("clusters stay whole") << u"e\u0301"_s.repeated(61)
                                         << u"e\u0301"_s.repeated(20) + z + u"e\u0301"_s.repeated(20) + z +
                                                u"e\u0301"_s.repeated(20) + z + u"e\u0301"_s;
}

void BoxesTest::boxTextBreaksLongRuns() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(BoxText(text), shown);
}

// The test class is defined in this source file, so moc's output for it is included below; without
// it Q_OBJECT's functions would have no definition.
QTEST_MAIN(BoxesTest)
#include "tst_boxes.moc"
