// Digits typed into one number in the window, offscreen: each digit a click
// of its key (the button's click, without the mouse's events), the handler,
// the core, the X line and the screen reader's path, then the window's paint.
// The X line grows with every digit; each digit must still cost the same.
// Prints the digits per second over each decade of the line's length.
// A measurement, never a test.
// Run: QT_QPA_PLATFORM=offscreen bench_window_digits [digits] [stream] [unpainted]
//   digits: 1000000 unless given; stream: zeros (X stays 0, the default) or
//   fraction ("1," then sevens); unpainted: with the window's painting off
//   (the handler's, the core's and the line's share)

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "font_families.h"
#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const long digits = argc > 1 ? std::max(1L, std::atol(argv[1])) : 1000000;
    const bool fraction = argc > 2 && std::strcmp(argv[2], "fraction") == 0;
    const bool painted = !(argc > 3 && std::strcmp(argv[3], "unpainted") == 0);

    MainWindow window(ResolveFontFamilies());
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    const auto key = [&](const char* name) { return window.findChild<QAbstractButton*>(QString::fromUtf8(name)); };
    QAbstractButton* digit = key(fraction ? "Button7" : "Button10");
    if (!digit || !key("Button1") || !key("Button11")) return 1;
    if (fraction) {
        key("Button1")->click();
        key("Button11")->click();
    }
    QCoreApplication::processEvents();
    window.setUpdatesEnabled(painted);

    std::printf("%ld digits (%s), each clicked%s\n", digits, fraction ? "1, then sevens" : "zeros",
                painted ? " and painted" : ", painting off");
    QElapsedTimer timer;
    timer.start();
    qint64 decadeStart = 0;
    long from = 0;
    for (long typed = 1; typed <= digits; ++typed) {
        digit->click();
        QCoreApplication::processEvents();
        // At 10, 100, ... and at the end: the rate over the digits since the last mark.
        long mark = 10;
        while (mark < typed) mark *= 10;
        if (typed == mark || typed == digits) {
            const qint64 now = timer.nsecsElapsed();
            const double seconds = double(now - decadeStart) / 1e9;
            std::printf("  digits %8ld to %8ld   %10.0f digits/s\n", from + 1, typed, double(typed - from) / seconds);
            std::fflush(stdout);
            decadeStart = now;
            from = typed;
        }
    }
    const double total = double(timer.nsecsElapsed()) / 1e9;
    const QLabel* x = window.findChild<QLabel*>(QStringLiteral("Label37"));
    std::printf("all %ld digits in %.2f s   %10.0f digits/s   (the X line holds %lld characters)\n", digits, total,
                double(digits) / total, x ? static_cast<long long>(x->text().size()) : -1LL);
    return 0;
}
