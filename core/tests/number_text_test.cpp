// NumberText and IntegerText: the documented examples, the rounding edges, and
// an exact decimal oracle over many doubles.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "split_mix.h"
#include "zv71/calc_state.h"
#include "zv71/number_text.h"

namespace {

using zv71::IntegerText;
using zv71::NumberText;
using zv71::test::CommaLocale;
using zv71::test::SplitMix64;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Texts are written with "," and checked with both separators.
std::string WithSeparator(std::string_view text, const std::string& separator) {
    std::string out;
    for (char c : text) {
        if (c == ',') out += separator;
        else out += c;
    }
    return out;
}

struct TextRow {
    int line;
    double value;
    const char* text;  // with "," as the separator
};

const TextRow kExamples[] = {
    {__LINE__, 0.0, "0"},
    {__LINE__, -0.0, "0"},  // never "-0"
    {__LINE__, 12.5, "12,5"},
    {__LINE__, -2.5, "-2,5"},
    {__LINE__, 100, "100"},
    {__LINE__, 0.1 + 0.2, "0,3"},  // 0.30000000000000004: 16th digit below 5
    {__LINE__, 1.0 / 3, "0,333333333333333"},
    {__LINE__, 2.0 / 3, "0,666666666666667"},
    {__LINE__, 10.0 / 3, "3,33333333333333"},
    {__LINE__, zv71::kPiValue, "3,14159265358979"},
    {__LINE__, 180 / zv71::kPiValue, "57,2957795130823"},
    {__LINE__, 123456789012345, "123456789012345"},
    {__LINE__, 1234567890123456, "1,23456789012346E15"},
    {__LINE__, 999999999999999.9, "1E15"},  // the carry raises the exponent
    {__LINE__, 0.0001, "0,0001"},
    {__LINE__, 0.00001, "1E-5"},
    {__LINE__, 0.000012345, "1,2345E-5"},
    {__LINE__, 1.5e-7, "1,5E-7"},
    {__LINE__, kMax, "1,79769313486232E308"},
    {__LINE__, -kMax, "-1,79769313486232E308"},
    {__LINE__, 999999999999999, "999999999999999"},  // the largest fixed form
    {__LINE__, 1000000000000000, "1E15"},
    {__LINE__, 1000000000000005, "1,00000000000001E15"},    // exact half rounds up
    {__LINE__, -1000000000000005, "-1,00000000000001E15"},  // halves away from zero
    {__LINE__, 12345678901234.55, "12345678901234,6"},      // stored as ...55078125
    {__LINE__, 12345678901234.549, "12345678901234,5"},
    {__LINE__, kInf, "INF"},
    {__LINE__, -kInf, "INF"},  // no sign for infinities
    {__LINE__, kNaN, "NAN"},
    {__LINE__, -kNaN, "NAN"},
};

// Doubles chosen where a careless rounding goes wrong; texts computed
// independently with exact decimal arithmetic.
const TextRow kTricky[] = {
    // exact digits 16-19 are 4995..4999: the 18-digit rounding gives ...500 and
    // therefore rounds up, where an exact rounding to 15 digits would not
    {__LINE__, 5.437405547545645e-07, "5,43740554754565E-7"},
    {__LINE__, 8.236875273313645, "8,23687527331365"},
    {__LINE__, 2.883992547292565e+29, "2,88399254729257E29"},
    {__LINE__, 1.117768052735525e+21, "1,11776805273553E21"},
    {__LINE__, 0.03239869976504655, "0,0323986997650466"},
    {__LINE__, 3.721450433959885e-15, "3,72145043395989E-15"},
    // digits 16-18 are 495..498: a 17-digit rounding would round up, 18 do not
    {__LINE__, 7.856240460129365e-08, "7,85624046012936E-8"},
    {__LINE__, 9.608277436128065e+20, "9,60827743612806E20"},
    {__LINE__, 4.117810876048245e-10, "4,11781087604824E-10"},
    {__LINE__, 1219359.697347655, "1219359,69734765"},
    {__LINE__, 4.465330225427735e+32, "4,46533022542773E32"},
    // exact halves
    {__LINE__, 123456789012345.5, "123456789012346"},
    {__LINE__, -123456789012345.5, "-123456789012346"},
    {__LINE__, 999999999999999.5, "1E15"},
    {__LINE__, 10000000000000050.0, "1,00000000000001E16"},
    // the edges of the fixed form, before and after rounding
    {__LINE__, 999999999999999.4, "999999999999999"},
    {__LINE__, 99999999999999.98, "100000000000000"},
    {__LINE__, 9.999999999999999e-05, "0,0001"},  // rounds up into the fixed form
    {__LINE__, 9.999999999999995e-05, "0,0001"},
    {__LINE__, 9.99999999999999e-05, "9,99999999999999E-5"},
    {__LINE__, 0.00015, "0,00015"},
    {__LINE__, 0.00012345678901234567, "0,000123456789012346"},
    {__LINE__, 5e-05, "5E-5"},
    {__LINE__, -1e-07, "-1E-7"},
    {__LINE__, 1e16, "1E16"},
    {__LINE__, 1e21, "1E21"},
    {__LINE__, 1e100, "1E100"},
    {__LINE__, 1e-100, "1E-100"},
    {__LINE__, 1.2345678901234568e+17, "1,23456789012346E17"},
    {__LINE__, 150000000000000, "150000000000000"},  // zeros padded on the right
    {__LINE__, 0.001, "0,001"},
    {__LINE__, 1, "1"},
    {__LINE__, -1, "-1"},
    {__LINE__, 0.5, "0,5"},
    // subnormals and the bottom of the range
    {__LINE__, 2.2250738585072014e-308, "2,2250738585072E-308"},  // trailing zero dropped
    {__LINE__, 6.675221575521604e-308, "6,6752215755216E-308"},
    {__LINE__, 1e-320, "9,99988867182683E-321"},
    {__LINE__, 3.5e-323, "3,45845952088873E-323"},
    {__LINE__, 5e-324, "4,94065645841247E-324"},
    {__LINE__, 1.7976931348623155e+308, "1,79769313486232E308"},
};

TEST(NumberText, DocumentedExamplesWithBothSeparators) {
    for (const std::string separator : {",", "."}) {
        for (const TextRow& row : kExamples) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ", separator " << separator);
            EXPECT_EQ(NumberText(row.value, separator), WithSeparator(row.text, separator));
        }
    }
}

TEST(NumberText, RoundingEdgesWithBothSeparators) {
    for (const std::string separator : {",", "."}) {
        for (const TextRow& row : kTricky) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ", separator " << separator);
            EXPECT_EQ(NumberText(row.value, separator), WithSeparator(row.text, separator));
        }
    }
}

// A separator is one character, up to four bytes in UTF-8 ("٫" from an
// Arabic locale takes two); the longest text of each form takes it whole.
TEST(NumberText, LongestTextsWithWideSeparators) {
    const TextRow kLongest[] = {
        {__LINE__, -4.94065645841247e-310, "-4,94065645841247E-310"},
        {__LINE__, -5e-324, "-4,94065645841247E-324"},
        {__LINE__, -0.00012345678901234567, "-0,000123456789012346"},
        {__LINE__, -12345678901234.56, "-12345678901234,6"},
        {__LINE__, -150000000000000, "-150000000000000"},
    };
    for (const std::string separator : {"\u066B", "\U00010100"}) {
        for (const TextRow& row : kLongest) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ", separator " << separator);
            EXPECT_EQ(NumberText(row.value, separator), WithSeparator(row.text, separator));
        }
    }
}

// --- The oracle: exact decimal expansion by big-integer arithmetic. ---

// Non-negative integer in base 10^9 limbs, least significant first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t v) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v != 0);
    }
    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t p = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(p % kBase);
            carry = p / kBase;
        }
        while (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    void MultiplyPower(std::uint32_t base, int count) {  // by base^count
        std::uint32_t chunk = 1;
        int inChunk = 0;
        for (int i = 0; i < count; ++i) {
            chunk *= base;
            if (++inChunk == 13) {  // 5^13 and 2^13 both fit a limb factor
                Multiply(chunk);
                chunk = 1;
                inChunk = 0;
            }
        }
        if (chunk != 1) Multiply(chunk);
    }
    std::string Digits() const {
        std::string out = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            const std::string part = std::to_string(*it);
            out += std::string(9 - part.size(), '0') + part;
        }
        return out;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// value = 0.digits x 10^point, digits without leading zeros.
struct Decimal {
    std::string digits;
    int point;
};

Decimal ExactDecimal(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int field = static_cast<int>(bits >> 52) & 0x7FF;
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (field != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = field - 1075;
    }
    BigDecimal n(mantissa);
    if (exponent >= 0) {
        n.MultiplyPower(2, exponent);
        const std::string d = n.Digits();
        return {d, static_cast<int>(d.size())};
    }
    // m x 2^-k = m x 5^k / 10^k
    n.MultiplyPower(5, -exponent);
    const std::string d = n.Digits();
    return {d, static_cast<int>(d.size()) + exponent};
}

// Rounds to `count` significant digits, to nearest (ties to even), padding
// with zeros; a carry out of the first digit raises the point.
Decimal RoundToNearest(Decimal d, std::size_t count) {
    if (d.digits.size() > count) {
        const char next = d.digits[count];
        const bool restNonZero = d.digits.find_first_not_of('0', count + 1) != std::string::npos;
        const bool odd = (d.digits[count - 1] - '0') % 2 == 1;
        const bool up = next > '5' || (next == '5' && (restNonZero || odd));
        d.digits.resize(count);
        if (up) {
            std::size_t i = count;
            while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
            if (i == 0) {
                d.digits = "1" + std::string(count - 1, '0');
                ++d.point;
            } else {
                ++d.digits[i - 1];
            }
        }
    }
    d.digits.resize(count, '0');
    return d;
}

std::string OracleText(double v, const std::string& separator) {
    if (v == 0) return "0";
    if (std::isinf(v)) return "INF";
    if (std::isnan(v)) return "NAN";
    Decimal d = RoundToNearest(ExactDecimal(std::fabs(v)), 18);
    // 15 digits, halves up on the 18 digits just made
    const bool up = d.digits[15] >= '5';
    d.digits.resize(15);
    if (up) {
        std::size_t i = 15;
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i == 0) {
            d.digits = "1";
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    const std::string& D = d.digits;
    const int E = d.point;
    std::string out = v < 0 ? "-" : "";
    if (E >= -3 && E <= 15) {
        if (E >= 1) {
            const auto e = static_cast<std::size_t>(E);
            out += D.substr(0, e);
            if (D.size() < e) out += std::string(e - D.size(), '0');
            if (D.size() > e) out += separator + D.substr(e);
        } else {
            out += "0" + separator + std::string(static_cast<std::size_t>(-E), '0') + D;
        }
    } else {
        out += D.substr(0, 1);
        if (D.size() > 1) out += separator + D.substr(1);
        out += "E" + std::to_string(E - 1);
    }
    return out;
}

TEST(NumberTextOracle, AgreesWithTheFrozenTables) {
    // Checks the oracle itself before it is trusted with random doubles.
    auto check = [](const auto& table) {
        for (const TextRow& row : table) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line);
            EXPECT_EQ(OracleText(row.value, ","), row.text);
        }
    };
    check(kExamples);
    check(kTricky);
}

// The nearest double to a decimal text, independently of the library.
double NearestDouble(const std::string& text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

double RandomDouble(SplitMix64& rng) {
    const std::uint64_t r = rng();
    switch (r % 4) {
    case 0:
    case 1:  // any bit pattern: every magnitude, subnormals, infinities, NaNs
        return std::bit_cast<double>(rng());
    case 2: {  // near a half in the 16th digit: 15 digits, a 5, a scale
        const std::uint64_t m = 100000000000000 + rng() % 900000000000000;
        const int scale = static_cast<int>(rng() % 660) - 340;
        const char* tail[] = {"5", "49", "4999", "50001", "4995"};
        std::string text = (r & 16 ? "-" : "") + std::to_string(m) + tail[(r >> 8) % 5] + "e" + std::to_string(scale);
        return NearestDouble(text);
    }
    default: {  // a few ulps around a power of ten
        const int power = static_cast<int>(rng() % 630) - 320;
        double v = NearestDouble("1e" + std::to_string(power));
        const int steps = static_cast<int>(rng() % 9) - 4;
        for (int i = 0; i < std::abs(steps); ++i) v = std::nextafter(v, steps < 0 ? 0.0 : kInf);
        return (r & 32) ? -v : v;
    }
    }
}

TEST(NumberTextOracle, AgreesOnManyDoubles) {
    SplitMix64 rng{20240611};
    int mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        const double v = RandomDouble(rng);
        const std::string separator = (i % 2) ? "," : ".";
        const std::string expected = OracleText(v, separator);
        const std::string actual = NumberText(v, separator);
        if (actual != expected && ++mismatches <= 8) {
            ADD_FAILURE() << "bits 0x" << std::hex << std::bit_cast<std::uint64_t>(v) << std::dec << " (" << v
                          << "): NumberText gives " << actual << ", expected " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// The library must not read the C locale: with a comma locale active the
// "." separator must still come out as ".".
TEST(NumberTextLocale, IgnoresTheProcessLocale) {
    const CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    for (const TextRow& row : kExamples) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        EXPECT_EQ(NumberText(row.value, "."), WithSeparator(row.text, "."));
    }
}

TEST(NumberText, SeparatorOfSeveralBytes) {
    EXPECT_EQ(NumberText(12.5, "\u066B"),
              "12\u066B"
              "5");
    EXPECT_EQ(NumberText(-1.5e-7, "\u066B"),
              "-1\u066B"
              "5E-7");
    EXPECT_EQ(NumberText(100, "\u066B"), "100");
}

struct IntegerRow {
    int line;
    std::int32_t value;
    const char* text;
};

TEST(IntegerText, DigitsAndSign) {
    const IntegerRow rows[] = {
        {__LINE__, 0, "0"},
        {__LINE__, 7, "7"},
        {__LINE__, 10, "10"},  // no leading zeros, inner zero kept
        {__LINE__, 123456, "123456"},
        {__LINE__, -7, "-7"},
        {__LINE__, 2147483647, "2147483647"},
        {__LINE__, -2147483647 - 1, "-2147483648"},  // no overflow on the most negative
    };
    for (const IntegerRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        EXPECT_EQ(IntegerText(row.value), row.text);
    }
}

}  // namespace
