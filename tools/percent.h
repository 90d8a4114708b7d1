#pragma once
// The %XX escapes of paste= text, which lets any byte, blanks and zero bytes
// included, through the command line and the blank-separated token stream;
// and the same form for showing a token in a message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zv71::driver {

// "%XX" (two hex digits, either case) becomes the byte XX; every other byte is
// kept. A "%" not followed by two hex digits makes the text unreadable: nullopt.
std::optional<std::string> PercentDecode(std::string_view text);

// How much of a text Shown shows at most, in bytes as printed.
inline constexpr std::size_t kShownBytes = 64;

// How many combining marks one character may carry in what Shown shows.
inline constexpr std::size_t kMarksShown = 2;

// A text made safe to print on one line of a message: characters that show
// as themselves stay as they are; every byte of the others (blanks, controls,
// format and hidden characters, see IsHidden), of a combining mark with no
// character shown before it or past kMarksShown on one, of what is not UTF-8,
// and "%" and "'" as %XX. What would print past limit bytes becomes "…".
std::string Shown(std::string_view text, std::size_t limit = kShownBytes);

}  // namespace zv71::driver
