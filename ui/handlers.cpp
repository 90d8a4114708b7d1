// The click handlers: each runs one operation through RunGuarded. A key's
// handler presses the key its layout row names.

#include <QCoreApplication>
#include <QMenu>

#include <chrono>

#include "clipboard.h"
#include "clipboard_fetch.h"
#include "clipboard_text.h"
#include "guarded.h"
#include "help_window.h"
#include "keys.h"
#include "listing.h"
#include "machine.h"
#include "main_window.h"
#include "register_box.h"

void MainWindow::Button1Click() {
    const int digit = sender() ? sender()->property("Tag").toInt() : 0;
    RunGuarded(this, [&] { zv71::DigitKey(machine, digit); });
}

// The key that the layout gives this component, pressed through the core's
// one dispatch.
void MainWindow::Press(std::string_view component) {
    const zv71::KeyInfo* key = KeyOf(component);
    Q_ASSERT(key);
    RunGuarded(this, [&] { key->press(machine); });
}

void MainWindow::Button11Click() { Press("Button11"); }
void MainWindow::Button12Click() { Press("Button12"); }
void MainWindow::Button13Click() { Press("Button13"); }
void MainWindow::BitBtn1Click() { Press("BitBtn1"); }
void MainWindow::Button26Click() { Press("Button26"); }
void MainWindow::Button22Click() { Press("Button22"); }
void MainWindow::Button23Click() { Press("Button23"); }
void MainWindow::Button20Click() { Press("Button20"); }
void MainWindow::Button18Click() { Press("Button18"); }
void MainWindow::Button19Click() { Press("Button19"); }
void MainWindow::Button17Click() { Press("Button17"); }
void MainWindow::Button15Click() { Press("Button15"); }
void MainWindow::Button16Click() { Press("Button16"); }
void MainWindow::Button28Click() { Press("Button28"); }
void MainWindow::Button29Click() { Press("Button29"); }
void MainWindow::Button30Click() { Press("Button30"); }
void MainWindow::Button31Click() { Press("Button31"); }
void MainWindow::Button14Click() { Press("Button14"); }

namespace {

// Most owners answer within a few milliseconds; a slower one must not make
// the pop-up wait.
constexpr std::chrono::milliseconds kClipboardWait{100};

}  // namespace

bool MainWindow::PopupMenu1Popup() {
    // Disabled first, so that text that does not convert leaves it disabled.
    n8_->setEnabled(false);
    const ClipboardFetch::Result read = clipboard_->Fetch(
        kClipboardWait, [this](const std::optional<std::string>& text) { PopupMenu1TextArrived(text); });
    if (!read.arrived) return true;
    return RunGuarded(this, [&] {
        // The text is read once; a message about it quotes only what its box shows.
        const std::optional<std::string>& text = read.text;
        n8_->setEnabled(text && zv71::PreparePaste(machine, *text, QuotedPart(*text)));
    });
}

void MainWindow::PopupMenu1TextArrived(const std::optional<std::string>& text) {
    if (!popupMenu1_->isVisible() || !text) return;
    RunGuarded(this, [&] {
        try {
            n8_->setEnabled(zv71::PreparePaste(machine, *text, QuotedPart(*text)));
        } catch (const zv71::ConvertError&) {
            // The pop-up is already open: a text that is no number leaves
            // "Вставить" disabled, with no box over the menu.
        }
    });
}

void MainWindow::N4Click() {
    RunGuarded(this, [&] { WriteClipboardText(zv71::CopyText(machine)); });
}
void MainWindow::N8Click() {
    RunGuarded(this, [&] { zv71::PasteX(machine); });
}

void MainWindow::N11Click() {
    RunGuarded(this, [&] {
        ShowRegisterBox(this, QString::fromStdString(zv71::RegisterListing(machine.state, machine.separator)));
    });
}

void MainWindow::N10Click() {
    if (form2_) form2_->ShowInFront();
}

void MainWindow::N7Click() {
    // Posted, so that whatever is already queued is handled first.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
