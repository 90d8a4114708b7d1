/*
 * Starts the font thread before QApplication is built, as fonts_ is declared ahead of
 * application_, and joins it before setting the style and the desktop identity.
 */
#include "startup.h"

#include <QFont>

#include "app_icon.h"
#include "deferred_icons.h"

StartedApplication::StartedApplication(int& argc, char** argv, const StartupPieces& pieces)
    : fonts_(pieces.ownFontConfiguration ? std::make_unique<WindowFontSetup>(WindowFontDirectories()) : nullptr),
      application_(argc, argv) {
    // Before the first font is looked up.
    if (fonts_) fonts_->Use(QApplication::font().family());
    if (pieces.deferredOverflowIcons) QApplication::setStyle(MakeApplicationStyle());
    SetDesktopIdentity(pieces.libpngIcon ? IconReader::Libpng : IconReader::Qt);
}
