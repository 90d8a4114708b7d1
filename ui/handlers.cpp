// The click handlers: each runs one operation through RunGuarded.

#include <QCoreApplication>
#include <QMenu>

#include "core/clipboard.h"
#include "core/listing.h"
#include "core/machine.h"
#include "guarded.h"
#include "main_window.h"
#include "ui/dialogs/clipboard_text.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/register_box.h"

void MainWindow::Button1Click() {
    const int digit = sender() ? sender()->property("Tag").toInt() : 0;
    RunGuarded(this, [&] { zv71::DigitKey(machine, digit); });
}

void MainWindow::Button11Click() { RunGuarded(this, [&] { zv71::CommaKey(machine); }); }
void MainWindow::Button12Click() { RunGuarded(this, [&] { zv71::SignKey(machine); }); }
void MainWindow::Button13Click() { RunGuarded(this, [&] { zv71::ExponentKey(machine); }); }
void MainWindow::BitBtn1Click() { RunGuarded(this, [&] { zv71::ClearKey(machine); }); }
void MainWindow::Button26Click() { RunGuarded(this, [&] { zv71::FKey(machine); }); }
void MainWindow::Button22Click() { RunGuarded(this, [&] { zv71::RecallKey(machine); }); }
void MainWindow::Button23Click() { RunGuarded(this, [&] { zv71::StoreKey(machine); }); }
void MainWindow::Button20Click() { RunGuarded(this, [&] { zv71::AddKey(machine); }); }
void MainWindow::Button18Click() { RunGuarded(this, [&] { zv71::SubtractKey(machine); }); }
void MainWindow::Button19Click() { RunGuarded(this, [&] { zv71::MultiplyKey(machine); }); }
void MainWindow::Button17Click() { RunGuarded(this, [&] { zv71::DivideKey(machine); }); }
void MainWindow::Button15Click() { RunGuarded(this, [&] { zv71::SwapKey(machine); }); }
void MainWindow::Button16Click() { RunGuarded(this, [&] { zv71::LiftKey(machine); }); }
void MainWindow::Button28Click() { RunGuarded(this, [&] { zv71::ResistanceKey(machine); }); }
void MainWindow::Button29Click() { RunGuarded(this, [&] { zv71::InductanceKey(machine); }); }
void MainWindow::Button30Click() { RunGuarded(this, [&] { zv71::CapacitanceKey(machine); }); }
void MainWindow::Button31Click() { RunGuarded(this, [&] { zv71::FrequencyKey(machine); }); }
void MainWindow::Button14Click() { RunGuarded(this, [&] { zv71::OmegaKey(machine); }); }

bool MainWindow::PopupMenu1Popup() {
    // Disabled first, so that text that does not convert leaves it disabled.
    n8_->setEnabled(false);
    return RunGuarded(this, [&] {
        // The text is read once; a message about it quotes only what its box shows.
        const std::optional<std::string> text = ReadClipboardText();
        n8_->setEnabled(text && zv71::PreparePaste(machine, *text, QuotedPart(*text)));
    });
}

void MainWindow::N4Click() { RunGuarded(this, [&] { WriteClipboardText(zv71::CopyText(machine)); }); }
void MainWindow::N8Click() { RunGuarded(this, [&] { zv71::PasteX(machine); }); }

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
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}
