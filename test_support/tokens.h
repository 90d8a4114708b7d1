#pragma once
// Key sequences written as space-separated tokens, e.g. "1 2 , 5 UP 3 +".

#include <string_view>
#include <vector>

namespace zv71::test {

// The tokens between runs of spaces; the views point into text.
std::vector<std::string_view> SplitTokens(std::string_view text);

// A number written whole ("12,5", "308"): typed key by key.
bool IsWholeNumber(std::string_view token);

}  // namespace zv71::test
