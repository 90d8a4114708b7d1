#include "zv71/number_parse.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "extended.h"

namespace zv71 {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that the extended format holds exactly (5^27 < 2^64).
constexpr int kExactPowers = 27;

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

// Exact when the digits and the power of ten are both exact in extended
// precision: then one rounding gives what a full conversion gives.
bool FastValue(const Scanned& s, Extended& value) {
    if (s.significant > 19 || s.scale < -kExactPowers || s.scale > kExactPowers) return false;
    static const auto kPowers = [] {
        std::array<Extended, kExactPowers + 1> p{};
        p[0] = 1;
        for (int k = 1; k <= kExactPowers; ++k) p[k] = p[k - 1] * 10;
        return p;
    }();
    const Extended m = Extended(s.mantissa);
    const auto k = static_cast<std::size_t>(s.scale >= 0 ? s.scale : -s.scale);
    value = s.scale >= 0 ? m * kPowers[k] : m / kPowers[k];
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

std::optional<Extended> FullValue(const Scanned& s, std::string_view separator) {
    Extended value = 0;
    const std::errc ec = ext::ReadDecimal(Plain(s.body, separator), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small even for extended precision reads as zero, too large is refused.
        if (s.significant > 0 && s.magnitude > 0) return std::nullopt;
        return s.negative ? -Extended(0) : Extended(0);
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseNumberText(std::string_view text, std::string_view separator) {
    Scanned scanned;
    if (!Scan(text, separator, scanned)) return std::nullopt;
    Extended value = 0;
    if (!FastValue(scanned, value)) {
        const std::optional<Extended> full = FullValue(scanned, separator);
        if (!full) return std::nullopt;
        value = *full;
    }
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) return std::nullopt;
    return rounded;
}

}  // namespace zv71
