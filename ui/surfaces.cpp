// The window as the core's three surfaces.

#include <QLabel>
#include <QSlider>

#include "main_window.h"

void MainWindow::SetLineText(zv71::DisplayLine line, std::string_view text) {
    lines_[static_cast<std::size_t>(line)]->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::string MainWindow::LineText(zv71::DisplayLine line) const {
    return lines_[static_cast<std::size_t>(line)]->text().toStdString();
}

void MainWindow::SetMarkerText(int bit, std::string_view text) {
    std::size_t index = 0;
    switch (bit) {
    case zv71::bitR: index = 0; break;
    case zv71::bitL: index = 1; break;
    case zv71::bitC: index = 2; break;
    case zv71::bitF: index = 3; break;
    default: return;
    }
    markers_[index]->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int MainWindow::Position() const { return trackBar1_->value(); }
