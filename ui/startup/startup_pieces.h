#pragma once

#include <string_view>
#include <vector>

// Which workarounds run: all of them, but in the bench's build of the program.
struct StartupPieces {
    // 3 to 5.5 ms: fontconfig reads two families' folders, not the system's whole configuration.
    bool ownFontConfiguration = true;
    // 1 to 2.5 ms on Debian 13: the icon read by libpng; Qt's reader would go through the image plugins first.
    bool libpngIcon = true;
    // 1 to 2 ms: the menu bar's overflow icons, never shown, never read through those plugins.
    bool deferredOverflowIcons = true;
};

// The names the bench gives them, for --without=NAME.
std::vector<std::string_view> StartupPieceNames();

// Leaves out the piece that --without=NAME names; false for any other text.
bool LeaveOut(StartupPieces& pieces, std::string_view option);
