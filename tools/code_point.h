#pragma once
// The classes of characters the driver's messages and its --sep option care
// about; the characters themselves are read by ReadCodePoint (utf8.h).

#include <cstdint>

namespace zv71::driver {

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
