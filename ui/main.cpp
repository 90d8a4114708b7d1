// Start-up and shutdown: Form1, then the hidden Form2, the message loop, 0.

#include <QApplication>

#include "app_icon.h"
#include "deferred_icons.h"
#include "font_families.h"
#include "guarded.h"
#include "main_window.h"
#include "help_window.h"

int main(int argc, char* argv[]) {
    // The command line is ignored: Qt sees only the program's name, from
    // which it takes the application's title.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    QApplication::setStyle(MakeApplicationStyle());
    SetDesktopIdentity();

    RunGuarded(nullptr, [] {
        const FontFamilies families = ResolveFontFamilies();
        MainWindow form1(families);
        HelpWindow form2;
        form1.AttachHelpWindow(&form2);

        form1.show();
        QApplication::exec();
    });
    return 0;
}
