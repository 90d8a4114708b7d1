// Start-up and shutdown: Form1 (Form2 waits for its first use), the message
// loop, 0.

#include <QApplication>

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
    QApplication application(qtArgc, argv);
    // Before the first font is looked up, which the families below do.
    UseWindowFontsOnly(WindowFontDirectories(), QApplication::font().family());
    QApplication::setStyle(MakeApplicationStyle());
    SetDesktopIdentity();

    RunGuarded(nullptr, [] {
        const FontFamilies families = ResolveFontFamilies();
        MainWindow form1(families);
        form1.show();
        QApplication::exec();
    });
    return 0;
}
