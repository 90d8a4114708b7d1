// Time from a right click on the X line to its open pop-up, for clipboard
// owners that answer at once, slowly, in pieces or never; and, beside it, how
// long Qt's own clipboard takes to read the same owner on the interface
// thread. Then the memory the window holds while an owner streams without
// end, and after; and the pop-up with a hung owner after the reader lost its
// connection, or could not get one. Runs under an X server:
// xvfb-run -a bench_popup_clipboard OWNER FILLER, OWNER and FILLER being the
// test build's x11_clipboard_owner and x11_display_filler. A measurement, not
// a test.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

#include "clipboard_text.h"
#include "font_families.h"
#include "main_window.h"

namespace {

bool StartOwner(QProcess& owner, const QString& program, const QStringList& arguments) {
    owner.start(program, arguments);
    if (!owner.waitForReadyRead(20'000)) return false;
    return owner.readLine() == "ready\n";
}

// Ended, not replaced: Qt may know no server time late enough to take the
// clipboard from an owner that took it at the current time.
void EndOwner(QProcess& owner) {
    owner.kill();
    owner.waitForFinished(20'000);
}

// One of this process's memory figures from /proc, in MiB.
double MiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
    }
    return -1;
}

// A right click on the X line; the milliseconds until it returns with the
// pop-up open.
double RightClick(QLabel* label) {
    const QPoint pos = label->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, label->mapToGlobal(pos));
    QElapsedTimer clock;
    clock.start();
    QApplication::sendEvent(label, &event);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

int EndlessOwner(const QString& program, QLabel* label, QMenu* popup) {
    std::printf("\n%-58s %8s\n", "an owner streaming without end", "RSS, MiB");
    const double before = MiB("VmRSS:");
    std::printf("%-58s %8.0f\n", "before", before);
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) return 1;
    QProcess owner;
    if (!StartOwner(owner, program, {QStringLiteral("endless")})) return 1;
    RightClick(label);
    QTest::qWait(10'000);
    std::printf("%-58s %8.0f\n", "peak over 10 s with the pop-up open", MiB("VmHWM:"));
    popup->close();
    QTest::qWait(1000);
    std::printf("%-58s %8.0f\n", "1 s after the pop-up closed", MiB("VmRSS:"));
    EndOwner(owner);
    QProcess honest;
    if (!StartOwner(honest, program, {QStringLiteral("slow0")})) return 1;
    RightClick(label);
    popup->close();
    EndOwner(honest);
    std::printf("%-58s %8.0f\n", "after an ordinary read", MiB("VmRSS:"));
    return 0;
}

int AfterReaderFailures(const QString& program, const QString& filler) {
    std::printf("\n%-58s %8s\n", "a hung owner after the reader failed", "ms");
    MainWindow window(ResolveFontFamilies());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label37"));
    auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    // The first right click while the server takes no more connections.
    QProcess hung;
    if (!StartOwner(hung, program, {QStringLiteral("silent")})) return 1;
    QProcess full;
    full.start(filler);
    if (!full.waitForReadyRead(20'000) || full.readLine() != "full\n") return 1;
    const double refused = RightClick(label);
    popup->close();
    full.write("\n");
    if (!full.waitForFinished(20'000)) return 1;
    std::printf("%-58s %8.1f\n", "first connection refused: that pop-up", refused);
    QTest::qWait(1100);
    std::printf("%-58s %8.1f\n", "then, connections free again, the next", RightClick(label));
    popup->close();
    EndOwner(hung);
    // An owner that closes the reader's connection at its first request.
    QProcess killer;
    if (!StartOwner(killer, program, {QStringLiteral("kill")})) return 1;
    const double closed = RightClick(label);
    popup->close();
    EndOwner(killer);
    std::printf("%-58s %8.1f\n", "connection closed during a read: that pop-up", closed);
    QProcess again;
    if (!StartOwner(again, program, {QStringLiteral("silent")})) return 1;
    std::printf("%-58s %8.1f\n", "then the next, with a hung owner", RightClick(label));
    popup->close();
    EndOwner(again);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s x11_clipboard_owner x11_display_filler\n", argv[0]);
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    MainWindow window(ResolveFontFamilies());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label37"));
    auto* popup = window.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    auto* paste = window.findChild<QAction*>(QStringLiteral("N8"));

    struct Owner {
        const char* name;
        QStringList arguments;
    };
    const Owner owners[] = {
        {"answers at once", {QStringLiteral("slow0")}},
        {"refuses the text", {QStringLiteral("refuse")}},
        {"never answers", {QStringLiteral("silent")}},
        {"answers only the targets", {QStringLiteral("targets")}},
        {"dies during the transfer", {QStringLiteral("die")}},
        {"slow (2 s), honest", {QStringLiteral("slow")}},
        {"100 MB in pieces", {QStringLiteral("big")}},
    };
    std::printf("%-26s %16s %16s %14s\n", "owner", "pop-up now, ms", "Qt's read, ms", "item enabled");
    for (const Owner& o : owners) {
        QProcess owner;
        if (!StartOwner(owner, program, o.arguments)) return 1;
        const QPoint pos = label->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, label->mapToGlobal(pos));
        QElapsedTimer clock;
        clock.start();
        QApplication::sendEvent(label, &event);
        const double popupMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const bool opened = popup->isVisible();
        // A late text may enable the item while the pop-up is open.
        const bool enabledInTime = QTest::qWaitFor([&] { return paste->isEnabled(); }, 5000);
        const double enabledMs = enabledInTime ? static_cast<double>(clock.nsecsElapsed()) / 1e6 : -1;
        popup->close();
        EndOwner(owner);

        QProcess again;
        if (!StartOwner(again, program, o.arguments)) return 1;
        clock.restart();
        (void)ReadClipboardText();
        const double qtMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        EndOwner(again);
        char enabled[32] = "never";
        if (enabledMs >= 0) std::snprintf(enabled, sizeof enabled, "after %.0f ms", enabledMs);
        std::printf("%-26s %16.2f %16.1f %14s%s\n", o.name, popupMs, qtMs, enabled, opened ? "" : "  (no pop-up)");
    }
    if (EndlessOwner(program, label, popup) != 0) return 1;
    return AfterReaderFailures(program, QString::fromLocal8Bit(argv[2]));
}
