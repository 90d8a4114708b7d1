// The power function's decisions: which powers are multiplied out, which go
// through the logarithm, and which are errors.

#include <bit>
#include <cmath>
#include <cstdint>

#include "math_functions.h"

namespace zv71 {
namespace {

constexpr double kLogLimit = 709.78125;

struct DoubleFields {
    int exponentField;     // biased, 0 for zero and denormals
    unsigned topFraction;  // the four highest bits of the fraction
};

DoubleFields Fields(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return {static_cast<int>((bits >> 52) & 0x7FF), static_cast<unsigned>((bits >> 48) & 0xF)};
}

bool IsWhole(double v) { return std::floor(v) == v; }

// e to the power y ln x, refused where e^t would leave the double range.
MathVerdict Logarithmic(double x, double y) {
    const Extended t = Extended(y) * ext::Ln(x);
    if (ext::Abs(t) >= kLogLimit) return {0, t > 0 ? meOverflow : meUnderflow};
    return {ext::Exp(t)};
}

// x^|y| by squaring from the highest bit down; the reciprocal for negative y.
Extended MultipliedOut(double x, double y) {
    const auto n = static_cast<std::uint32_t>(std::fabs(y));
    const Extended base = x;
    Extended r = base;
    for (int bit = std::bit_width(n) - 2; bit >= 0; --bit) {
        r *= r;
        if ((n >> bit) & 1u) r *= base;
    }
    return y < 0 ? Extended(1) / r : r;
}

MathVerdict PowerVerdict(double x, double y) {
    const DoubleFields fx = Fields(x);
    if (fx.exponentField == 0) {  // zero, or a denormal counted as zero
        if (y > 0) return {0};
        return {0, meDomain};
    }
    if (fx.exponentField == 0x7FF) return {0, y >= 0 ? meOverflow : meUnderflow};
    if (Fields(y).exponentField == 0) return {1};
    if (!std::isfinite(y)) return {0, meOverflow};
    if (!IsWhole(y)) {
        if (x < 0) return {0, meDomain};
        return Logarithmic(x, y);
    }
    const double n = std::fabs(y);
    if (n >= 1 && n < 4096) {
        const int e = std::bit_width(static_cast<std::uint32_t>(n)) - 1;
        const int k = 32 * (fx.exponentField - 1023) + 2 * static_cast<int>(fx.topFraction);
        const int limit = 1 << (14 - e);
        if (-limit <= k && k < limit) return {MultipliedOut(x, y)};
    }
    if (x < 0) {
        if (n >= 9223372036854775808.0) return {0, meDomain};  // 2^63
        MathVerdict verdict = Logarithmic(-x, y);
        if (verdict.kind == meNone && std::fmod(n, 2.0) == 1.0) verdict.value = -verdict.value;
        return verdict;
    }
    return Logarithmic(x, y);
}

}  // namespace

MathOutcome PowerOutcome(double x, double y) { return Outcome(PowerVerdict(x, y), "pow", x, y); }

}  // namespace zv71
