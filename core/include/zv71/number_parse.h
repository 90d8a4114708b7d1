#pragma once
// Reading a number from text, as the paste does. Pure: no locale, no state.

#include <optional>
#include <string_view>

namespace zv71 {

// Accepts: spaces, optional sign, digits with at most one separator, optional
// exponent (E or e, optional sign, digits), spaces. Nothing else: no tabs, no
// line breaks, no thousands separators. The value is read in extended
// precision and rounded to double; a value beyond the double range is refused.
std::optional<double> ParseNumberText(std::string_view text, std::string_view separator);

}  // namespace zv71
