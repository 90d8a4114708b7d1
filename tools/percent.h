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

// How much of a text Shown shows, in bytes of the text.
inline constexpr std::size_t kShownBytes = 64;

// A text made safe to print on one line of a message: printable ASCII and
// printable UTF-8 characters as they are; blanks, controls, layout controls,
// bytes that are not UTF-8, "%" and "'" as %XX. Only the first kShownBytes
// bytes of a longer text, followed by "…".
std::string Shown(std::string_view text);

}  // namespace zv71::driver
