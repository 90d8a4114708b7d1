// A desktop theme's accelerator manager, once loaded, is found and told to
// leave the window's captions alone.
#include <dlfcn.h>

#include <QTest>
#include <QWidget>

#include "no_accelerators.h"

class NoAcceleratorsTest : public QObject {
    Q_OBJECT
private slots:
    void LoadedManagerIsFoundAndCalled() {
        // Loaded under its full path, as a platform theme's dependency is:
        // the window must find it without a search by name.
        void* library = dlopen(ZV71_FAKE_ACCELERATOR_MANAGER, RTLD_NOW | RTLD_GLOBAL);
        QVERIFY2(library, dlerror());
        QWidget widget;
        DisableAutomaticAccelerators(&widget);
        QCOMPARE(widget.property("fakeNoAccel").toBool(), true);
        QWidget another;
        DisableAutomaticAccelerators(&another);
        QCOMPARE(another.property("fakeNoAccel").toBool(), true);
    }
};

QTEST_MAIN(NoAcceleratorsTest)
#include "no_accelerators_test.moc"
