/*
 * Writes a double as text with at most 15 significant digits. The magnitude is first reduced to a
 * digit string and a decimal exponent, and that exponent then chooses between plain notation and a
 * mantissa with "E". The sign is handled apart, so rounding works on magnitudes alone.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>

namespace zv71 {
namespace {

struct Decimal {
    char digits[16];  // 1 to 15 significant digits, the first not zero
    int count;
    int exponent;     // the value is 0.digits x 10^exponent
};

// Eighteen digits rounded to nearest, then fifteen with halves away from zero.
Decimal RoundTo15(double magnitude) {
    char buf[32];
    // d.ddddddddddddddddde+XX: 18 significant digits.
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    char eighteen[18];
    eighteen[0] = buf[0];
    // buf[1] is the point, so digit i sits at buf[i + 1], up to buf[18]; 'e' follows at 19 and its
    // sign at 20.
    for (int i = 1; i < 18; ++i) eighteen[i] = buf[i + 1];
    int exp10 = 0;
    std::from_chars(buf + 21, r.ptr, exp10);  // skips "e" and the sign below
    if (buf[20] == '-') exp10 = -exp10;

    Decimal d{};
    d.exponent = exp10 + 1;
    for (int i = 0; i < 15; ++i) d.digits[i] = eighteen[i];
    d.count = 15;
    // The sixteenth digit alone decides, and a carry runs left through the nines.
    if (eighteen[15] >= '5') {
        int i = 14;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All fifteen were nines: 999999999999999.5 becomes 0.1 x 10^16, shown as 1E15.
            d.digits[0] = '1';
            d.count = 1;
            ++d.exponent;
        }
    }
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

}  // namespace

std::string NumberText(double v, std::string_view separator) {
    // Negative zero compares equal to 0 as well, so it shows no sign.
    if (v == 0) return "0";
    if (std::isinf(v)) return "INF";
    if (std::isnan(v)) return "NAN";

    const Decimal d = RoundTo15(std::fabs(v));
    std::string text;
    text.reserve(24 + separator.size());
    if (std::signbit(v)) text += '-';
    const std::string_view digits(d.digits, d.count);
    const int e = d.exponent;
    // 0.000123 is 0.123 x 10^-3 and stays plain; 0.0000123 has e = -4 and becomes 1.23E-5.
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            // No digits are left for a fraction: 1200 is "12" with e = 4, so two zeros are added
            // and no separator.
            if (d.count <= e) {
                text += digits;
                text.append(e - d.count, '0');
            } else {
                text += digits.substr(0, e);
                text += separator;
                text += digits.substr(e);
            }
        } else {
            text += '0';
            text += separator;
            text.append(-e, '0');
            text += digits;
        }
        return text;
    }
    text += digits[0];
    if (d.count > 1) {
        text += separator;
        text += digits.substr(1);
    }
    text += 'E';
    text += IntegerText(e - 1);
    return text;
}

std::string IntegerText(std::int32_t v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace zv71
