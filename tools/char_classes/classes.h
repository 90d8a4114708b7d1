#pragma once
// Unicode's classes of every code point, as far as the driver's messages and
// its --sep option ask about them. The table is written at build time from
// the build machine's ICU, so the driver needs no ICU of its own to run: a
// program built on one Debian release then runs on the next, whose ICU has
// another soname.

#include <cstdint>

namespace zv71::driver {

enum CharClassBits : std::uint8_t {
    kHiddenType = 1,        // control, format, unassigned, private use, surrogate, separators
    kDefaultIgnorable = 2,  // drawn as nothing: fillers, variation selectors, tags
    kCombiningMark = 4,     // Mn, Mc, Me
    kNumber = 8,            // Nd, Nl, No
};

// The first code point of each run of code points with the same classes.
struct CharClassRun {
    std::uint32_t first;
    std::uint8_t bits;
};

// The classes of a code point up to U+10FFFF; beyond it, hidden.
std::uint8_t CharClassesOf(std::uint32_t cp);

}  // namespace zv71::driver
