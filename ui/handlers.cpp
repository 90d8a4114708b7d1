// The click handlers: each runs one operation through RunGuarded. A key's
// handler presses the key its layout row names, bound when its button was
// built.

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <chrono>

#include "announcer.h"
#include "zv71/clipboard.h"
#include "clipboard_fetch.h"
#include "clipboard_text.h"
#include "error_box.h"
#include "guarded.h"
#include "help_window.h"
#include "key_speech.h"
#include "line_label.h"
#include "zv71/keys.h"
#include "zv71/listing.h"
#include "zv71/machine.h"
#include "main_window.h"
#include "register_box.h"

// Through the core's one dispatch.
void MainWindow::Press(const zv71::KeyInfo& key) {
    RunKey([&] { key.press(machine); });
}

void MainWindow::RunKey(const std::function<void()>& operation) {
    KeyChange change;
    // The revision, not the text: a copy kept would make each digit copy the
    // whole line as it grows.
    const quint64 xBefore = label37_->Revision();
    const std::array<bool, 4> markedBefore = MarkedNow();
    keyRunning_ = true;
    xWritten_ = false;
    const bool done = RunGuarded(this, operation);
    keyRunning_ = false;
    if (!done) {
        // The box was the key's outcome; what X is now is told after it.
        announcer_->TellWhenActive();
        return;
    }
    change.xWritten = xWritten_;
    change.xChanged = label37_->Revision() != xBefore;
    change.xAfter = label37_->text();
    const zv71::EntryState entry = machine.state.EntryState;
    change.typing = entry == zv71::esInteger || entry == zv71::esFraction || entry == zv71::esExponent;
    change.prefix = PrefixFace(machine.state.PrefixMode);
    const std::array<bool, 4> markedAfter = MarkedNow();
    // Those turned on first: they name the quantities entered.
    for (const bool on : {true, false}) {
        for (std::size_t i = 0; i < markers_.size(); ++i) {
            if (markedAfter[i] == on && markedBefore[i] != on)
                change.markers << QString::fromUtf8(on ? markerNames_[i]->on : markerNames_[i]->off);
        }
    }
    announcer_->Tell(KeySpeech(change));
}

std::array<bool, 4> MainWindow::MarkedNow() const {
    std::array<bool, 4> marked{};
    for (std::size_t i = 0; i < markers_.size(); ++i) marked[i] = markers_[i]->text().contains(u'*');
    return marked;
}

void MainWindow::Button1Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button11Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button12Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button13Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::BitBtn1Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button26Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button22Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button23Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button20Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button18Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button19Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button17Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button15Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button16Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button28Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button29Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button30Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button31Click(const zv71::KeyInfo& key) { Press(key); }
void MainWindow::Button14Click(const zv71::KeyInfo& key) { Press(key); }

namespace {

// Most owners answer within a few milliseconds; a slower one must not make
// the pop-up wait.
constexpr std::chrono::milliseconds kClipboardWait{100};

}  // namespace

bool MainWindow::PopupMenu1Popup() {
    // Disabled first: so it stays while the text has not come, and when anything fails.
    n8_->setEnabled(false);
    const ClipboardFetch::Result read = clipboard_->Fetch(
        kClipboardWait, [this](const std::optional<std::string>& text) { PopupMenu1TextArrived(text); });
    if (!read.arrived) return true;
    bool refused = false;
    const bool done = RunGuarded(this, [&] {
        const zv71::PasteCheck check = zv71::PreparePaste(machine, read.text);
        n8_->setEnabled(check == zv71::PasteCheck::Number);
        refused = check == zv71::PasteCheck::NotNumber;
        // The text is read once; its box decodes only what it shows.
        if (refused) ShowConvertErrorBox(this, *read.text);
    });
    return done && !refused;
}

void MainWindow::PopupMenu1TextArrived(const std::optional<std::string>& text) {
    if (!popupMenu1_->isVisible() || !text) return;
    // The pop-up is already open: a text that is no number leaves "Вставить"
    // disabled, with no box over the menu.
    RunGuarded(this, [&] { n8_->setEnabled(zv71::PreparePaste(machine, *text) == zv71::PasteCheck::Number); });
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
