// The window as a screen reader sees it, through QAccessible: what each key
// is called and what its F function is, the display lines, the markers and
// the angle switch, and the events that announce their changes.

#include <QAccessible>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <vector>

#include "window_fixture.h"

namespace {

// One announcement, held as plain copies: the event and its object need not outlive the handler,
// and the name may change with the next key. Record appends these, init empties the list before
// each case, and ChangesAreAnnounced searches it.
struct Seen {
    QAccessible::Event type;
    QString object;
    QString name;  // the object's accessible name when the event came
};

// The update handler is a bare function pointer with no room for a context, so the list it fills
// has to be reachable without the test object. It outlives each case, which is why init clears it.
std::vector<Seen>& Events() {
    static std::vector<Seen> events;
    return events;
}

// The name is read inside the handler, while it is still the one being announced. Typing 1 and
// later 2 therefore leaves both "Строка X: 1" and "Строка X: 2" in the list; reading names
// afterwards would give the last one twice. An event without an object or an interface is kept
// with an empty string in its place.
void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    Events().push_back({event->type(), event->object() ? event->object()->objectName() : QString(),
                        iface ? iface->text(QAccessible::Name) : QString()});
}

// Qt caches the interface and owns it, so callers must not delete it. The result is null for a
// null object or one without an interface, and Name below does not check for that.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

QString Name(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

// One Cyrillic letter is enough: "Сопротивление R" passes despite its Latin letter, while "F", "7"
// and an empty string fail. Ё and ё are tested apart because Unicode places them outside the run
// from А to я.
bool IsCyrillicWords(const QString& text) {
    bool cyrillic = false;
    for (QChar c : text) cyrillic = cyrillic || (c >= u'А' && c <= u'я') || c == u'ё' || c == u'Ё';
    return cyrillic;
}

}  // namespace

class WindowAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    // The font families are resolved once and reused for every window. With the variable set, a
    // bridge that never comes up fails the run here; otherwise ChangesAreAnnounced would merely
    // skip and the absence would go unnoticed. The wait runs the event loop, which the bridge
    // needs to start.
    void initTestCase() {
        families_ = ResolveFontFamilies();
        QAccessible::installUpdateHandler(Record);
        // Under the accessibility bus the bridge switches itself on; wait for it.
        if (qEnvironmentVariableIsSet("ZV71_EXPECT_ACCESSIBILITY_BUS"))
            QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
    }
    // Each case gets a new window, so no prefix, stack or marker carries over. The list is cleared
    // after Open, not before, so that events sent while the window is built cannot pass for
    // changes a case made.
    void init() {
        ui_.Open(families_);
        Events().clear();
    }
    void cleanup() { ui_.Close(); }

    void KeysSayWhatTheyDo_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The object name serves both as the row's title and as the key to look up. The literals
        // are UTF-8 bytes, hence fromUtf8 for the Russian text.
        const auto row = [](const char* key, const char* name, const char* description) {
            QTest::newRow(key) << QString::fromUtf8(key) << QString::fromUtf8(name) << QString::fromUtf8(description);
        };
        row("Button7", "Семь", "Второе действие: синус");
        row("Button10", "Ноль", "Второе действие: десятичный логарифм");
        row("Button19", "Умножить", "Второе действие: квадрат X");
        row("Button18", "Вычесть", "Второе действие: квадратный корень");
        row("Button26", "Префикс F", "Следующая клавиша выполнит второе действие");
        row("BitBtn1", "Очистить X", "Второе действие: отмена префикса F");
        row("Button16", "Поднять стек", "Второе действие: поворот стека");
        row("Button28", "Сопротивление R", "Второе действие: рассчитать сопротивление");
        row("Button14", "Частота в угловую частоту", "Второе действие: угловая частота в частоту");
    }

    void KeysSayWhatTheyDo() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // The temporary byte array lives until the end of the full statement, so the pointer is
        // good for the duration of Find; it must not be stored in a variable for later use.
        QAccessibleInterface* iface = Accessible(ui_.Find(key.toUtf8().constData()));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // After "П" or "ИП" a register key tells the register it will store
    // into or recall; after "F", or once the prefix is used, its F function.
    void KeysSayWhatTheyDoUnderThePrefix_data() {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("description");
        // The second argument lists the keys to press first, by object name and separated by
        // spaces; the third is the key whose description is then read, without being pressed
        // itself. Button22 is ИП, Button23 is П and Button26 is F.
        const auto row = [](const char* title, const char* pressed, const char* key, const char* description) {
            QTest::newRow(title) << QString::fromUtf8(pressed) << QString::fromUtf8(key)
                                 << QString::fromUtf8(description);
        };
        row("none, 5", "", "Button5", "Второе действие: арккосинус");
        row("F, 5", "Button26", "Button5", "Второе действие: арккосинус");
        row("П, 5", "Button23", "Button5", "Запись в регистр 5");
        row("ИП, 5", "Button22", "Button5", "Вызов из регистра 5");
        row("П, 0", "Button23", "Button10", "Запись в регистр 0");
        row("ИП, comma", "Button22", "Button11", "Вызов из регистра a");
        row("П, ВП", "Button23", "Button13", "Запись в регистр c");
        row("ИП, Cx", "Button22", "BitBtn1", "Вызов из регистра d");
        // This row and the next take the same key under both prefixes: it can recall register a
        // but has nothing to store into, so under П it keeps describing its F function.
        row("ИП, lift", "Button22", "Button16", "Вызов из регистра a");
        row("П, lift stores nothing", "Button23", "Button16", "Второе действие: поворот стека");
        row("П, Ом", "Button23", "Button28", "Запись в регистр R");
        row("ИП, Гц", "Button22", "Button31", "Вызов из регистра f");
        row("П, plus has no register", "Button23", "Button20", "Второе действие: число пи");
        row("П, F replaces it", "Button23 Button26", "Button5", "Второе действие: арккосинус");
        row("П, ИП replaces it", "Button23 Button22", "Button5", "Вызов из регистра 5");
        // Button7 consumes the prefix, so by the time Button5 is read no register is pending and
        // the description is back to the F function.
        row("ИП, 7 uses it", "Button22 Button7", "Button5", "Второе действие: арккосинус");
        row("П, Гн uses it", "Button23 Button29", "Button28", "Второе действие: рассчитать сопротивление");
        row("F, Cx cancels ИП", "Button22 Button26 BitBtn1", "Button5", "Второе действие: арккосинус");
    }

    void KeysSayWhatTheyDoUnderThePrefix() {
        QFETCH(QString, pressed);
        QFETCH(QString, key);
        QFETCH(QString, description);
        QVERIFY(ui_.Press(pressed.toUtf8().constData()));
        QCOMPARE(Accessible(ui_.Find(key.toUtf8().constData()))->text(QAccessible::Description), description);
    }

    // The key that used the prefix has the focus: it tells its register
    // until the focus leaves it (a screen reader would read the change out
    // after every store), then its F function.
    void TheKeyThatUsedThePrefixTellsItsRegisterUntilTheFocusLeaves() {
        QWidget* five = ui_.Find("Button5");
        QVERIFY(ui_.Press("Button23 Button5"));
        // The focus is a precondition of the next check: the register text is kept only for the
        // key that has the focus.
        QVERIFY(five->hasFocus());
        QCOMPARE(Accessible(five)->text(QAccessible::Description), QString::fromUtf8("Запись в регистр 5"));
        QVERIFY(ui_.Press("Button6"));
        // The description may be put back on a later turn of the event loop than the key press, so
        // this polls instead of comparing once.
        QTRY_COMPARE(Accessible(five)->text(QAccessible::Description),
                     QString::fromUtf8("Второе действие: арккосинус"));
    }

    // Every key, not only the rows above: a Russian name of its own, never
    // its bare face, and its F function wherever a legend prints one.
    void EveryKeyHasItsOwnRussianName() {
        const QList<QPushButton*> keys = ui_.window->findChildren<QPushButton*>();
        // The exact count keeps the loop from passing on an empty or partial list. A key added to
        // or removed from the window needs this number changed, and the 25 below with it if the
        // key has a second function.
        QCOMPARE(keys.size(), 28);
        QSet<QString> names;
        int withFFunction = 0;
        for (QPushButton* key : keys) {
            const QString name = Name(key);
            const QString at = key->objectName() + u' ' + name;
            QVERIFY2(IsCyrillicWords(name), qPrintable(at));
            QVERIFY2(name != key->text(), qPrintable(at));
            // Names gathered so far are in the set, so the second key to use a name is the one
            // reported, by object name and spoken name.
            QVERIFY2(!names.contains(name), qPrintable(at));
            names.insert(name);
            const QString description = Accessible(key)->text(QAccessible::Description);
            QVERIFY2(IsCyrillicWords(description), qPrintable(at));
            if (description.startsWith(QStringLiteral("Второе действие: "))) ++withFFunction;
        }
        // All but the three prefix keys F, ИП and П have a second function.
        QCOMPARE(withFFunction, 25);
    }

    void AScreenReaderCanPressAKey() {
        for (const char* key : {"Button4", "Button2"}) {
            QAccessibleActionInterface* actions = Accessible(ui_.Find(key))->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            // The click is animated and takes effect after doAction returns. Waiting for X to
            // differ from its value before the press also keeps the second key from starting until
            // the first is done: 0 becomes 4, then 42.
            const QString before = ui_.X();
            actions->doAction(QAccessibleActionInterface::pressAction());  // an animated click
            QTRY_VERIFY(ui_.X() != before);
        }
        QCOMPARE(ui_.X(), QStringLiteral("42"));
    }

    void TheKeysAreInTheWindowsTree() {
        QAccessibleInterface* window = Accessible(ui_.window.get());
        for (QPushButton* key : ui_.window->findChildren<QPushButton*>()) {
            // Climbs from the key through its parents and stops at the window or at null.
            // Comparing pointers works because Qt keeps one cached interface per object; a key
            // outside the tree ends at null and fails under its own name.
            QAccessibleInterface* up = Accessible(key);
            while (up && up != window) up = up->parent();
            QVERIFY2(up == window, qPrintable(key->objectName()));
        }
    }

    void DisplayLinesAreReadAsTheirText_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("x");
        QTest::newRow("start") << QString() << QStringLiteral("Строка Y: 0") << QStringLiteral("Строка X: 0");
        QTest::newRow("typing") << QStringLiteral("Button1 Button11 Button5") << QStringLiteral("Строка Y: 0")
                                << QStringLiteral("Строка X: 1.5");
        // The 7 is lifted to Y and the 2 typed next replaces the copy in X, so the lines read 7
        // and 2.
        QTest::newRow("lift and add") << QStringLiteral("Button7 Button16 Button2") << QStringLiteral("Строка Y: 7")
                                      << QStringLiteral("Строка X: 2");
        // With 1 lifted to Y and 0 in X, Button17 is refused: X reads ЕГГОГ and Y still holds its
        // 1.
        QTest::newRow("refused") << QStringLiteral("Button1 Button16 Button10 Button17")
                                 << QStringLiteral("Строка Y: 1") << QStringLiteral("Строка X: ЕГГОГ");
    }

    void DisplayLinesAreReadAsTheirText() {
        QFETCH(QString, keys);
        QFETCH(QString, y);
        QFETCH(QString, x);
        QVERIFY(ui_.Press(keys.toUtf8().constData()));
        // Label36 is line Y and Label37 is line X. Both must be plain static text, neither
        // editable nor focusable, or a screen reader would offer them as input fields.
        for (const char* line : {"Label36", "Label37"}) {
            QAccessibleInterface* iface = Accessible(ui_.Find(line));
            QCOMPARE(iface->role(), QAccessible::StaticText);
            QVERIFY(!iface->state().editable);
            QVERIFY(!iface->state().focusable);
        }
        QCOMPARE(Name(ui_.Find("Label36")), y);
        QCOMPARE(Name(ui_.Find("Label37")), x);
        QVERIFY(Accessible(ui_.Find("Label34"))->state().invisible);  // T is never shown
    }

    void MarkersSayWhichQuantitiesAreMarked() {
        // Reads the four labels afresh on each call, in the order R, L, C, f, so every comparison
        // below sees the state after the latest keys.
        const auto names = [&] {
            QStringList list;
            for (const char* marker : {"Label39", "Label40", "Label41", "Label42"}) list << Name(ui_.Find(marker));
            return list;
        };
        // The extra parentheses around the list keep the preprocessor from taking its commas for
        // separators between macro arguments. The endings differ, "отмечено" or "отмечена",
        // because each agrees with the gender of its noun.
        QCOMPARE(
            names(),
            (QStringList{QStringLiteral("Сопротивление R: не отмечено"), QStringLiteral("Индуктивность L: не отмечена"),
                         QStringLiteral("Ёмкость C: не отмечена"), QStringLiteral("Частота f: не отмечена")}));
        QVERIFY(ui_.Press("Button1 Button28 Button2 Button29"));
        QCOMPARE(names(),
                 (QStringList{QStringLiteral("Сопротивление R: отмечено"), QStringLiteral("Индуктивность L: отмечена"),
                              QStringLiteral("Ёмкость C: не отмечена"), QStringLiteral("Частота f: не отмечена")}));
        QVERIFY(ui_.Press("Button3 Button30"));  // C pushes R out
        QCOMPARE(
            names(),
            (QStringList{QStringLiteral("Сопротивление R: не отмечено"), QStringLiteral("Индуктивность L: отмечена"),
                         QStringLiteral("Ёмкость C: отмечена"), QStringLiteral("Частота f: не отмечена")}));
    }

    void TheAngleSwitchSaysItsUnit() {
        auto* slider = ui_.Find<QSlider>("TrackBar1");
        QAccessibleInterface* iface = Accessible(slider);
        QCOMPARE(iface->role(), QAccessible::Slider);
        // Name and value both carry the unit, so a reader that speaks either one tells the angle
        // mode. The interface is fetched once and reused after the key clicks, so it has to answer
        // from the slider's present position.
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Градусы"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Градусы"));
        // No number for a screen reader to speak instead of the unit.
        QVERIFY(!iface->valueInterface());
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Радианы"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Радианы"));
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Градусы"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Градусы"));
    }

    // The events a screen reader hears; Qt sends them only while an
    // assistive technology listens, so they are seen under the bus only.
    void ChangesAreAnnounced() {
        if (!QAccessible::isActive())
            QSKIP("no accessibility bridge on this platform; run_on_private_accessibility_bus.sh runs this case");
        QVERIFY(ui_.Press("Button1 Button28 Button2"));
        // Position 0 is radians, as the last but one check below expects; the switch starts at
        // degrees, so this is a real change.
        ui_.Find<QSlider>("TrackBar1")->setValue(0);
        // Looks for a name change of that object with exactly this name at the time of the event.
        // Neither the order of events nor how often one came is checked, so repeats do no harm.
        const auto announced = [](const char* object, const QString& name) {
            for (const Seen& seen : Events()) {
                if (seen.type == QAccessible::NameChanged && seen.object == QLatin1StringView(object) &&
                    seen.name == name)
                    return true;
            }
            return false;
        };
        QVERIFY(announced("Label37", QStringLiteral("Строка X: 1")));
        QVERIFY(announced("Label37", QStringLiteral("Строка X: 2")));
        QVERIFY(announced("Label36", QStringLiteral("Строка Y: 1")));
        QVERIFY(announced("Label39", QStringLiteral("Сопротивление R: отмечено")));
        QVERIFY(announced("TrackBar1", QStringLiteral("Радианы")));
        // No key for L was pressed, so its marker must not have been announced as set. This shows
        // that the search can also come back empty.
        QVERIFY(!announced("Label40", QStringLiteral("Индуктивность L: отмечена")));
    }

private:
    // Filled once by initTestCase and passed to every Open, so it must stay valid across cases,
    // while the window in ui_ is opened and closed around each.
    FontFamilies families_;
    WindowFixture ui_;
};

// Supplies main with the application object that widgets need. The class is declared in this
// source file, so the moc output included after it provides its meta-object, through which Qt Test
// finds the private slots.
QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"
