// The calculator's face under other desktops: other styles, a dark and a
// high-contrast palette, set before the window opens or while it is open.
// Its own colours stay; the menu bar follows the desktop. And the name the
// desktop knows the program by.

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "app_icon.h"
#include "window_fixture.h"
#include "window_pixels.h"

namespace {

// The constructor takes the button colour first and the window colour second, so the menu bar's
// expected background here is 42, 42, 42. Qt derives the remaining roles from these two, and the
// calls below replace those that need a fixed value.
QPalette DarkPalette() {
    QPalette p(QColor(53, 53, 53), QColor(42, 42, 42));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Base, QColor(25, 25, 25));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

QPalette HighContrastPalette() {
    QPalette p(Qt::black, Qt::black);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::Light, QPalette::BrightText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    // Has to follow the loop: setColor without a group writes the active, inactive and disabled
    // groups alike, so the loop would turn this green back to white.
    p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::green);
    return p;
}

}  // namespace

// There is no init() that opens the window, because style and palette must be set first; each test
// that needs a window opens it itself. cleanup() runs after every data row, even one that failed
// half-way.
class WindowThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void cleanup() {
        ui_.Close();
        // The palette belongs to the whole application, so a dark one would carry over into the
        // next row. The style is not put back; the tests that open a window set their own.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void TheFaceIgnoresTheDesktop_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<bool>("whileOpen");
        for (const char* style : {"Fusion", "Windows"}) {
            // Two styles, two moments of change and two palettes give eight rows, with names such
            // as "Fusion, changed while open, dark".
            for (bool whileOpen : {false, true}) {
                const QString at =
                    QString::fromUtf8(style) + (whileOpen ? QStringLiteral(", changed while open") : QString());
                QTest::newRow(qPrintable(at + QStringLiteral(", dark")))
                    << QString::fromUtf8(style) << DarkPalette() << whileOpen;
                QTest::newRow(qPrintable(at + QStringLiteral(", high contrast")))
                    << QString::fromUtf8(style) << HighContrastPalette() << whileOpen;
            }
        }
    }

    void TheFaceIgnoresTheDesktop() {
        QFETCH(QString, style);
        QFETCH(QPalette, desktop);
        QFETCH(bool, whileOpen);
        QVERIFY(QStyleFactory::keys().contains(style));
        QApplication::setStyle(style);
        // The reference picture must be taken under the style's own palette, not under one set
        // earlier.
        QApplication::setPalette(QApplication::style()->standardPalette());
        ui_.Open(families_);
        const QImage plain = Picture(ui_.window->centralWidget());
        for (const IdentityColour& c : kIdentityColours) {
            QVERIFY2(c.filled ? Fills(plain, c.where, c.colour) : ShowsText(plain, c.where, c.colour, c.background),
                     c.what);
        }

        // Closing first means the palette is already in force when the second window is built;
        // otherwise the open window has to take the change as it runs.
        if (!whileOpen) ui_.Close();
        QApplication::setPalette(desktop);
        if (!whileOpen) ui_.Open(families_);
        // The standard parts follow the desktop (once the change has come round).
        QTRY_COMPARE(ui_.window->menuBar()->palette().color(QPalette::Window), desktop.color(QPalette::Window));
        // Compares every pixel, not just the identity areas. The wait above comes first, so that
        // the picture is not taken before the new palette has reached the window.
        QVERIFY(Picture(ui_.window->centralWidget()) == plain);
    }

    // Every style this machine has, and KDE's where Debian ships it for Qt 6:
    // the face looks the same under each, while the menu bar takes the style.
    void TheFaceIsTheSameUnderEveryStyle_data() {
        QTest::addColumn<QString>("style");
        QStringList styles = QStyleFactory::keys();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Adds a row even where the style is missing, so that its absence fails the test instead
        // of going unnoticed.
        if (!styles.contains(QStringLiteral("Breeze"), Qt::CaseInsensitive)) styles << QStringLiteral("Breeze");
#endif
        for (const QString& style : std::as_const(styles)) QTest::newRow(qPrintable(style)) << style;
    }

    void TheFaceIsTheSameUnderEveryStyle() {
        QFETCH(QString, style);
        // Fusion is built into Qt Widgets, so it can serve as the reference for every row.
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(QApplication::style()->standardPalette());
        ui_.Open(families_);
        const QImage own = Picture(ui_.window->centralWidget());
        ui_.Close();

        QVERIFY2(QStyleFactory::keys().contains(style, Qt::CaseInsensitive),
                 qPrintable(style + QStringLiteral(" is not installed")));
        QApplication::setStyle(style);
        QApplication::setPalette(QApplication::style()->standardPalette());
        ui_.Open(families_);
        // Shows that the style really reached the window; without this, equal pictures could also
        // mean that nothing had changed.
        QCOMPARE(ui_.window->menuBar()->style()->name(), QApplication::style()->name());
        QVERIFY(Picture(ui_.window->centralWidget()) == own);
    }

    // libpng, which reads the icon in Qt's reader's stead, reads the same picture.
    void TheIconReadByLibpngIsTheOneQtReads() {
        const auto picture = [](IconReader reader) {
            return AppIcon(reader).pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage ours = picture(IconReader::Libpng);
        // Checked first because two icons that both failed to load would give equal, empty images.
        QCOMPARE(ours.size(), QSize(32, 32));
        QCOMPARE(ours, picture(IconReader::Qt));
    }

    void TheDesktopKnowsTheProgramByItsEntry() {
        SetDesktopIdentity();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.zv71.Calculator"));
        // The desktop file name is set without its suffix, so ".desktop" is added here to find the
        // entry in the source tree.
        QVERIFY(QFile::exists(QStringLiteral(ZV71_SOURCE_DIR "/assets/freedesktop/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".desktop")));
        QVERIFY(!QGuiApplication::windowIcon().isNull());
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(WindowThemeTest)
#include "window_theme_test.moc"
