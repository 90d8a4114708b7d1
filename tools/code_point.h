#pragma once
// One UTF-8 character read from bytes, and the classes of characters the
// driver's messages and its --sep option care about.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zv71::driver {

// The length of the well-formed UTF-8 sequence at the start of text (no
// overlong form, no surrogate, at most U+10FFFF), its code point into cp;
// 0 when the text does not start with one.
std::size_t ReadCodePoint(std::string_view text, std::uint32_t& cp);

// White space: the C locale's blanks and Unicode's other spaces and breaks.
bool IsWhiteSpace(std::uint32_t cp);

// Characters that do not show as themselves on a terminal: controls, white
// space, invisible format characters, bidirectional controls.
bool IsHidden(std::uint32_t cp);

}  // namespace zv71::driver
