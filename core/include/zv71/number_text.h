#pragma once
// The text forms of numbers. Pure functions: no locale, no state.

#include <cstdint>
#include <string>
#include <string_view>

namespace zv71 {

// 15 significant digits, halves away from zero, no trailing zeros; fixed form
// for rounded magnitudes 0.0001 .. 999999999999999, else "dE-n" form. Zero of
// either sign is "0"; infinities "INF", not-a-number "NAN". The separator is
// one character in UTF-8: at most 4 bytes.
std::string NumberText(double v, std::string_view separator);

// Decimal digits, "-" when negative.
std::string IntegerText(std::int32_t v);

}  // namespace zv71
