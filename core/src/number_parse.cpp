#include "zv71/number_parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace zv71 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that long double holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;

constexpr long double ExactPower(int k) {
    long double p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// What the grammar found, and the same number in the form from_chars reads.
struct Scanned {
    bool negative = false;
    std::uint64_t mantissa = 0;  // the first 19 significant digits
    int significant = 0;         // significant digits seen, all of them
    long long scale = 0;         // the value is mantissa x 10^scale, while significant <= 19
    long long magnitude = 0;     // decimal position of the first significant digit
    std::string_view body;       // the text without the spaces around it
};

// Spaces, [+-], digits with at most one separator, [Ee[+-]digits], spaces.
bool Scan(std::string_view text, std::string_view separator, Scanned& out) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    out.body = text.substr(i, end - i);

    if (i < end && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    bool seenSeparator = false, seenDigit = false;
    while (i < end) {
        const char c = text[i];
        if (IsDigit(c)) {
            seenDigit = true;
            if (c != '0' || out.significant > 0) {
                if (out.significant < 19) {
                    out.mantissa = out.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                    if (seenSeparator) --out.scale;
                } else if (!seenSeparator) {
                    ++out.scale;
                }
                ++out.significant;
                if (!seenSeparator) ++out.magnitude;
            } else if (seenSeparator) {
                --out.scale;
                --out.magnitude;
            }
            ++i;
        } else if (!seenSeparator && !separator.empty() && text.substr(i, separator.size()) == separator) {
            seenSeparator = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (!seenDigit) return false;

    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        if (i == end || !IsDigit(text[i])) return false;
        long long exponent = 0;
        while (i < end && IsDigit(text[i])) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negative) exponent = -exponent;
        out.scale += exponent;
        out.magnitude += exponent;
    }
    return i == end;
}

// Exact when the digits and the power of ten are both exact in long double:
// then one rounding gives what a full conversion gives.
bool FastValue(const Scanned& s, long double& value) {
    if (s.significant > 19 || s.scale < -kExactPowers || s.scale > kExactPowers) return false;
    static constexpr auto kPowers = [] {
        struct {
            long double p[kExactPowers + 1];
        } t{};
        for (int k = 0; k <= kExactPowers; ++k) t.p[k] = ExactPower(k);
        return t;
    }();
    const long double m = static_cast<long double>(s.mantissa);
    value = s.scale >= 0 ? m * kPowers.p[s.scale] : m / kPowers.p[-s.scale];
    if (s.negative) value = -value;
    return true;
}

// The accepted text in the form from_chars reads: no "+", "." for the separator.
std::string Plain(std::string_view body, std::string_view separator) {
    std::string plain;
    plain.reserve(body.size());
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    const std::size_t at = separator.empty() ? std::string_view::npos : body.find(separator);
    if (at == std::string_view::npos) {
        plain += body;
    } else {
        plain += body.substr(0, at);
        plain += '.';
        plain += body.substr(at + separator.size());
    }
    return plain;
}

std::optional<long double> FullValue(const Scanned& s, std::string_view separator) {
    const std::string plain = Plain(s.body, separator);
    long double value = 0;
    const char* first = plain.data();
    const char* last = first + plain.size();
    const auto r = std::from_chars(first, last, value);
    if (r.ptr != last) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // Too small even for extended precision reads as zero, too large is refused.
        if (s.significant > 0 && s.magnitude > 0) return std::nullopt;
        return s.negative ? -0.0L : 0.0L;
    }
    if (r.ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text, std::string_view separator) {
    Scanned scanned;
    if (!Scan(text, separator, scanned)) return std::nullopt;
    long double value = 0;
    if (!FastValue(scanned, value)) {
        const std::optional<long double> full = FullValue(scanned, separator);
        if (!full) return std::nullopt;
        value = *full;
    }
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) return std::nullopt;
    return rounded;
}

}  // namespace zv71
