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
// space, format characters (the bidirectional controls among them), private
// use, unassigned code points, and those that Unicode lets a font draw as
// nothing (fillers, variation selectors, tags).
bool IsHidden(std::uint32_t cp);

// Marks drawn over or beside the character before them.
bool IsCombiningMark(std::uint32_t cp);

// A letter, a punctuation mark or a symbol that shows on its own: not hidden,
// not a mark, not a number of any script.
bool IsVisibleSymbol(std::uint32_t cp);

}  // namespace zv71::driver
