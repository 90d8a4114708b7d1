#pragma once
// A fresh calculator window per test, and ways to work it as a user does:
// by named component, never by calling the core behind its back.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <memory>

#include "font_families.h"
#include "main_window.h"

class WindowFixture {
public:
    void Open(const FontFamilies& families) {
        window = std::make_unique<MainWindow>(families);
        window->show();
        // A bare X server has no window manager to activate the window: the
        // request sets the input focus itself.
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1StringView("wayland")) {
            // A Wayland client cannot activate itself, and Qt has no other
            // call that makes a window active in its own eyes.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(window.get());
            QT_WARNING_POP
        } else {
            window->activateWindow();
        }
        if (platform == QLatin1StringView("xcb") || platform == QLatin1StringView("wayland"))
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        else QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void Close() { window.reset(); }

    template <class T = QWidget>
    T* Find(const char* name) const {
        return window->findChild<T*>(QString::fromUtf8(name));
    }

    // Clicks the named keys in turn: "Button7 Button16 Button2 Button20".
    bool Press(const char* names) const {
        const QStringList list = QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts);
        for (const QString& name : list) {
            auto* key = window->findChild<QAbstractButton*>(name);
            if (!key) return false;
            QTest::mouseClick(key, Qt::LeftButton);
        }
        return true;
    }

    QString Line(const char* label) const { return Find<QLabel>(label)->text(); }
    QString X() const { return Line("Label37"); }
    QString Y() const { return Line("Label36"); }

    std::unique_ptr<MainWindow> window;
};
