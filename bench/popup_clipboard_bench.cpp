// Time from a right click on the X line to its open pop-up, for clipboard
// owners that answer at once, slowly, in pieces or never; and, beside it, how
// long Qt's own clipboard takes to read the same owner on the interface
// thread. Runs under an X server: xvfb-run -a bench_popup_clipboard OWNER,
// OWNER being the test build's x11_clipboard_owner. A measurement, not a test.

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s x11_clipboard_owner\n", argv[0]);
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
    return 0;
}
