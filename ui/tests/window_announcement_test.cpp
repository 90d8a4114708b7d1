// What the window tells a screen reader beyond the focused key: after each
// key, once, what it changed (the X line that is its result, a pending
// prefix, a marker), through a hidden notification; and a name for every
// container in its accessible tree.

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <vector>

#include "modal_box.h"
#include "window_fixture.h"

namespace {

// What the window announces: the message of each announcement where Qt has
// them, else the name of the notification each time it shows.
std::vector<QString>& Announced() {
    static std::vector<QString> announced;
    return announced;
}

void Record(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        Announced().push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification)
        Announced().push_back(iface->text(QAccessible::Name));
#endif
}

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

void CollectUnnamedContainers(QAccessibleInterface* iface, QStringList& unnamed) {
    if (iface->childCount() > 0 && iface->text(QAccessible::Name).isEmpty())
        unnamed << (iface->object() ? iface->object()->objectName() + u' ' + QString::number(iface->role(), 16)
                                    : QString::number(iface->role(), 16));
    for (int i = 0; i < iface->childCount(); ++i) CollectUnnamedContainers(iface->child(i), unnamed);
}

}  // namespace

class WindowAnnouncementTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        families_ = ResolveFontFamilies();
        QAccessible::installUpdateHandler(Record);
        // Under the accessibility bus the bridge switches itself on; wait for it.
        if (qEnvironmentVariableIsSet("ZV71_EXPECT_ACCESSIBILITY_BUS"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }
    void init() {
        ui_.Open(families_);
        QCoreApplication::processEvents();
        Announced().clear();
    }
    void cleanup() { ui_.Close(); }

    void EachKeySaysWhatItChanged_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");
        const auto row = [](const char* name, const char* keys, const QStringList& spoken) {
            QTest::newRow(name) << QString::fromUtf8(keys) << spoken;
        };
        row("a number as it is typed", "Button1 Button2 Button11 Button5", {"1", "12", "12.", "12.5"});
        row("typing that changes nothing is silent", "Button10 Button10 Button11 Button11", {"00", "00."});
        row("↑ and a result, even unchanged", "Button1 Button16 Button19 Button19", {"1", "1", "1", "0"});
        row("Cx on 0, and after F", "BitBtn1 Button26 BitBtn1", {"0", "F", "0"});
        row("a refusal, twice", "Button1 Button16 Button10 Button17 Button17", {"1", "1", "0", "ЕГГОГ", "ЕГГОГ"});
        row("a function error", "Button10 Button26 Button10", {"F", "Error"});
        row("the prefixes, then a register", "Button4 Button23 Button5 Button22 Button5", {"4", "П", "4", "ИП", "4"});
        row("a prefix while a number is typed", "Button4 Button26 Button26 Button22", {"4", "F", "F", "ИП"});
        row("a marker on with the X line", "Button1 Button28", {"1", "1; Сопротивление R: отмечено"});
        row("one marker on, one off", "Button1 Button28 Button2 Button29 Button3 Button30",
            {"1", "1; Сопротивление R: отмечено", "2", "2; Индуктивность L: отмечена", "3",
             "3; Ёмкость C: отмечена; Сопротивление R: не отмечено"});
        row("a digit after an error starts a number", "Button10 Button26 Button10 Button5", {"F", "Error", "5"});
    }

    // Qt sends accessibility events only while an assistive technology
    // listens: these run under the accessibility bus.
    void EachKeySaysWhatItChanged() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform; the bus test runs this case");
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        for (const QString& key : keys.split(u' ')) {
            QVERIFY(ui_.Press(key.toUtf8().constData()));
            QCoreApplication::processEvents();  // the key's event is done
        }
        QCOMPARE(QStringList(Announced().begin(), Announced().end()), spoken);
    }

    void AProcessorFaultIsTheBoxThenTheXLineOnceTheKeyHasTheFocus() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform; the bus test runs this case");
        QVERIFY(ui_.Press("Button1 Button13 Button9 Button9 Button16 Button19 Button16"));
        QCoreApplication::processEvents();
        Announced().clear();
        auto* key = ui_.Find("Button19");
        key->setFocus();
        const SeenBox box = RunModalBox([&] { ui_.Press("Button19"); });
        QVERIFY(box.seen);
        QCOMPARE(box.icon, QMessageBox::Critical);      // presented as an alert
        QCOMPARE(Announced(), std::vector<QString>{});  // nothing before the window is back
        QTRY_COMPARE(QApplication::activeWindow(), ui_.window.get());
        QCOMPARE(QApplication::focusWidget(), key);
        QTRY_COMPARE(Announced(), std::vector<QString>{QStringLiteral("1E198")});  // what X kept
        QTest::qWait(100);
        QCOMPARE(Announced().size(), std::size_t(1));
    }

    void MovingTheAngleSwitchTellsTheUnitOnce() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform; the bus test runs this case");
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Left);  // already at radians: nothing moves
        QTest::keyClick(slider, Qt::Key_Right);
        QCoreApplication::processEvents();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The switch's own new name says it, and nothing is announced besides.
        QVERIFY(Announced().empty());
        QCOMPARE(Accessible(slider)->text(QAccessible::Name), QStringLiteral("Градусы"));
#else
        QCOMPARE(Announced(), (std::vector<QString>{QStringLiteral("Радианы"), QStringLiteral("Градусы")}));
#endif
    }

    // Hidden, last in the client area and out of the tab order: nothing on the
    // face, in the tab order or in the places of the other components changes.
    void TheNotificationIsHiddenInAStatusBarOfItsOwn() {
        QAccessibleInterface* client = Accessible(ui_.window->centralWidget());
        QAccessibleInterface* bar = client->child(client->childCount() - 1);
        QCOMPARE(bar->role(), QAccessible::StatusBar);
        QVERIFY(!bar->text(QAccessible::Name).isEmpty());
        QVERIFY(bar->state().invisible);
        QCOMPARE(bar->childCount(), 1);
        QAccessibleInterface* notice = bar->child(0);
        QCOMPARE(notice->role(), QAccessible::Notification);
        QVERIFY(notice->state().invisible);
        QVERIFY(!notice->state().focusable);
        QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("0"));  // what the X line shows
        QVERIFY(ui_.Press("Button3"));
        QCoreApplication::processEvents();
        QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("3"));
        for (int i = 0; i < client->childCount() - 1; ++i) {
            QVERIFY(client->child(i)->object()->parent() == ui_.window->centralWidget());
            QVERIFY(!client->child(i)->object()->objectName().isEmpty());  // a component of the form
        }
    }

    void EveryContainerHasAName() {
        QStringList unnamed;
        CollectUnnamedContainers(Accessible(ui_.window.get()), unnamed);
        QCOMPARE(unnamed, QStringList());
        for (const char* name : {"Panel1", "Panel2", "Panel3", "Bevel2"})
            QVERIFY2(!Accessible(ui_.Find(name))->text(QAccessible::Name).isEmpty(), name);
        auto* popup = ui_.window->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
        QVERIFY(popup);
        QVERIFY(!Accessible(popup)->text(QAccessible::Name).isEmpty());
        QCOMPARE(Accessible(ui_.Find("Panel2"))->text(QAccessible::Name), QStringLiteral("Индикатор"));
        QCOMPARE(Accessible(ui_.Find("Panel3"))->text(QAccessible::Name), QStringLiteral("Расчёт цепей"));
    }

private:
    FontFamilies families_;
    WindowFixture ui_;
};

QTEST_MAIN(WindowAnnouncementTest)
#include "window_announcement_test.moc"
