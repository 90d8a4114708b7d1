#pragma once
// Percent-decoding of the text of a paste=TEXT token, so that spaces, tabs and
// line breaks can be written on a command line or in a whitespace-separated
// token stream.

#include <optional>
#include <string>
#include <string_view>

namespace zv71::driver {

// "%XX" (two hex digits, either case) becomes the byte XX; every other byte is
// kept. A "%" not followed by two hex digits makes the text unreadable: nullopt.
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace zv71::driver
