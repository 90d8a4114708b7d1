// Start-up and shutdown: Form1 (Form2 waits for its first use), the message
// loop, 0.

#include <QApplication>
#include <QDBusConnection>
#include <thread>

#include "app_icon.h"
#include "deferred_icons.h"
#include "font_families.h"
#include "font_setup.h"
#include "guarded.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    // The command line is ignored: Qt sees only the program's name, from
    // which it takes the application's title.
    int qtArgc = argc > 0 ? 1 : 0;
    WindowFontSetup fonts(WindowFontDirectories());
    QApplication application(qtArgc, argv);
    // The first label that the window builds starts the screen readers'
    // bridge, which waits for the session bus: connected here on a thread
    // of its own, it is ready by then.
    std::thread sessionBus([] { QDBusConnection::sessionBus(); });
    // Before the first font is looked up, which the families below do.
    fonts.Use(QApplication::font().family());
    QApplication::setStyle(MakeApplicationStyle());
    SetDesktopIdentity();

    RunGuarded(nullptr, [] {
        const FontFamilies families = ResolveFontFamilies();
        MainWindow form1(families);
        form1.show();
        QApplication::exec();
    });
    sessionBus.join();
    return 0;
}
