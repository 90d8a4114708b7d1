/*
 * Cuts text at spaces and tells multi-key numbers from single keys.
 */
#include "tokens.h"

namespace zv71::test {

std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const auto end = text.find(' ');
        // With no space left, end is npos and substr takes the whole rest.
        tokens.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return tokens;
}

bool IsWholeNumber(std::string_view token) {
    // A single character such as "5" is already a key token, so it gives false.
    return token.size() > 1 && token.find_first_not_of("0123456789,") == std::string_view::npos;
}

}  // namespace zv71::test
