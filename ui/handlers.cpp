// The click handlers: each runs one operation through RunGuarded. A key's
// click presses the key its layout row names, bound when its button was
// built.

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <chrono>

#include "announcer.h"
#include "clipboard_fetch.h"
#include "clipboard_text.h"
#include "error_box.h"
#include "guarded.h"
#include "help_window.h"
#include "key_speech.h"
#include "line_label.h"
#include "main_window.h"
#include "register_box.h"
#include "zv71/clipboard.h"
#include "zv71/keys.h"
#include "zv71/listing.h"
#include "zv71/machine.h"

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
    DescribeKeys();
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
    std::array<MarkerChange, 4> markers;
    for (std::size_t i = 0; i < markers.size(); ++i)
        markers[i] = {markerRows_[i]->spokenStates, markedBefore[i], markedAfter[i]};
    change.markers = MarkerChanges(markers);
    announcer_->Tell(KeySpeech(change));
}

std::array<bool, 4> MainWindow::MarkedNow() const {
    std::array<bool, 4> marked{};
    for (std::size_t i = 0; i < markers_.size(); ++i)
        marked[i] = (machine.state.ParamPair & markerRows_[i]->markerBit) != 0;
    return marked;
}

void MainWindow::DescribeKeys() {
    const zv71::PrefixMode now = machine.state.PrefixMode;
    const auto registers = [](zv71::PrefixMode prefix) {
        return prefix == zv71::pfStore || prefix == zv71::pfRecall ? prefix : zv71::pfNone;
    };
    if (registers(now) == registers(describedPrefix_)) return;
    describedPrefix_ = now;
    keptDescription_ = nullptr;
    for (const auto& [key, row] : registerKeys_) {
        if (registers(now) == zv71::pfNone && key->hasFocus()) {
            keptDescription_ = key;
            continue;
        }
        key->setAccessibleDescription(KeyDescription(*row, now));
    }
}

void MainWindow::DescribeKeptKey() {
    if (!keptDescription_ || keptDescription_->hasFocus()) return;
    for (const auto& [key, row] : registerKeys_)
        if (key == keptDescription_) key->setAccessibleDescription(KeyDescription(*row, describedPrefix_));
    keptDescription_ = nullptr;
}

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
    DescribeKeys();
}

void MainWindow::N11Click() {
    RunGuarded(this, [&] {
        ShowRegisterBox(this, QString::fromStdString(zv71::RegisterListing(machine.state, machine.separator)));
    });
}

void MainWindow::N10Click() {
    CreateHelpWindow();
    form2_->ShowInFront();
}

void MainWindow::N7Click() {
    // Posted, so that whatever is already queued is handled first.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
