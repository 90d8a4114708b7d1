// A click on a key of the window, through its handler and the core to the
// display labels and their paint, beside the same click in a bare Qt window
// of one button and one label whose click sets the label's text, each
// clicked in its window made active, so that the keys take the focus as they
// do for a user. Both run
// in one process, in interleaved rounds, and the figures are the medians of
// the rounds with their spread. Also the window's click with painting off:
// the handler's share.
// Run offscreen: QT_QPA_PLATFORM=offscreen bench_window [rounds] [clicks per round]

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "font_families.h"
#include "main_window.h"

namespace {

struct Spread {
    double median, min, max;
};

Spread Of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Microseconds per click over one round, in the window made active first,
// as the window that a user clicks is: a key takes the focus only there.
// Never inlined: bench/click_instructions.sh counts each round's
// instructions from its entry to its return.
[[gnu::noinline]] double ClickRound(QWidget& window, const std::function<void()>& click, int clicks) {
    window.activateWindow();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < clicks; ++i) click();
    return double(timer.nsecsElapsed()) / 1e3 / clicks;
}

void Print(const char* what, Spread s) {
    std::printf("%-44s %7.1f us (%5.1f to %5.1f)\n", what, s.median, s.min, s.max);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int clicks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;

    MainWindow window(ResolveFontFamilies());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    // 12,5 ↑ 3 + 4 × 7 ÷ F 7 XY — ; digits, arithmetic, a function, the stack
    std::vector<QAbstractButton*> keys;
    for (const char* name :
         {"Button1", "Button2", "Button11", "Button5", "Button16", "Button3", "Button20", "Button4", "Button19",
          "Button7", "Button17", "Button26", "Button7", "Button15", "Button18", "BitBtn1"}) {
        auto* key = window.findChild<QAbstractButton*>(QString::fromUtf8(name));
        if (!key) return 1;
        keys.push_back(key);
    }
    std::size_t next = 0;
    const auto zv71Click = [&] {
        QTest::mouseClick(keys[next], Qt::LeftButton);
        next = (next + 1) % keys.size();
        QCoreApplication::processEvents();
    };

    QWidget bare;
    bare.setFixedSize(120, 60);
    auto* button = new QPushButton(QStringLiteral("7"), &bare);
    button->setGeometry(10, 10, 40, 40);
    auto* label = new QLabel(QStringLiteral("0"), &bare);
    label->setGeometry(60, 10, 50, 40);
    int count = 0;
    QObject::connect(button, &QPushButton::clicked, label, [&] { label->setText(QString::number(++count)); });
    bare.move(window.geometry().topRight());
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) return 1;
    const auto bareClick = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    };

    const auto zv71Round = [&] { return ClickRound(window, zv71Click, clicks); };
    const auto bareRound = [&] { return ClickRound(bare, bareClick, clicks); };
    zv71Round();  // warm-up
    bareRound();
    std::vector<double> ours, theirs, ratios, unpainted;
    for (int r = 0; r < rounds; ++r) {
        const bool oursFirst = r % 2 == 0;
        const double a = oursFirst ? zv71Round() : 0;
        const double b = bareRound();
        const double c = oursFirst ? a : zv71Round();
        ours.push_back(c);
        theirs.push_back(b);
        ratios.push_back(c / b);
    }
    window.setUpdatesEnabled(false);
    for (int r = 0; r < rounds; ++r) unpainted.push_back(zv71Round());
    window.setUpdatesEnabled(true);

    std::printf("a click with its paint, median (min to max) of %d interleaved rounds of %d clicks\n", rounds, clicks);
    Print("zv71 key (handler, core, labels, paint)", Of(ours));
    Print("bare Qt window, one button and one label", Of(theirs));
    Print("zv71 key, painting off (handler and core)", Of(unpainted));
    const Spread r = Of(ratios);
    std::printf("  ratio zv71 / bare window, a click          %5.2f (%4.2f to %4.2f)   target <= 1.00\n", r.median,
                r.min, r.max);
    return 0;
}
