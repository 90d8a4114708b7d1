#pragma once

#include <string_view>
#include <vector>

// Which workarounds run: all of them, but in the bench's build of the program.
struct StartupPieces {
    bool ownFontConfiguration = true;  // fontconfig reads two families' folders, not the system's
    bool libpngIcon = true;            // the icon read by libpng: Qt's reader would load every image plugin
    bool deferredOverflowIcons = true;  // the menu bar's overflow icons never read: the same plugins
    bool sessionBusThread = true;       // the screen readers' bridge finds the session bus connected
    bool keyFocusRepaintSkip = true;    // a click paints two keys, not three
    bool noAccelerators = true;         // no KDE accelerator manager looked for by name
};

// The names the bench gives them, for --without=NAME.
std::vector<std::string_view> StartupPieceNames();

// Leaves out the piece that --without=NAME names; false for any other text.
bool LeaveOut(StartupPieces& pieces, std::string_view option);
