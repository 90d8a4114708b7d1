// Every display line shows the whole of its text, read from the pixels: the
// widest texts NumberText makes on the X and Y lines, at whatever scale CTest
// runs this at; and a text that fits looks exactly as in the line's own font.

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "window_fixture.h"

namespace {

struct Line {
    const char* label;
    zv71::DisplayLine line;
    int shownRows;  // the rows of the label that no later line covers
};

const Line kX{"Label37", zv71::DisplayLine::LineX, 25};
const Line kY{"Label36", zv71::DisplayLine::LineY, 24};

// The label's rows that show, as the display panel draws them.
QImage Shown(QLabel* label, int rows) {
    QWidget* panel = label->parentWidget();
    const QImage picture = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = picture.devicePixelRatio();
    const QRect logical(label->pos(), QSize(label->width(), rows));
    return picture.copy(QRect(logical.topLeft() * dpr, logical.size() * dpr));
}

// The text drawn as the label draws it, in this font, right-aligned to the
// same right edge, on a canvas that reaches `spare` pixels further left, so
// that nothing of it is cut.
QImage Unclipped(QLabel* label, const QFont& font, const QString& text, int rows, int spare, qreal dpr) {
    QImage canvas(QSize(spare + label->width(), rows) * dpr, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(QRect(spare, 0, label->width(), label->height()), int(label->alignment()) | Qt::TextDontClip,
                     text);
    return canvas;
}

// The line's font as the layout gives it.
QFont OwnFont(const char* label) {
    for (const Component& c : Components())
        if (qstrcmp(c.name, label) == 0) return MakeFont(ResolveFontFamilies(), c.font);
    return {};
}

bool AllBlack(const QImage& image, QRect device) {
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0)) return false;
    return true;
}

}  // namespace

class DisplayFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    void EveryTextShowsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onX");
        QTest::addColumn<bool>("fits");
        bool fits = false;
        const auto row = [&fits](const char* name, const char* text) {
            QTest::newRow((QByteArray(name) + " on X").constData()) << QString::fromUtf8(text) << true << fits;
            QTest::newRow((QByteArray(name) + " on Y").constData()) << QString::fromUtf8(text) << false << fits;
        };
        // The widest NumberText gives: a sign, 15 digits, a separator and a
        // negative exponent of three digits.
        row("widest, comma", "-1,23456789012345E-100");
        row("widest, point", "-1.23456789012345E-100");
        row("widest of wide digits", "-8,88888888888888E-308");
        row("largest double, negative", "-1,79769313486232E308");
        row("a third, negative, tiny", "-3,33333333333333E-100");
        row("fixed form with three zeros", "-0,000123456789012345");
        row("a sign and two digits fewer", "1,2345678901234E-99");
        // Texts that fit, which must keep the line's own font.
        fits = true;
        row("a digit", "0");
        row("15 digits, negative", "-123456789012345");
        row("the widest that fits", "-0,123456789012345");
        row("an error word", "ЕГГОГ");
    }
    void EveryTextShowsWhole() {
        QFETCH(QString, text);
        QFETCH(bool, onX);
        QFETCH(bool, fits);
        const Line& line = onX ? kX : kY;
        auto* label = ui_.Find<QLabel>(line.label);
        const QFont own = OwnFont(line.label);
        ui_.window->SetLineText(line.line, text.toStdString());
        QCoreApplication::processEvents();
        const QImage shown = Shown(label, line.shownRows);
        const qreal dpr = shown.devicePixelRatio();

        const int spare = 200;
        const QImage whole = Unclipped(label, label->font(), text, line.shownRows, spare, dpr);
        // Nothing of the text lies beyond the line's left edge ...
        QVERIFY2(AllBlack(whole, QRect(0, 0, int(spare * dpr), whole.height())), "the text is wider than the line");
        // ... and the line shows that drawing, all of it.
        const QImage inLine = whole.copy(QRect(QPoint(int(spare * dpr), 0), shown.size()));
        QCOMPARE(shown, inLine);

        QCOMPARE(QFontMetrics(own).horizontalAdvance(text) <= label->width(), fits);
        if (fits) {
            // The line's own font, pixel for pixel.
            QCOMPARE(shown, Unclipped(label, own, text, line.shownRows, 0, dpr));
        } else {
            // Only narrower: the same face and size, all its height.
            QCOMPARE(label->font().family(), own.family());
            QCOMPARE(label->font().pixelSize(), own.pixelSize());
            QVERIFY(QFontMetrics(label->font()).horizontalAdvance(text) > label->width() * 9 / 10);
        }
    }

    // The road the fault was found on: the front of "−3." was cut off.
    void ANegativeTinyQuotientShowsItsSign() {
        QVERIFY(
            ui_.Press("Button1 Button16 Button3 Button17 Button12 Button16 Button1 Button13 Button9 Button9 "
                      "Button17"));
        auto* label = ui_.Find<QLabel>(kX.label);
        QCOMPARE(label->text().left(3), QStringLiteral("-3") + label->text().at(2));
        QVERIFY(label->text().endsWith(QStringLiteral("E-100")));
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
        // A later text that fits takes the line's own font back.
        QVERIFY(ui_.Press("BitBtn1"));
        QCOMPARE(label->font(), OwnFont(kX.label));
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(DisplayFitTest)
#include "display_fit_test.moc"
