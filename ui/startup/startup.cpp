#include "startup.h"

#include <QDBusConnection>
#include <QFont>

#include "app_icon.h"
#include "deferred_icons.h"

StartedApplication::StartedApplication(int& argc, char** argv, const StartupPieces& pieces)
    : pieces_(pieces),
      fonts_(pieces.ownFontConfiguration ? std::make_unique<WindowFontSetup>(WindowFontDirectories()) : nullptr),
      application_(argc, argv) {
    // The first label that the window builds starts the screen readers'
    // bridge, which waits for the session bus: connected here on a thread
    // of its own, it is ready by then.
    if (pieces_.sessionBusThread) sessionBus_ = std::thread([] { QDBusConnection::sessionBus(); });
    // Before the first font is looked up.
    if (fonts_) fonts_->Use(QApplication::font().family());
    if (pieces_.deferredOverflowIcons) QApplication::setStyle(MakeApplicationStyle());
    SetDesktopIdentity(pieces_.libpngIcon ? IconReader::Libpng : IconReader::Qt);
}

// While the application object is still there.
StartedApplication::~StartedApplication() {
    if (sessionBus_.joinable()) sessionBus_.join();
}
