#pragma once
// The program's own start-up workarounds, around Qt's start. Each is there
// only for the time it saves; bench/startup.sh measures that by leaving each
// out in turn, and bench/README.md has the figures: one that saves less than
// 0.5 ms on both Debian releases goes.

#include <QApplication>
#include <memory>

#include "font_setup.h"
#include "startup_pieces.h"

// The application object, with the workarounds around its start in the
// order Qt's start needs them.
class StartedApplication {
public:
    // argc must outlive the object, as QApplication's.
    StartedApplication(int& argc, char** argv, const StartupPieces& pieces = {});
    StartedApplication(const StartedApplication&) = delete;
    StartedApplication& operator=(const StartedApplication&) = delete;

private:
    // Built on a thread of its own beside the application object's start.
    std::unique_ptr<WindowFontSetup> fonts_;
    QApplication application_;
};
