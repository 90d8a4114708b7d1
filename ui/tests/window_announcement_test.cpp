// What the window tells a screen reader beyond the focused key: the X line
// after each key, spoken once and only when it changed, through a hidden
// notification; and a name for every container in its accessible tree.

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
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

    void TheXLineIsSpokenOnceWhenItChanges_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("spoken");
        const auto row = [](const char* name, const char* keys, const QStringList& spoken) {
            QTest::newRow(name) << QString::fromUtf8(keys) << spoken;
        };
        row("a number as it is typed", "Button1 Button2 Button11 Button5", {"1", "12", "12.", "12.5"});
        row("a result; ↑ keeps the line", "Button7 Button16 Button2 Button20", {"7", "2", "9"});
        row("keys that leave the line", "Button10 BitBtn1 Button26 BitBtn1", {});
        row("a refusal", "Button1 Button16 Button10 Button17", {"1", "0", "ЕГГОГ"});
        row("a function error", "Button10 Button26 Button10", {"Error"});
        row("the same text again is not news", "Button4 Button16 Button4", {"4"});
    }

    // Qt sends accessibility events only while an assistive technology
    // listens: these run under the accessibility bus.
    void TheXLineIsSpokenOnceWhenItChanges() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform; the bus test runs this case");
        QFETCH(QString, keys);
        QFETCH(QStringList, spoken);
        for (const QString& key : keys.split(u' ')) {
            QVERIFY(ui_.Press(key.toUtf8().constData()));
            QCoreApplication::processEvents();  // the key's event is done
        }
        QCOMPARE(QStringList(Announced().begin(), Announced().end()), spoken);
    }

    void AProcessorFaultIsTheBoxAloneAndTheKeyHasTheFocusAfterIt() {
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge on this platform; the bus test runs this case");
        QVERIFY(ui_.Press("Button1 Button13 Button9 Button9 Button16 Button19 Button16"));
        QCoreApplication::processEvents();
        Announced().clear();
        auto* key = ui_.Find("Button19");
        key->setFocus();
        const SeenBox box = RunModalBox([&] { ui_.Press("Button19"); });
        QVERIFY(box.seen);
        QCOMPARE(box.icon, QMessageBox::Critical);  // presented as an alert
        QCoreApplication::processEvents();
        QCOMPARE(Announced(), std::vector<QString>{});  // the X line kept "1E198"
        QTRY_COMPARE(QApplication::activeWindow(), ui_.window.get());
        QCOMPARE(QApplication::focusWidget(), key);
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
