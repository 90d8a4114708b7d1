#pragma once
// The text of the register listing: nineteen lines, no trailing line feed.

#include <string>
#include <string_view>

#include "zv71/calc_state.h"

namespace zv71 {

std::string RegisterListing(const CalcState& s, std::string_view separator);

}  // namespace zv71
