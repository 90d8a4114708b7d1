/*
 * Turns decimal text into a double, or nullopt if it holds anything but one number. The scan skips
 * outer spaces, checks the form and builds a copy with '.' for the caller's separator, which
 * from_chars then reads in extended precision. It also tracks the decimal position and the
 * exponent, to tell too small from too large afterwards.
 */
#include "number_parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zv71 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> ParseNumberText(std::string_view text, std::string_view separator) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ') --end;
    // Cutting the tail keeps a separator match from running into the trailing spaces, so i can't
    // pass end.
    text = text.substr(0, end);

    // The same number in the form from_chars reads: [-]digits[.digits][e[-]digits].
    std::string plain;
    plain.reserve(end - i + 2);
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        // A leading '+' is dropped because from_chars doesn't accept one.
        if (text[i] == '-') plain += '-';
        ++i;
    }
    long long magnitude = 0;  // decimal position of the first significant digit
    bool seenSeparator = false, seenDigit = false, seenNonZero = false;
    while (i < end) {
        if (IsDigit(text[i])) {
            seenDigit = true;
            if (text[i] != '0') seenNonZero = true;
            // 12.5 gives 2 and 0.0012 gives -2: the value is 0.d x 10^magnitude.
            if (!seenSeparator && seenNonZero) ++magnitude;
            if (seenSeparator && !seenNonZero) --magnitude;
            plain += text[i++];
        } else if (!seenSeparator && !separator.empty() && text.substr(i, separator.size()) == separator) {
            seenSeparator = true;
            plain += '.';
            i += separator.size();
        } else {
            break;
        }
    }
    if (!seenDigit) return std::nullopt;

    bool negativeExponent = false;
    long long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            if (negativeExponent) plain += '-';
            ++i;
        }
        if (i == end || !IsDigit(text[i])) return std::nullopt;
        while (i < end && IsDigit(text[i])) {
            // Growth stops at 1e9, so the count can't overflow; plain still gets every digit.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            plain += text[i++];
        }
    }
    if (i != end) return std::nullopt;

    long double value = 0;
    const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (r.ptr != plain.data() + plain.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // Too small even for extended precision reads as zero, too large is refused.
        const long long scale = magnitude + (negativeExponent ? -exponent : exponent);
        // 1E-5000 gives 1 - 5000 = -4999 and reads as zero; 1E5000 gives 5001 and is refused.
        if (scale > 0) return std::nullopt;
        return plain[0] == '-' ? -0.0 : 0.0;
    }
    if (r.ec != std::errc()) return std::nullopt;
    const double rounded = static_cast<double>(value);
    // 1E400 can fit a long double and still become infinite as a double.
    if (std::isinf(rounded)) return std::nullopt;
    return rounded;
}

}  // namespace zv71
