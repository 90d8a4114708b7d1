// The window as the core's three surfaces.

#include <QLabel>
#include <QSlider>

#include "announcer.h"
#include "line_font.h"
#include "main_window.h"

void MainWindow::SetLineText(zv71::DisplayLine line, std::string_view text) {
    const auto index = static_cast<std::size_t>(line);
    const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QLabel* label = lines_[index];
    if (label->text() != shown) {
        // Repainted only where it shows: Qt would otherwise lay out and draw
        // the line over it again, for the row it covers.
        const bool updates = label->updatesEnabled();
        label->setAttribute(Qt::WA_UpdatesDisabled);
        label->setFont(LineFontFor(lineFonts_[index], shown, label->contentsRect().width()));
        label->setText(shown);
        label->setAttribute(Qt::WA_UpdatesDisabled, !updates);
        if (updates) label->update(lineShown_[index]);
    }
    // A screen reader reads a line by its name: "Строка X: 12.5".
    lines_[index]->setAccessibleName(lineNames_[index] + QString::fromUtf8(kSpokenLineSeparator) + shown);
    // The focus is on a key, not on the line: the X line is also spoken,
    // after a key as part of what the key changed.
    if (line != zv71::DisplayLine::LineX) return;
    if (keyRunning_) xWritten_ = true;
    else if (announcer_) announcer_->Show(shown);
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
    const QString shown = QString::fromUtf8(text.data(), qsizetype(text.size()));
    markers_[index]->setText(shown);
    const SpokenStates& spoken = *markerNames_[index];
    markers_[index]->setAccessibleName(QString::fromUtf8(shown.contains(u'*') ? spoken.on : spoken.off));
}

int MainWindow::Position() const { return trackBar1_->value(); }
