// What a click makes the window do, counted, never timed: the keys it
// paints, and the display texts it measures to fit them to their lines.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QSet>
#include <QTest>

#include "line_label.h"
#include "window_fixture.h"

namespace {

// Notes each key that gets a paint event.
class KeyPaints final : public QObject {
public:
    QSet<QString> painted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QAbstractButton*>(object))
            painted.insert(object->objectName());
        return false;
    }
};

// Counts the characters measured, each measurement made as the window makes it.
TextWidth Counting(qsizetype& measured) {
    return [&measured, plain = FontMetricsWidth()](const QFont& font, QStringView text) {
        measured += text.size();
        return plain(font, text);
    };
}

QSet<QString> Names(std::initializer_list<QString> names) { return QSet<QString>(names.begin(), names.end()); }

// Found as the QLabel it is: Qt 6.8's findChild asks for Q_OBJECT in the
// type it looks for, and LineLabel adds no signals or slots to carry one.
LineLabel* DisplayLine(const WindowFixture& ui, const char* name) {
    return dynamic_cast<LineLabel*>(ui.Find<QLabel>(name));
}

}  // namespace

class ClickWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { families_ = ResolveFontFamilies(); }
    void init() { ui_.Open(families_); }
    void cleanup() { ui_.Close(); }

    // A mouse click paints the key clicked; the key that loses the focus
    // looks the same without it and is not painted again, unless the focus
    // was moved with Tab, which the style draws.
    void AClickPaintsTheKeysWhoseLookChanges_data() {
        QTest::addColumn<bool>("tab");
        QTest::newRow("mouse") << false;
        QTest::newRow("mouse after Tab") << true;
    }
    void AClickPaintsTheKeysWhoseLookChanges() {
        QFETCH(bool, tab);
        KeyPaints paints;
        qApp->installEventFilter(&paints);
        QVERIFY(ui_.Press("Button7"));
        for (const char* name : {"Button16", "Button2", "Button20", "Button3", "BitBtn1", "Button5"}) {
            if (tab) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            const QString focused = qobject_cast<QAbstractButton*>(focus) ? focus->objectName() : QString();
            paints.painted.clear();
            QVERIFY(ui_.Press(name));
            QCoreApplication::processEvents();
            const QString clicked = QString::fromUtf8(name);
            const QSet<QString> expected = tab && !focused.isEmpty() ? Names({clicked, focused}) : Names({clicked});
            QCOMPARE(paints.painted, expected);
        }
        qApp->removeEventFilter(&paints);
    }

    // A new text that fits its line is measured once, whole: nothing more
    // is needed to know that all of it shows.
    void ANewTextThatFitsIsMeasuredOnce_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("x");
        QTest::newRow("a digit") << QString() << QStringLiteral("Button5") << QStringLiteral("5");
        QTest::newRow("a sum") << QStringLiteral("Button1 Button2 Button11 Button5 Button16 Button3")
                               << QStringLiteral("Button20") << QStringLiteral("15.5");
        QTest::newRow("a quotient of sixteen digits")
            << QStringLiteral("Button6 Button2 Button16 Button7") << QStringLiteral("Button17")
            << QStringLiteral("8.85714285714286");
    }
    void ANewTextThatFitsIsMeasuredOnce() {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, x);
        LineLabel* line = DisplayLine(ui_, "Label37");
        QVERIFY(line);
        qsizetype measured = 0;
        line->SetMeasure(Counting(measured));
        QVERIFY(ui_.Press(before.toUtf8().constData()));
        measured = 0;
        QVERIFY(ui_.Press(key.toUtf8().constData()));
        QCOMPARE(ui_.X(), x);
        QCOMPARE(measured, x.size());
    }

    // A number passed on from one line of the stack to another was measured
    // on the line it left; the lines share what they measured. (A number
    // typed is measured in pieces as it grows, so its first pass is not.)
    void ANumberPassedOnIsNotMeasuredAgain_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("y");
        QTest::newRow("up") << QStringLiteral("Button1 Button16 Button2 Button11 Button5 Button20")
                            << QStringLiteral("Button16") << QStringLiteral("3.5");
        QTest::newRow("exchange") << QStringLiteral("Button1 Button16 Button2") << QStringLiteral("Button15")
                                  << QStringLiteral("2");
    }
    void ANumberPassedOnIsNotMeasuredAgain() {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, y);
        qsizetype measured = 0;
        const TextWidth shared = RememberingWidth(Counting(measured));
        for (const char* name : {"Label35", "Label36", "Label37"}) {
            LineLabel* line = DisplayLine(ui_, name);
            QVERIFY(line);
            line->SetMeasure(shared);
        }
        QVERIFY(ui_.Press(before.toUtf8().constData()));
        measured = 0;
        QVERIFY(ui_.Press(key.toUtf8().constData()));
        QCOMPARE(ui_.Y(), y);
        QCOMPARE(measured, 0);
    }

    // What is remembered is the width of that text in that font: the same
    // text condensed, bold or at another size is measured in its own, and a
    // text longer than a display's own passes through.
    void ARememberedWidthIsThatOfItsFont() {
        QFont own = ui_.Find<QLabel>("Label37")->font();
        QFont condensed = own;
        condensed.setStretch(60);
        QFont bold = own;
        bold.setBold(true);
        QFont small = own;
        small.setPixelSize(own.pixelSize() / 2);
        const QString texts[] = {QStringLiteral("-8.85714285714286"), QStringLiteral("0"),
                                 QStringLiteral("1.2345678-99"), QString(70, u'7')};
        const TextWidth remembering = RememberingWidth(FontMetricsWidth());
        for (int pass = 0; pass < 2; ++pass)
            for (const QFont& font : {own, condensed, bold, small})
                for (const QString& text : texts)
                    QCOMPARE(remembering(font, text), QFontMetricsF(font).horizontalAdvance(text));
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(ClickWorkTest)
#include "click_work_test.moc"
