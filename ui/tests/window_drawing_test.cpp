// What the window leaves out of a start or a click must not change a pixel:
// legends left unpainted under the keys, faces drawn without the shaper,
// display lines repainted only where they show, and the menu bar's overflow
// icons read only when drawn.

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <memory>

#include "deferred_icons.h"
#include "window_fixture.h"

namespace {

QImage Grab(QWidget* window) {
    QCoreApplication::processEvents();
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage Face(const QString& text, const QFont& font, QSize size) {
    QImage image(size * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

}  // namespace

class WindowDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    // Each state shows other digits; the legends and keys stay the same.
    void LegendsUnderTheKeysLookTheSame_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("start") << QString();
        QTest::newRow("a number") << QStringLiteral("Button1 Button2 Button11 Button5");
        QTest::newRow("F pending") << QStringLiteral("Button7 Button16 Button26");
    }
    void LegendsUnderTheKeysLookTheSame() {
        QFETCH(QString, keys);
        QVERIFY(ui_.Press(keys.toUtf8().constData()));
        QVERIFY(!ui_.Find<QLabel>("Label21")->mask().isEmpty());  // "sin", above 7
        const QImage masked = Grab(ui_.window.get());
        for (QLabel* label : ui_.window->findChildren<QLabel*>()) label->clearMask();
        QCOMPARE(Grab(ui_.window.get()), masked);
    }

    // A masked legend keeps all of its ink, whatever the key's shape.
    void LegendsKeepTheirInk() {
        for (QLabel* label : ui_.window->findChildren<QLabel*>()) {
            if (label->mask().isEmpty()) continue;
            const QFontMetrics metrics(label->font());
            const QRect box = metrics.boundingRect(label->contentsRect(), int(label->alignment()), label->text());
            const QRect ink =
                metrics.tightBoundingRect(label->text()).translated(box.left(), box.top() + metrics.ascent());
            // Beyond its own rectangle the legend is cut off, mask or not.
            QVERIFY2((QRegion(ink).intersected(label->rect()) - label->mask()).isEmpty(),
                     qPrintable(label->objectName()));
        }
    }

    // What the screen holds after each click, each display line repainted
    // only where it shows, is what a fresh drawing of the window shows; also
    // after the focus was moved with Tab, when the style draws it.
    void TheScreenShowsAFreshDrawingAfterEachClick_data() {
        QTest::addColumn<bool>("tab");
        QTest::newRow("mouse") << false;
        QTest::newRow("mouse after Tab") << true;
    }
    void TheScreenShowsAFreshDrawingAfterEachClick() {
        QFETCH(bool, tab);
        MainWindow* window = ui_.window.get();
        const auto onScreen = [window] {
            QCoreApplication::processEvents();
            return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        if (onScreen().size() != window->size() * window->devicePixelRatio())
            QSKIP("this platform's screen grab lacks the device pixels");
        for (const char* key : {"Button7", "Button16", "Button2", "Button26", "Button20", "BitBtn1", "Button14",
                                "Button31", "Button11", "Button7"}) {
            QVERIFY(ui_.Press(key));
            if (tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(onScreen() == Grab(window), key);
        }
    }

    void FacesWithoutTheShaperDrawTheSame() {
        for (QPushButton* key : ui_.window->findChildren<QPushButton*>()) {
            QFont shaped = key->font();
            if (!(shaped.styleStrategy() & QFont::PreferNoShaping)) continue;
            shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
            QCOMPARE(Face(key->text(), key->font(), key->size()), Face(key->text(), shaped, key->size()));
        }
    }

    void OverflowIconsAreTheStylesOwn_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("horizontal") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight << 1.0;
        QTest::newRow("horizontal, right to left")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::RightToLeft << 1.0;
        QTest::newRow("horizontal, twice the pixels")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << Qt::LeftToRight << 2.0;
        QTest::newRow("vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << Qt::LeftToRight << 1.0;
    }
    void OverflowIconsAreTheStylesOwn() {
        QFETCH(int, which);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(qreal, scale);
        const std::unique_ptr<QStyle> deferred(MakeApplicationStyle());
        const auto* proxy = qobject_cast<const QProxyStyle*>(deferred.get());
        QVERIFY(proxy);
        const std::unique_ptr<QStyle> plain(QStyleFactory::create(proxy->baseStyle()->name()));
        QVERIFY(plain);
        QStyleOption option;
        option.direction = direction;
        const auto sp = QStyle::StandardPixmap(which);
        // Each question to a pair of icons that none asked before: from Qt
        // 6.8 on, what a style's icon answers depends on what it was asked
        // earlier.
        const auto ours = [&] { return deferred->standardIcon(sp, &option); };
        const auto theirs = [&] { return plain->standardIcon(sp, &option); };
        QCOMPARE(ours().availableSizes(), theirs().availableSizes());
        QCOMPARE(ours().actualSize(QSize(16, 16)), theirs().actualSize(QSize(16, 16)));
        const QPixmap drawn = ours().pixmap(QSize(16, 16), scale);
        const QPixmap expected = theirs().pixmap(QSize(16, 16), scale);
        QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(drawn.toImage(), expected.toImage());
        QImage painted[2];
        for (int i = 0; i < 2; ++i) {
            QImage& image = painted[i];
            image = QImage(QSize(24, 24) * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            (i == 0 ? ours() : theirs()).paint(&painter, QRect(0, 0, 24, 24));
        }
        QCOMPARE(painted[0], painted[1]);
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(WindowDrawingTest)
#include "window_drawing_test.moc"
