// The window as the core's three surfaces.

#include <QLabel>
#include <QSlider>

#include "angle_switch.h"
#include "announcer.h"
#include "line_label.h"
#include "main_window.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void MainWindow::SetLineText(zv71::DisplayLine line, std::string_view text) {
    lines_[static_cast<std::size_t>(line)]->SetText(FromUtf8(text));
    LineWritten(line);
}

// A digit typed converts only itself.
void MainWindow::AppendLineText(zv71::DisplayLine line, std::string_view text) {
    lines_[static_cast<std::size_t>(line)]->Append(FromUtf8(text));
    LineWritten(line);
}

// The focus is on a key, not on the line: the X line is also spoken, after
// a key as part of what the key changed.
void MainWindow::LineWritten(zv71::DisplayLine line) {
    if (line != zv71::DisplayLine::LineX) return;
    if (keyRunning_) xWritten_ = true;
    else if (announcer_) announcer_->Show();
}

std::string MainWindow::LineText(zv71::DisplayLine line) const {
    return lines_[static_cast<std::size_t>(line)]->text().toStdString();
}

// Spoken by the state the core has marked, not by the caption.
void MainWindow::SetMarkerText(int bit, std::string_view text) {
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        if (markerRows_[i]->markerBit != bit) continue;
        markers_[i]->setText(FromUtf8(text));
        const SpokenStates& spoken = markerRows_[i]->spokenStates;
        const bool marked = (machine.state.ParamPair & bit) != 0;
        markers_[i]->setAccessibleName(QString::fromUtf8(marked ? spoken.on : spoken.off));
    }
}

int MainWindow::Position() const { return trackBar1_->value(); }
