// Start-up and shutdown: Form1 (Form2 waits for its first use), the message
// loop, 0.

#include <QApplication>
#include <cstdio>
#include <string_view>

#include "font_families.h"
#include "guarded.h"
#include "main_window.h"
#include "startup.h"

int main(int argc, char* argv[]) {
    StartupPieces pieces;
#ifdef ZV71_BENCH_STARTUP_PIECES
    // The benchmark's build alone: --without=PIECE leaves a workaround out;
    // --pieces lists them.
    if (argc == 2 && std::string_view(argv[1]) == "--pieces") {
        for (const std::string_view name : StartupPieceNames()) std::printf("%.*s\n", int(name.size()), name.data());
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (!LeaveOut(pieces, argv[i])) return 2;
    }
#endif
    // The command line is ignored: Qt sees only the program's name, from
    // which it takes the application's title.
    int qtArgc = argc > 0 ? 1 : 0;
    const StartedApplication application(qtArgc, argv, pieces);

    RunGuarded(nullptr, [] {
        const FontFamilies families = ResolveFontFamilies();
        MainWindow form1(families);
        form1.show();
        QApplication::exec();
    });
    return 0;
}
