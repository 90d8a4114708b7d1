#pragma once
// The program's own start-up and paint workarounds, around Qt's start. Each
// is there only for the time it saves; bench/startup.sh measures that by
// leaving each out in turn (bench/README.md has the figures).

#include <QApplication>
#include <memory>
#include <thread>

#include "font_setup.h"
#include "startup_pieces.h"

// The application object, with the workarounds around its start in the
// order Qt's start needs them.
class StartedApplication {
public:
    // argc must outlive the object, as QApplication's.
    StartedApplication(int& argc, char** argv, const StartupPieces& pieces = {});
    ~StartedApplication();
    StartedApplication(const StartedApplication&) = delete;
    StartedApplication& operator=(const StartedApplication&) = delete;

    // What the window's building takes from them.
    const StartupPieces& Pieces() const { return pieces_; }

private:
    StartupPieces pieces_;
    // Built on a thread of its own beside the application object's start.
    std::unique_ptr<WindowFontSetup> fonts_;
    QApplication application_;
    std::thread sessionBus_;
};
