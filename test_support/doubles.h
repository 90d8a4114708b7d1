#pragma once
// Doubles compared bit for bit, so that -0 and 0 differ, the last bit of a
// rounding counts and a NaN is never equal to a number.

#include <bit>
#include <cstdint>
#include <string>

namespace zv71::test {

inline bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// "%.17g" and the bits, e.g. "0.10000000000000001 (0x3fb999999999999a)".
std::string ShowDouble(double v);

}  // namespace zv71::test
