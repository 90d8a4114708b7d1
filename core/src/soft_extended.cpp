/*
 * Does arithmetic on 64-bit significands by lending each value's own bytes to MPFR. An operation
 * wraps its operands in temporary headers, runs a single MPFR function into fresh limbs under the
 * narrowed exponent range, and copies kind and exponent back into the result. The exponent range
 * and the exception flags are MPFR's own state, shared by all these calls, so the range is put
 * back after each step and the text reader clears the flags before relying on them.
 */
#include "soft_extended.h"

#include <stdint.h>  // before mpfr.h, for its intmax_t functions

#include <mpfr.h>

namespace zv71 {

constexpr mpfr_prec_t kPrecision = 64;
// 2^-16445, the least subnormal, is 0.1 x 2^-16444 in MPFR's terms; the
// largest finite number is just below 2^16384.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

static_assert(MPFR_ZERO_KIND == 2, "the default kind in soft_extended.h is zero");

// The number's fields seen through MPFR.
struct SoftAccess {
    static void View(const SoftExtended& x, mpfr_ptr out) {
        // Rounds the precision up to whole limbs: 64 bits take one limb of 64 or two of 32, eight
        // bytes either way.
        static_assert(sizeof x.limbs_ * 8 >= (kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS * GMP_NUMB_BITS);
        // MPFR reads the operand's limbs in place and never writes them.
        auto* limbs = const_cast<unsigned char*>(x.limbs_);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        // The header only points at x's limbs, so it must not outlive x and is never cleared.
        mpfr_custom_init_set(out, x.kind_, static_cast<mpfr_exp_t>(x.exponent_), kPrecision, limbs);
    }

    // Runs one step into a fresh number, in the x87's range, rounded as it rounds.
    template <typename Step>
    static SoftExtended Result(Step step) {
        SoftExtended r;
        mpfr_t out;
        mpfr_custom_init(r.limbs_, kPrecision);
        // The step writes its significand straight into r.limbs_; kind and exponent live in the
        // header until they are copied out below.
        mpfr_custom_init_set(out, MPFR_ZERO_KIND, 0, kPrecision, r.limbs_);
        const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
        mpfr_set_emin(kMinExponent);
        mpfr_set_emax(kMaxExponent);
        const int ternary = step(out);
        // Near the bottom of the range fewer bits remain: exponent -16381 still keeps all 64,
        // -16444 just one. The ternary value tells which way the step already rounded, so that
        // this second rounding cannot go wrong on a tie. It needs the narrowed range still in
        // force.
        mpfr_subnormalize(out, ternary, MPFR_RNDN);
        mpfr_set_emin(emin);
        mpfr_set_emax(emax);
        r.kind_ = mpfr_custom_get_kind(out);
        r.exponent_ = mpfr_regular_p(out) ? mpfr_custom_get_exp(out) : 0;
        return r;
    }

    template <typename Function>
    static SoftExtended Unary(const SoftExtended& a, Function f) {
        mpfr_t va;
        View(a, va);
        return Result([&](mpfr_ptr out) { return f(out, va, MPFR_RNDN); });
    }

    template <typename Function>
    static SoftExtended Binary(const SoftExtended& a, const SoftExtended& b, Function f) {
        mpfr_t va, vb;
        View(a, va);
        View(b, vb);
        return Result([&](mpfr_ptr out) { return f(out, va, vb, MPFR_RNDN); });
    }
};

// A double's 53 bits and its whole exponent range fit, so even subnormal doubles convert without
// rounding.
SoftExtended::SoftExtended(double v)
    : SoftExtended(SoftAccess::Result([v](mpfr_ptr out) { return mpfr_set_d(out, v, MPFR_RNDN); })) {}

SoftExtended::SoftExtended(int v)
    : SoftExtended(SoftAccess::Result([v](mpfr_ptr out) { return mpfr_set_si(out, v, MPFR_RNDN); })) {}

SoftExtended::SoftExtended(std::uint64_t v)
    : SoftExtended(SoftAccess::Result([v](mpfr_ptr out) { return mpfr_set_uj(out, v, MPFR_RNDN); })) {}

SoftExtended::operator double() const {
    mpfr_t v;
    SoftAccess::View(*this, v);
    return mpfr_get_d(v, MPFR_RNDN);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return SoftAccess::Binary(a, b, mpfr_add); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return SoftAccess::Binary(a, b, mpfr_sub); }
SoftExtended operator*(SoftExtended a, SoftExtended b) { return SoftAccess::Binary(a, b, mpfr_mul); }
// Dividing a nonzero number by zero gives an infinity and 0 / 0 a NaN; nothing traps here.
SoftExtended operator/(SoftExtended a, SoftExtended b) { return SoftAccess::Binary(a, b, mpfr_div); }
SoftExtended operator-(SoftExtended a) { return SoftAccess::Unary(a, mpfr_neg); }

// NaN equals nothing, itself included, while -0 equals +0.
bool operator==(SoftExtended a, SoftExtended b) {
    mpfr_t va, vb;
    SoftAccess::View(a, va);
    SoftAccess::View(b, vb);
    return mpfr_equal_p(va, vb) != 0;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    mpfr_t va, vb;
    SoftAccess::View(a, va);
    SoftAccess::View(b, vb);
    // Must come first: mpfr_cmp returns 0 for a NaN, which would read as equivalent.
    if (mpfr_unordered_p(va, vb)) return std::partial_ordering::unordered;
    const int c = mpfr_cmp(va, vb);
    return c < 0   ? std::partial_ordering::less
           : c > 0 ? std::partial_ordering::greater
                   : std::partial_ordering::equivalent;
}

// For 1.0, which MPFR holds as 0.5 x 2^1, the exponent is 1 and the significand 2^63.
SoftExtended::Parts SoftExtended::Decompose() const {
    mpfr_t v;
    SoftAccess::View(*this, v);
    Parts p{Kind::Regular, mpfr_signbit(v) != 0, 0, 0};
    if (mpfr_nan_p(v)) p.kind = Kind::NotANumber;
    else if (mpfr_inf_p(v)) p.kind = Kind::Infinite;
    else if (mpfr_zero_p(v)) p.kind = Kind::Zero;
    else {
        p.exponent = mpfr_get_exp(v);
        // The significand as an integer of 64 bits, exactly.
        mpfr_t scaled;
        // Unlike the views, this number owns allocated memory and has to be cleared.
        mpfr_init2(scaled, kPrecision);
        mpfr_abs(scaled, v, MPFR_RNDN);
        mpfr_mul_2si(scaled, scaled, kPrecision - mpfr_get_exp(v), MPFR_RNDN);
        p.significand = static_cast<std::uint64_t>(mpfr_get_uj(scaled, MPFR_RNDN));
        mpfr_clear(scaled);
    }
    return p;
}

SoftExtended SoftExtended::Compose(const Parts& p) {
    switch (p.kind) {
    case Kind::NotANumber:
        return SoftAccess::Result([](mpfr_ptr out) {
            mpfr_set_nan(out);
            return 0;
        });
    case Kind::Infinite:
        return SoftAccess::Result([&](mpfr_ptr out) {
            mpfr_set_inf(out, p.negative ? -1 : 1);
            return 0;
        });
    case Kind::Zero:
        return SoftAccess::Result([&](mpfr_ptr out) {
            mpfr_set_zero(out, p.negative ? -1 : 1);
            return 0;
        });
    case Kind::Regular: break;
    }
    // A 64-bit significand fits the precision, so the ternary value is nonzero only when the
    // exponent leaves the range. Negating turns a result above the exact value into one below it,
    // hence the changed sign.
    return SoftAccess::Result([&](mpfr_ptr out) {
        const int ternary =
            mpfr_set_uj_2exp(out, p.significand, static_cast<intmax_t>(p.exponent) - kPrecision, MPFR_RNDN);
        if (p.negative) mpfr_neg(out, out, MPFR_RNDN);
        return p.negative ? -ternary : ternary;
    });
}

namespace ext {

SoftExtended Abs(SoftExtended x) { return SoftAccess::Unary(x, mpfr_abs); }

bool IsFinite(SoftExtended x) {
    mpfr_t v;
    SoftAccess::View(x, v);
    return mpfr_number_p(v) != 0;
}

SoftExtended Sqrt(SoftExtended x) { return SoftAccess::Unary(x, mpfr_sqrt); }
SoftExtended Ln(SoftExtended x) { return SoftAccess::Unary(x, mpfr_log); }
SoftExtended Log10(SoftExtended x) { return SoftAccess::Unary(x, mpfr_log10); }
SoftExtended Exp(SoftExtended x) { return SoftAccess::Unary(x, mpfr_exp); }
SoftExtended Sin(SoftExtended x) { return SoftAccess::Unary(x, mpfr_sin); }
SoftExtended Cos(SoftExtended x) { return SoftAccess::Unary(x, mpfr_cos); }
SoftExtended Tan(SoftExtended x) { return SoftAccess::Unary(x, mpfr_tan); }
SoftExtended Asin(SoftExtended x) { return SoftAccess::Unary(x, mpfr_asin); }
SoftExtended Acos(SoftExtended x) { return SoftAccess::Unary(x, mpfr_acos); }
SoftExtended Atan(SoftExtended x) { return SoftAccess::Unary(x, mpfr_atan); }

// Overwrites value even on failure: "1.5x" leaves 1.5 there and returns invalid_argument.
std::errc ReadDecimal(const std::string& text, SoftExtended& value) {
    bool whole = false;
    // The flags are sticky; an overflow from earlier arithmetic would otherwise reject good text.
    mpfr_clear_flags();
    value = SoftAccess::Result([&](mpfr_ptr out) {
        char* end = nullptr;
        const int ternary = mpfr_strtofr(out, text.c_str(), &end, 10, MPFR_RNDN);
        // For empty text the end pointer also matches, so emptiness is tested separately.
        whole = !text.empty() && end == text.c_str() + text.size();
        return ternary;
    });
    if (!whole) return std::errc::invalid_argument;
    // As the C library says ERANGE: too large, or too small to keep all its digits.
    if (mpfr_overflow_p() || mpfr_underflow_p()) return std::errc::result_out_of_range;
    return std::errc();
}

}  // namespace ext
}  // namespace zv71
