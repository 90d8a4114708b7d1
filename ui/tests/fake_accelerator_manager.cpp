// Stands in for KDE's accelerator manager library in no_accelerators_test:
// the one function the window looks up, marking the widget it was given.
#include <QVariant>
#include <QWidget>

class KAcceleratorManager {
public:
    static void setNoAccel(QWidget* widget);
};

__attribute__((visibility("default"))) void KAcceleratorManager::setNoAccel(QWidget* widget) {
    widget->setProperty("fakeNoAccel", true);
}
