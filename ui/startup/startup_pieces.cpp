/*
 * One table ties each bench name to its flag in StartupPieces, both for listing the names and for
 * switching a piece off.
 */
#include "startup_pieces.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, bool StartupPieces::*> kNames[] = {
    {"font-configuration", &StartupPieces::ownFontConfiguration},
    {"libpng-icon", &StartupPieces::libpngIcon},
    {"deferred-icons", &StartupPieces::deferredOverflowIcons},
};

}  // namespace

std::vector<std::string_view> StartupPieceNames() {
    std::vector<std::string_view> names;
    for (const auto& [name, member] : kNames) names.push_back(name);
    return names;
}

bool LeaveOut(StartupPieces& pieces, std::string_view option) {
    constexpr std::string_view prefix = "--without=";
    if (!option.starts_with(prefix)) return false;
    // The rest must equal a name exactly: --without=libpng-icon clears libpngIcon, while
    // --without=libpng returns false and changes nothing.
    option.remove_prefix(prefix.size());
    for (const auto& [name, member] : kNames) {
        if (option == name) {
            pieces.*member = false;
            return true;
        }
    }
    return false;
}
