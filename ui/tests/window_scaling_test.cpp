// The window on a screen of more than 96 dpi (QT_SCALE_FACTOR, or a screen
// of 192 dpi): the same picture in more device pixels, every logical
// position and size as at 96 dpi. CTest runs it at each scale; the layout
// test runs at the same scales for every position.

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "app_icon.h"
#include "window_fixture.h"
#include "window_pixels.h"

class WindowScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        families_ = ResolveFontFamilies();
        bool ok = false;
        dpr_ = qEnvironmentVariable("ZV71_EXPECTED_DPR").toDouble(&ok);
        QVERIFY2(ok, "ZV71_EXPECTED_DPR names the scale this run is for");
    }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    void TheScaleIsInForce() {
        QCOMPARE(ui_.window->devicePixelRatioF(), dpr_);
        QCOMPARE(ui_.window->screen()->devicePixelRatio(), dpr_);
    }

    void TheClientAreaKeepsItsLogicalSize() {
        QWidget* client = ui_.window->centralWidget();
        QCOMPARE(client->size(), QSize(220, 289));
        QCOMPARE(ui_.window->minimumSize(), ui_.window->maximumSize());
        QCOMPARE(ui_.window->centralWidget()->font().pixelSize(), 11);
    }

    void ThePictureHasTheDevicePixels() {
        const QImage picture = Picture(ui_.window->centralWidget());
        QCOMPARE(picture.devicePixelRatio(), dpr_);
        QCOMPARE(picture.size(), QSize(qRound(220 * dpr_), qRound(289 * dpr_)));
    }

    void IdentityColoursStayInPlace() {
        const QImage picture = Picture(ui_.window->centralWidget());
        for (const IdentityColour& c : kIdentityColours) {
            QVERIFY2(c.filled ? Fills(picture, c.where, c.colour) : ShowsText(picture, c.where, c.colour, c.background),
                     c.what);
        }
    }

    // No face or legend is cut by its box at this scale.
    void EveryTextFitsItsBox() {
        QWidget* client = ui_.window->centralWidget();
        for (QWidget* widget : client->findChildren<QWidget*>()) {
            const bool key = qobject_cast<QPushButton*>(widget);
            auto* label = qobject_cast<QLabel*>(widget);
            if ((!key && !label) || widget->parentWidget()->objectName() == QLatin1StringView("Panel2")) continue;
            const QString text = widget->property("text").toString();
            const int advance = QFontMetrics(widget->font()).horizontalAdvance(text);
            QVERIFY2(advance <= widget->width(), qPrintable(widget->objectName() + u' ' + text));
        }
    }

    // At two and four times 96 dpi the icon is the 32 x 32 picture with
    // every pixel grown into a square block: sharp, not smoothed.
    void TheIconIsSharpAtWholeScales_data() {
        QTest::addColumn<int>("factor");
        QTest::newRow("2x") << 2;
        QTest::newRow("4x") << 4;
    }

    void TheIconIsSharpAtWholeScales() {
        QFETCH(int, factor);
        const QIcon icon = ui_.window->windowIcon();
        const QImage small = icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage large = icon.pixmap(QSize(32, 32), factor).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(small.size(), QSize(32, 32));
        QCOMPARE(large.size(), QSize(32 * factor, 32 * factor));
        for (int y = 0; y < large.height(); ++y) {
            for (int x = 0; x < large.width(); ++x) {
                if (large.pixel(x, y) != small.pixel(x / factor, y / factor))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
        QCOMPARE(AppIcon().availableSizes().contains(QSize(32 * factor, 32 * factor)), true);
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
    qreal dpr_ = 1;
};

QTEST_MAIN(WindowScalingTest)
#include "window_scaling_test.moc"
