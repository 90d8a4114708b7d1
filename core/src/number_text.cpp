#include "zv71/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zv71 {
namespace {

struct Decimal {
    char digits[16];  // 1 to 15 significant digits, the first not zero
    int count;
    int exponent;  // the value is 0.digits x 10^exponent
};

// Adds one to the last of the fifteen digits, carrying leftwards.
void RoundUp(Decimal& d) {
    int i = 14;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
    }
}

void DropTrailingZeros(Decimal& d) {
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
}

// Reads the exponent that to_chars wrote after "e".
int ExponentAfter(const char* e, const char* end) {
    int value = 0;
    for (const char* p = e + 2; p < end; ++p) value = value * 10 + (*p - '0');
    return e[1] == '-' ? -value : value;
}

// The exact value to eighteen digits, rounded to nearest, then to fifteen with
// halves away from zero.
Decimal RoundTo15(double magnitude) {
    char buf[32];
    // d.ddddddddddddddddde+XX
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    Decimal d;
    d.digits[0] = buf[0];
    std::memcpy(d.digits + 1, buf + 2, 14);
    d.exponent = ExponentAfter(buf + 19, r.ptr) + 1;
    d.count = 15;
    if (buf[16] >= '5') RoundUp(d);
    DropTrailingZeros(d);
    return d;
}

// Writes the text into a small buffer first: most texts then fit the string's
// own storage and need no allocation.
class TextBuffer {
public:
    void Put(char c) { buf_[n_++] = c; }
    void Put(std::string_view s) {
        std::memcpy(buf_ + n_, s.data(), s.size());
        n_ += s.size();
    }
    void Zeros(int count) {
        std::memset(buf_ + n_, '0', static_cast<std::size_t>(count));
        n_ += static_cast<std::size_t>(count);
    }
    std::string Text() const { return std::string(buf_, n_); }

private:
    // The longest text, "-d," 14 digits and "E-324", takes 21 bytes and the
    // separator: room for a separator of 27 bytes.
    char buf_[48];
    std::size_t n_ = 0;
};

}  // namespace

std::string NumberText(double v, std::string_view separator) {
    if (v == 0) return "0";
    if (std::isinf(v)) return "INF";
    if (std::isnan(v)) return "NAN";

    const Decimal d = RoundTo15(std::fabs(v));
    TextBuffer text;
    if (std::signbit(v)) text.Put('-');
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    const int e = d.exponent;
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            if (d.count <= e) {
                text.Put(digits);
                text.Zeros(e - d.count);
            } else {
                text.Put(digits.substr(0, static_cast<std::size_t>(e)));
                text.Put(separator);
                text.Put(digits.substr(static_cast<std::size_t>(e)));
            }
        } else {
            text.Put('0');
            text.Put(separator);
            text.Zeros(-e);
            text.Put(digits);
        }
        return text.Text();
    }
    text.Put(digits[0]);
    if (d.count > 1) {
        text.Put(separator);
        text.Put(digits.substr(1));
    }
    text.Put('E');
    char exponent[8];
    const auto r = std::to_chars(exponent, exponent + sizeof exponent, e - 1);
    text.Put(std::string_view(exponent, static_cast<std::size_t>(r.ptr - exponent)));
    return text.Text();
}

std::string IntegerText(std::int32_t v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace zv71
