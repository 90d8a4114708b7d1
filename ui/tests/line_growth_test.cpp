// A number typed digit by digit into the X line: each digit costs the
// window the same work however long the line already is, counted (the
// characters measured, the characters a paint lays out, the times the
// line's text moves to a new buffer), never timed; and what the line shows
// is what fitting and drawing the whole text shows.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cmath>
#include <functional>

#include "line_label.h"
#include "window_fixture.h"

namespace {

// The font for the whole text, measured whole at each size.
QFont WholeTextFont(const QFont& own, const QString& text, int width) {
    const int natural = QFontMetrics(own).horizontalAdvance(text);
    if (natural <= width) return own;
    QFont condensed = own;
    for (int stretch = std::max(1, 100 * width / natural); stretch >= 1; --stretch) {
        condensed.setStretch(stretch);
        if (stretch == 1 || QFontMetrics(condensed).horizontalAdvance(text) <= width) break;
    }
    return condensed;
}

// What is typed: the start once, then the cycle of digits over and over.
struct Typing {
    const char* name;
    const char* start;
    const char* cycle;
};

constexpr Typing kTypings[] = {
    {"zeros", "", "0"},
    {"a fraction", "1.", "7"},
    {"every digit", "", "1234567890"},
    {"a negative fraction, comma", "-3,", "1148359"},
};

QString Typed(const Typing& typing, qsizetype length) {
    QString text = QString::fromUtf8(typing.start);
    const QString cycle = QString::fromUtf8(typing.cycle);
    const qsizetype start = text.size();
    while (text.size() < length) text += cycle.at((text.size() - start) % cycle.size());
    return text;
}

// Counts the characters measured.
TextWidth Counting(qsizetype& measured) {
    return [&measured, plain = FontMetricsWidth()](const QFont& font, QStringView text) {
        measured += text.size();
        return plain(font, text);
    };
}

}  // namespace

class LineGrowthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    // Each character added is measured alone; the font is still the one the
    // whole text takes, through the condensed sizes to the narrowest.
    void AGrowingTextHasTheFontOfTheWholeText_data() {
        QTest::addColumn<QString>("whole");
        for (const Typing& typing : kTypings) QTest::newRow(typing.name) << Typed(typing, 1100);
    }
    void AGrowingTextHasTheFontOfTheWholeText() {
        QFETCH(QString, whole);
        LineLabel* x = XLine();
        const QFont own = x->font();
        x->SetText(whole.left(1));
        for (qsizetype length = 2; length <= whole.size(); ++length) {
            x->Append(QStringView(whole).sliced(length - 1, 1));
            if (length > 120 && length % 7 != 0) continue;
            const QFont expected = WholeTextFont(own, whole.left(length), x->contentsRect().width());
            QVERIFY2(x->font() == expected, qPrintable(QStringLiteral("at %1 characters: stretch %2, not %3")
                                                           .arg(length)
                                                           .arg(x->font().stretch())
                                                           .arg(expected.stretch())));
        }
        QCOMPARE(x->font().stretch(), 1);
    }

    // Drawing only the end of a line that overflows puts every glyph where
    // the whole text does.
    void ALongLineShowsWhatTheWholeTextShows_data() {
        QTest::addColumn<QString>("text");
        for (const Typing& typing : kTypings) {
            for (const qsizetype length : {300, 351, 352, 360, 400, 433, 434, 500, 909, 910, 1000, 3000, 20000}) {
                const QString text = Typed(typing, length);
                const QByteArray name = QByteArray(typing.name) + ", " + QByteArray::number(length);
                QTest::newRow(name.constData()) << text;
                QTest::newRow((name + " and an exponent").constData()) << text + QStringLiteral(" E-05");
            }
        }
    }
    void ALongLineShowsWhatTheWholeTextShows() {
        QFETCH(QString, text);
        LineLabel* x = XLine();
        const QFont own = x->font();
        x->SetText(text);
        QLabel whole;
        whole.setTextFormat(Qt::PlainText);
        whole.setAlignment(x->alignment());
        whole.setPalette(x->palette());
        whole.setAutoFillBackground(true);
        whole.setFont(WholeTextFont(own, text, x->contentsRect().width()));
        whole.setFixedSize(x->size());
        whole.setText(text);
        QCOMPARE(x->font(), whole.font());
        const QImage shown = x->grab().toImage();
        QVERIFY(x->PaintedLength() < 1000);
        QCOMPARE(shown, whole.grab().toImage());
    }

    // Cx after a long number: the line's own font and the whole "0" again.
    void AShortTextAfterALongOneIsDrawnWhole() {
        LineLabel* x = XLine();
        const QFont own = x->font();
        for (int i = 0; i < 1200; ++i) ui_.window->AppendLineText(zv71::DisplayLine::LineX, "7");
        QCOMPARE(x->font().stretch(), 1);
        QVERIFY(ui_.Press("BitBtn1"));
        QCOMPARE(x->text(), QStringLiteral("0"));
        QCOMPARE(x->font(), own);
        x->repaint();
        QCOMPARE(x->PaintedLength(), 1);
    }

    // 1000, 10 000 and 100 000 digits appended to the line: the characters
    // measured per digit, the characters a paint lays out and the moves of
    // the text do not grow with the line.
    void EachDigitOnTheLineCostsTheSame() {
        LineLabel* x = XLine();
        qsizetype measured = 0;
        x->SetMeasure(Counting(measured));
        std::vector<double> perDigit;
        std::vector<qsizetype> painted;
        for (const qsizetype digits : {1000, 10000, 100000}) {
            ui_.window->SetLineText(zv71::DisplayLine::LineX, "0");
            measured = 0;
            int moves = 0;
            const QChar* buffer = nullptr;
            for (qsizetype i = 1; i < digits; ++i) {
                ui_.window->AppendLineText(zv71::DisplayLine::LineX, "7");
                const QChar* now = x->text().constData();
                moves += now != buffer;
                buffer = now;
            }
            QCOMPARE(x->text().size(), digits);
            x->repaint();
            perDigit.push_back(double(measured) / double(digits));
            painted.push_back(x->PaintedLength());
            // A buffer that grows by doubling moves about log2 of the length times.
            QVERIFY2(moves <= 2 * std::log2(double(digits)) + 8, qPrintable(QString::number(moves)));
        }
        QVERIFY2(perDigit[1] <= perDigit[0] && perDigit[2] <= perDigit[1],
                 qPrintable(QStringLiteral("%1 %2 %3").arg(perDigit[0]).arg(perDigit[1]).arg(perDigit[2])));
        QCOMPARE(painted[2], painted[0]);
    }

    // The same through the keys: the handler, the core, the screen reader's
    // path; each digit keeps no copy of the line that the next must make.
    void EachDigitKeyCostsTheSame() {
        LineLabel* x = XLine();
        qsizetype measured = 0;
        x->SetMeasure(Counting(measured));
        auto* seven = ui_.Find<QAbstractButton>("Button7");
        std::vector<double> perDigit;
        for (const qsizetype digits : {1000, 10000, 100000}) {
            // A fraction, which never overflows.
            QVERIFY(ui_.Press("BitBtn1 Button1 Button11"));
            measured = 0;
            int moves = 0;
            const QChar* buffer = nullptr;
            for (qsizetype i = 0; i < digits; ++i) {
                seven->click();
                const QChar* now = x->text().constData();
                moves += now != buffer;
                buffer = now;
            }
            QCOMPARE(x->text().size(), digits + 2);
            perDigit.push_back(double(measured) / double(digits));
            QVERIFY2(moves <= 2 * std::log2(double(digits)) + 8, qPrintable(QString::number(moves)));
        }
        QVERIFY2(perDigit[1] <= perDigit[0] && perDigit[2] <= perDigit[1],
                 qPrintable(QStringLiteral("%1 %2 %3").arg(perDigit[0]).arg(perDigit[1]).arg(perDigit[2])));
    }

private:
    // A label without a meta-object of its own, found as a label.
    LineLabel* XLine() const { return dynamic_cast<LineLabel*>(ui_.Find<QLabel>("Label37")); }

    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(LineGrowthTest)
#include "line_growth_test.moc"
