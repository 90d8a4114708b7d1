/*
 * Gives accessible names to the central widget, which must be set by then, to widgets looked up by
 * object name, and to the menus under the menu bar.
 */
#include "container_names.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

struct ContainerName {
    const char* objectName;
    const char* name;
};

constexpr ContainerName kContainerNames[] = {
    {"Bevel2", "Линия под меню"},
    {"MainMenu1", "Главное меню"},
    {"PopupMenu1", "Меню строки X"},
};

}  // namespace

void NameContainers(QMainWindow& window) {
    window.centralWidget()->setAccessibleName(QStringLiteral("Лицевая панель"));
    for (const ContainerName& c : kContainerNames) {
        // An object name not found in the window is skipped.
        if (auto* widget = window.findChild<QWidget*>(QString::fromUtf8(c.objectName)))
            widget->setAccessibleName(QString::fromUtf8(c.name));
    }
    // A drop-down menu is called what its item in the menu bar says.
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        // Fills in only an empty name, so one given earlier stays.
        if (menu->accessibleName().isEmpty()) menu->setAccessibleName(menu->title());
    }
}
