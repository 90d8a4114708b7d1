#pragma once
// The x87's extended format, computed in software for processors whose long
// double is something else: a 64-bit significand, the x87's exponent range
// with its subnormals, and every step rounded to nearest even, so that each
// result is the one the x87 gives bit for bit. The functions are correctly
// rounded to the same format.

#include <compare>
#include <cstdint>
#include <string>
#include <system_error>

namespace zv71 {

class SoftExtended {
public:
    SoftExtended() = default;  // +0
    // Implicit, as with long double: every double and int is held exactly.
    SoftExtended(double v);  // NOLINT(google-explicit-constructor)
    SoftExtended(int v);     // NOLINT(google-explicit-constructor)
    explicit SoftExtended(std::uint64_t v);

    // The store to double: rounded to nearest even, to ±INF beyond the range.
    explicit operator double() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a);
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }

    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

    // The value as sign, kind and value = significand x 2^(exponent - 64), the
    // significand's top bit set; for the tests that hold it against the x87.
    enum class Kind { NotANumber, Infinite, Zero, Regular };
    struct Parts {
        Kind kind;
        bool negative;
        std::int64_t exponent;
        std::uint64_t significand;
    };
    Parts Decompose() const;
    static SoftExtended Compose(const Parts& parts);  // exact for every value the format holds

private:
    // MPFR's custom form: the kind carries the sign; exponent and limbs are
    // read only for a regular number. Zero kind by default.
    std::int32_t kind_ = 2;
    std::int64_t exponent_ = 0;
    alignas(std::uint64_t) unsigned char limbs_[8] = {};

    friend struct SoftAccess;
};

namespace ext {

SoftExtended Abs(SoftExtended x);
bool IsFinite(SoftExtended x);
SoftExtended Sqrt(SoftExtended x);
SoftExtended Ln(SoftExtended x);
SoftExtended Log10(SoftExtended x);
SoftExtended Exp(SoftExtended x);
SoftExtended Sin(SoftExtended x);
SoftExtended Cos(SoftExtended x);
SoftExtended Tan(SoftExtended x);
SoftExtended Asin(SoftExtended x);
SoftExtended Acos(SoftExtended x);
SoftExtended Atan(SoftExtended x);

// Decimal text in the C form (digits, ".", exponent; NUL-terminated) read as
// from_chars reads it: invalid_argument unless all of it is a number,
// result_out_of_range beyond the range at either end.
std::errc ReadDecimal(const std::string& text, SoftExtended& value);

}  // namespace ext
}  // namespace zv71
