// The software extended arithmetic against the x87 itself, bit for bit, for
// every operation the core uses: over random operands of every size and over
// the edge classes (subnormals, the ends of the range, ties, signed zeros,
// infinities, the largest typed integers). Built where long double is the x87's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "doubles.h"
#include "hardware_extended.h"
#include "soft_extended.h"
#include "split_mix.h"

namespace zv71::test {
namespace {

using Parts = SoftExtended::Parts;
using Kind = SoftExtended::Kind;

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double must be the x87 type here");

// The x87's 80 bits, normalised as Decompose gives them: value = significand x 2^(exponent - 64).
Parts PartsOf(long double v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    const int top = bytes[8] | (bytes[9] << 8);
    const bool negative = (top & 0x8000) != 0;
    const int field = top & 0x7FFF;
    if (field == 0x7FFF) return {significand << 1 ? Kind::NotANumber : Kind::Infinite, negative, 0, 0};
    if (significand == 0) return {Kind::Zero, negative, 0, 0};
    std::int64_t exponent = (field == 0 ? 1 : field) - 16382;
    while (!(significand >> 63)) {  // a subnormal
        significand <<= 1;
        --exponent;
    }
    return {Kind::Regular, negative, exponent, significand};
}

long double ToHardware(const SoftExtended& v) {
    const Parts p = v.Decompose();
    long double r = 0;
    switch (p.kind) {
    case Kind::NotANumber: return std::numeric_limits<long double>::quiet_NaN();
    case Kind::Infinite: r = std::numeric_limits<long double>::infinity(); break;
    case Kind::Zero: r = 0; break;
    case Kind::Regular: r = std::ldexp(static_cast<long double>(p.significand), static_cast<int>(p.exponent - 64));
    }
    return p.negative ? -r : r;
}

SoftExtended ToSoft(long double v) { return SoftExtended::Compose(PartsOf(v)); }

std::string Show(const Parts& p) {
    std::ostringstream out;
    static const char* const kKinds[] = {"NaN", "Inf", "0", ""};
    out << (p.negative ? "-" : "+") << kKinds[static_cast<int>(p.kind)];
    if (p.kind == Kind::Regular) out << std::hex << "0x" << p.significand << std::dec << "p" << p.exponent - 64;
    return out.str();
}

bool SameParts(const Parts& a, const Parts& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == Kind::NotANumber) return true;  // a NaN's sign and payload are left open
    return a.negative == b.negative && a.exponent == b.exponent && a.significand == b.significand;
}

// Bit for bit, but a NaN's sign and payload are left open.
bool SameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return Same(a, b);
}

// Collects the first few mismatches of one operation, and counts them all.
class Mismatches {
public:
    void Check(const char* op, long double a, long double b, long double hardware, const SoftExtended& soft) {
        ++checked_;
        const Parts h = PartsOf(hardware), s = soft.Decompose();
        if (SameParts(h, s)) return;
        Note(std::string(op) + "(" + Show(PartsOf(a)) + ", " + Show(PartsOf(b)) + "): x87 " + Show(h) + ", software " +
             Show(s));
    }
    void CheckDouble(const std::string& what, double hardware, double soft) {
        ++checked_;
        if (SameDouble(hardware, soft)) return;
        Note(what + ": x87 " + ShowDouble(hardware) + ", software " + ShowDouble(soft));
    }
    void CheckTruth(const std::string& what, bool hardware, bool soft) {
        ++checked_;
        if (hardware != soft) Note(what + (hardware ? ": x87 true, software false" : ": x87 false, software true"));
    }
    void Note(const std::string& text) {
        if (++failed_ <= 12) shown_ += "  " + text + "\n";
    }
    ::testing::AssertionResult Result() const {
        if (failed_ == 0) return ::testing::AssertionSuccess() << checked_ << " checked";
        return ::testing::AssertionFailure() << failed_ << " of " << checked_ << " differ, the first:\n" << shown_;
    }
    long long checked() const { return checked_; }

private:
    long long checked_ = 0, failed_ = 0;
    std::string shown_;
};

// Operands of every kind the core meets and more: doubles of every size (what
// the core loads), 64-bit values of the whole range, short significands whose
// products and sums land on ties, subnormals, and the values at the edges.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    long double Next() {
        switch (rng_() % 8) {
        case 0: return Double();
        case 1: return Wide(16382);
        case 2: return Wide(200);
        case 3: return Short();
        case 4: return Subnormal();
        case 5: return Edge();
        case 6: return Typed();
        default: return Double();
        }
    }

    long double Double() {
        double d;
        const std::uint64_t bits = rng_();
        std::memcpy(&d, &bits, 8);
        if (!std::isfinite(d)) d = static_cast<double>(rng_() % 1000) - 500;
        return d;
    }

    // A full 64-bit significand, the exponent within ±range.
    long double Wide(int range) {
        const long double m = static_cast<long double>(rng_() | (1ull << 63));
        const int e = static_cast<int>(rng_() % static_cast<std::uint64_t>(2 * range + 1)) - range - 64;
        return Sign(std::ldexp(m, e));
    }

    // A few significant bits: sums and products of these are often exact ties.
    long double Short() {
        const int bits = 1 + static_cast<int>(rng_() % 40);
        const long double m = static_cast<long double>((rng_() >> (64 - bits)) | 1);
        return Sign(std::ldexp(m, static_cast<int>(rng_() % 160) - 80));
    }

    long double Subnormal() {
        const std::uint64_t m = rng_() >> (rng_() % 64);
        return Sign(std::ldexp(static_cast<long double>(m), -16445));
    }

    long double Edge() {
        static const long double kEdges[] = {
            0.0L,
            -0.0L,
            std::numeric_limits<long double>::infinity(),
            LDBL_MAX,
            LDBL_MIN,
            std::numeric_limits<long double>::denorm_min(),
            std::nextafter(LDBL_MIN, 0.0L),
            std::nextafter(LDBL_MAX, 0.0L),
            DBL_MAX,
            std::nextafter(static_cast<long double>(DBL_MAX), LDBL_MAX),
            static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970),  // halfway past DBL_MAX
            DBL_MIN,
            std::numeric_limits<double>::denorm_min(),
            std::ldexp(1.0L, -1075),  // half the least double subnormal
            std::ldexp(3.0L, -1076),
            18446744073709551615.0L,  // 2^64 - 1
            9007199254740993.0L,      // 2^53 + 1
            1.0L,
            0.1L,
            10.0L,
            1e19L,
            std::ldexp(1.0L, 63),
            std::ldexp(1.0L, 16383),
            std::ldexp(1.0L, -16382),
            std::ldexp(1.0L, -16444),
        };
        return Sign(kEdges[rng_() % std::size(kEdges)]);
    }

    // What typing digits builds: integers up to 20 digits, X x 10 + d.
    long double Typed() {
        const int digits = 1 + static_cast<int>(rng_() % 21);
        long double x = 0;
        for (int i = 0; i < digits; ++i) x = x * 10 + static_cast<int>(rng_() % 10);
        return Sign(x);
    }

    std::uint64_t Bits() { return rng_(); }

private:
    long double Sign(long double v) { return rng_() & 1 ? -v : v; }

    SplitMix64 rng_;
};

constexpr int kRandomPairs = 1'000'000;

TEST(SoftExtendedTest, ArithmeticMatchesTheProcessor) {
    Mismatches m;
    Operands operands(0x5EED);
    for (int i = 0; i < kRandomPairs; ++i) {
        const long double a = operands.Next(), b = operands.Next();
        const SoftExtended sa = ToSoft(a), sb = ToSoft(b);
        m.Check("load", a, 0, a, sa);  // Compose against the processor's bits
        m.Check("+", a, b, a + b, sa + sb);
        m.Check("-", a, b, a - b, sa - sb);
        m.Check("*", a, b, a * b, sa * sb);
        m.Check("/", a, b, a / b, sa / sb);
        m.Check("neg", a, 0, -a, -sa);
        m.Check("abs", a, 0, ext::Abs(a), ext::Abs(sa));
        m.Check("sqrt", a, 0, ext::Sqrt(a), ext::Sqrt(sa));
        m.CheckTruth("==", a == b, sa == sb);
        m.CheckTruth("<", a < b, sa < sb);
        m.CheckTruth(">=", a >= b, sa >= sb);
        m.CheckTruth("finite", ext::IsFinite(a), ext::IsFinite(sa));
        m.CheckDouble("to double", static_cast<double>(a), static_cast<double>(sa));
    }
    EXPECT_TRUE(m.Result());
}

TEST(SoftExtendedTest, LoadsMatchTheProcessor) {
    Mismatches m;
    Operands operands(0x10AD);
    for (int i = 0; i < kRandomPairs / 4; ++i) {
        const double d = static_cast<double>(operands.Double());
        m.Check("from double", d, 0, static_cast<long double>(d), SoftExtended(d));
        const auto n = static_cast<int>(operands.Bits());
        m.Check("from int", n, 0, static_cast<long double>(n), SoftExtended(n));
        const std::uint64_t u = operands.Bits() >> (operands.Bits() % 64);
        m.Check("from uint64", static_cast<long double>(u), 0, static_cast<long double>(u), SoftExtended(u));
    }
    for (const double d : {0.0, -0.0, DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min()})
        m.Check("from double", d, 0, static_cast<long double>(d), SoftExtended(d));
    for (const int n : {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        m.Check("from int", n, 0, static_cast<long double>(n), SoftExtended(n));
    for (const std::uint64_t u : {std::uint64_t{0}, ~std::uint64_t{0}, std::uint64_t{1} << 63})
        m.Check("from uint64", static_cast<long double>(u), 0, static_cast<long double>(u), SoftExtended(u));
    EXPECT_TRUE(m.Result());
}

// Texts as the paste hands them over: random digits and exponents, and the
// exact decimal forms of the halfway points between neighbouring extended
// numbers and between neighbouring doubles, with a step off each side.
class DecimalTexts {
public:
    explicit DecimalTexts(std::uint64_t seed) : rng_(seed) {}

    std::string Next() {
        switch (rng_() % 4) {
        case 0: return Random(static_cast<int>(rng_() % 700) - 350);
        case 1: return Random(static_cast<int>(rng_() % 10000) - 5000);
        default: return Halfway();
        }
    }

private:
    std::string Digits(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + rng_() % 10);
        return s;
    }

    std::string Random(int exponent) {
        std::string s = rng_() & 1 ? "-" : "";
        s += Digits(1 + static_cast<int>(rng_() % 25));
        if (rng_() & 1) s += "." + Digits(static_cast<int>(rng_() % 25));
        return s + "e" + std::to_string(exponent);
    }

    // (2m + 1) x 2^(e - 1) exactly: halfway between two numbers of 64 bits,
    // or (with 53) of two doubles; written out in all its digits.
    std::string Halfway() {
        const int bits = rng_() & 1 ? 64 : 53;
        const std::uint64_t m = (rng_() | (1ull << 63)) >> (64 - bits);
        const int e = static_cast<int>(rng_() % 300) - 200;
        std::string digits = ExactHalfway(m, e - 1);
        const int step = static_cast<int>(rng_() % 3);  // the tie, just below, just above
        if (step == 1) digits = Decrement(digits);
        if (step == 2) digits += "1";
        return digits;
    }

    // The exact decimal text of (2m + 1) x 2^k: n x 2^k digits for k >= 0,
    // else n x 5^-k with the point -k places from the right.
    static std::string ExactHalfway(std::uint64_t m, int k) {
        std::string digits;  // least significant first
        for (std::uint64_t v = m; v; v /= 10) digits += static_cast<char>('0' + static_cast<int>(v % 10));
        Times(digits, 2);
        digits[0] = static_cast<char>(digits[0] + 1);  // 2m ends in an even digit
        // 2^k or 5^-k, in factors of 2^30 and 5^13 (each below 2^31).
        for (int left = std::abs(k); left > 0;) {
            const int n = std::min(left, k >= 0 ? 30 : 13);
            std::int64_t factor = 1;
            for (int i = 0; i < n; ++i) factor *= k >= 0 ? 2 : 5;
            Times(digits, factor);
            left -= n;
        }
        const std::size_t fraction = k >= 0 ? 0 : static_cast<std::size_t>(-k);
        if (digits.size() <= fraction) digits.append(fraction + 1 - digits.size(), '0');
        std::string text(digits.rbegin(), digits.rend());
        text.insert(text.size() - fraction, ".");
        return text;
    }

    static void Times(std::string& digits, std::int64_t factor) {
        std::int64_t carry = 0;
        for (char& c : digits) {
            const std::int64_t v = (c - '0') * factor + carry;
            c = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        for (; carry; carry /= 10) digits += static_cast<char>('0' + carry % 10);
    }

    static std::string Decrement(std::string s) {
        // Lower the last digit by one, borrowing; the text keeps its length.
        for (std::size_t i = s.size(); i-- > 0;) {
            if (s[i] == '.') continue;
            if (s[i] > '0') {
                --s[i];
                break;
            }
            s[i] = '9';
        }
        return s;
    }

    SplitMix64 rng_;
};

bool Tiny(long double v) { return std::fabs(v) < LDBL_MIN; }

TEST(SoftExtendedTest, DecimalTextMatchesTheProcessor) {
    Mismatches m;
    DecimalTexts texts(0x7E47);
    std::vector<std::string> all = {"0",
                                    "-0",
                                    "1e4933",
                                    "1e-4951",
                                    "3.6e-4951",
                                    "1.18973149535723176502e4932",
                                    "1.18973149535723176508e4932",
                                    "18446744073709551615",
                                    "18446744073709551616.5",
                                    "1.7976931348623158e308",
                                    "1.7976931348623159e308",
                                    "2.4703282292062328e-324",
                                    "2.4703282292062327e-324",
                                    ".5",
                                    "5.",
                                    "1e",
                                    "1.2.3",
                                    "",
                                    "-",
                                    "0x10"};
    for (int i = 0; i < 200'000; ++i) all.push_back(texts.Next());
    for (const std::string& text : all) {
        long double hardware = 0;
        SoftExtended soft;
        const std::errc he = ext::ReadDecimal(text, hardware);
        const std::errc se = ext::ReadDecimal(text, soft);
        // Whether a value too small to keep all its digits is out of range
        // differs between C libraries; either way it is stored as a zero.
        const bool tinyEither = (he == std::errc::result_out_of_range && se == std::errc() && Tiny(ToHardware(soft))) ||
                                (se == std::errc::result_out_of_range && he == std::errc() && Tiny(hardware));
        if (tinyEither) continue;
        m.CheckTruth("'" + text.substr(0, 60) + "' read", he == std::errc(), se == std::errc());
        m.CheckTruth("'" + text.substr(0, 60) + "' out of range", he == std::errc::result_out_of_range,
                     se == std::errc::result_out_of_range);
        if (he == std::errc() && se == std::errc()) {
            m.Check("read", 0, 0, hardware, soft);
            m.CheckDouble("'" + text.substr(0, 60) + "' to double", static_cast<double>(hardware),
                          static_cast<double>(soft));
        }
    }
    EXPECT_TRUE(m.Result());
}

// The functions' last bits are free; here they must be the same function and
// within a unit of the last of the 64 bits, and fail where the x87's fail.
TEST(SoftExtendedTest, FunctionsAgreeWithTheProcessorsToTheLastBit) {
    struct Function {
        const char* name;
        long double (*hardware)(long double);
        SoftExtended (*soft)(SoftExtended);
    };
    const Function kFunctions[] = {
        {"ln", ext::Ln, ext::Ln},       {"lg", ext::Log10, ext::Log10}, {"exp", ext::Exp, ext::Exp},
        {"sin", ext::Sin, ext::Sin},    {"cos", ext::Cos, ext::Cos},    {"tan", ext::Tan, ext::Tan},
        {"asin", ext::Asin, ext::Asin}, {"acos", ext::Acos, ext::Acos}, {"atan", ext::Atan, ext::Atan},
    };
    Mismatches m;
    Operands operands(0xF00D);
    for (int i = 0; i < 20'000; ++i) {
        const long double x = operands.Next();
        for (const Function& f : kFunctions) {
            const long double h = f.hardware(x);
            const long double s = ToHardware(f.soft(ToSoft(x)));
            m.CheckTruth(std::string(f.name) + " finite", std::isfinite(h), std::isfinite(s));
            if (!std::isfinite(h) || !std::isfinite(s) || h == s) continue;
            const long double ulp = std::ldexp(1.0L, std::ilogb(h) - 63);
            if (std::fabs(h - s) > ulp) m.Note(std::string(f.name) + " differs by more than a unit in the last place");
        }
    }
    EXPECT_TRUE(m.Result());
}

}  // namespace
}  // namespace zv71::test
