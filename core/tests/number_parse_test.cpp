// ParseNumberText: the paste conversion's grammar, its range, and exact
// read-back of every double written with 17 digits.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "comma_locale.h"
#include "doubles.h"
#include "expect_double.h"
#include "split_mix.h"
#include "zv71/number_parse.h"

namespace {

using zv71::ParseNumberText;
using zv71::test::CommaLocale;
using zv71::test::Same;
using zv71::test::SplitMix64;

// The largest finite double. Its 17-digit text has to read back to exactly this value, while texts
// that round past it are refused in kBad.
constexpr double kMax = std::numeric_limits<double>::max();

// One accepted text. The line field holds __LINE__ so that a failure names its row, since the
// loop's own assertions sit on the same source lines for every row. The separator is a string
// because it may take more than one byte.
struct GoodRow {
    int line;
    const char* text;
    const char* separator;
    double value;
};

// Range errors are treated unequally: 1E-400 is accepted as 0 here, while 1E400 stands in kBad. In
// the tie row, 9007199254740993 is 2^53 + 1, halfway between the doubles 2^53 and 2^53 + 2, and
// goes to the even 2^53.
const GoodRow kGood[] = {
    // clang-format off
    {__LINE__, "12,5", ",", 12.5},
    {__LINE__, "12.5", ".", 12.5},
    {__LINE__, "  12,5  ", ",", 12.5},  // spaces on both sides
    {__LINE__, "7", ",", 7},
    {__LINE__, "007", ",", 7},
    {__LINE__, "+7", ",", 7},
    {__LINE__, "-7", ",", -7},
    {__LINE__, "   -2,5", ",", -2.5},
    {__LINE__, "0,3", ",", 0.3},  // the nearest double, not 3 x 0.1
    {__LINE__, "0,1", ",", 0.1},
    {__LINE__, ",5", ",", 0.5},  // digits on one side of the separator suffice
    {__LINE__, "5,", ",", 5},
    {__LINE__, "1E5", ",", 1e5},
    {__LINE__, "1e5", ",", 1e5},
    {__LINE__, "1E+5", ",", 1e5},
    {__LINE__, "1E-5", ",", 1e-5},
    {__LINE__, "1E005", ",", 1e5},
    {__LINE__, "-2,5e-3", ",", -0.0025},
    {__LINE__, "1,5E-7", ",", 1.5e-7},  // NumberText's own form
    {__LINE__, "1,7976931348623157E308", ",", kMax},
    {__LINE__, "-1,7976931348623157E308", ",", -kMax},
    {__LINE__, "4,9406564584124654E-324", ",", 4.9406564584124654e-324},  // a subnormal
    {__LINE__, "1E-400", ",", 0},  // underflow is silent
    {__LINE__, "100000000000000000000000", ",", 1e23},
    {__LINE__, "0,1000000000000000055511151231257827", ",", 0.1},  // long fraction
    {__LINE__, "0", ",", 0},
    {__LINE__, "-0", ",", -0.0},  // zero keeps its sign
    {__LINE__, "9007199254740993", ",", 9007199254740992},  // a tie, to even
    {__LINE__, " 12\u066B" "5E1", "\u066B", 125},  // a separator of two bytes
    // clang-format on
};

TEST(ParseNumberText, AcceptsNumbers) {
    for (const GoodRow& row : kGood) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": \"" << row.text << "\"");
        const std::optional<double> v = ParseNumberText(row.text, row.separator);
        // ASSERT and not EXPECT, because the next line dereferences v. The first refused row
        // therefore ends the whole test, whereas a wrong value lets the later rows run.
        ASSERT_TRUE(v.has_value());
        EXPECT_SAME_DOUBLE(*v, row.value);
    }
}

// One refused text. The reason goes only into the trace; ParseNumberText returns an empty optional
// whatever the cause, so the test cannot check why a text was refused.
struct BadRow {
    int line;
    const char* text;
    const char* separator;
    const char* reason;
};

// The literal with the no-break space is split because a \x escape takes every hex digit that
// follows, so the zeros would otherwise join \xA0. The 15-digit row fails because
// 1,79769313486232E308 lies more than half a step above the largest double, about
// 1,7976931348623157E308.
const BadRow kBad[] = {
    // clang-format off
    {__LINE__, "", ",", "empty"},
    {__LINE__, "   ", ",", "only spaces"},
    {__LINE__, "+", ",", "lone sign"},
    {__LINE__, "-", ",", "lone sign"},
    {__LINE__, ",", ",", "lone separator"},
    {__LINE__, "-,", ",", "sign and separator without digits"},
    {__LINE__, "12,5\t", ",", "tab after"},
    {__LINE__, "\t12,5", ",", "tab before"},
    {__LINE__, "12,5\n", ",", "line break after"},
    {__LINE__, "12,5\r\n", ",", "line break after"},
    {__LINE__, "\n12,5", ",", "line break before"},
    {__LINE__, "1,2,3", ",", "two separators"},
    {__LINE__, "12.5", ",", "the other separator"},
    {__LINE__, "12,5", ".", "the other separator"},
    {__LINE__, "12,5", "\u066B", "not the separator"},
    {__LINE__, "12\xD9", "\u066B", "half of the separator"},
    {__LINE__, "1 000", ",", "thousands separated by a space"},
    {__LINE__, "1\xC2\xA0" "000", ",", "thousands separated by a no-break space"},
    {__LINE__, "1.000,5", ",", "thousands separator"},
    {__LINE__, "1,000.5", ".", "thousands separator"},
    {__LINE__, "1E400", ",", "out of range"},
    {__LINE__, "-1E400", ",", "out of range"},
    {__LINE__, "1,797693134862316E308", ",", "beyond the largest double"},
    {__LINE__, "1,79769313486232E308", ",", "the largest double's 15-digit text rounds beyond it"},
    {__LINE__, "1E", ",", "exponent without digits"},
    {__LINE__, "1E+", ",", "exponent without digits"},
    {__LINE__, "1E-", ",", "exponent without digits"},
    {__LINE__, "E5", ",", "no mantissa digits"},
    {__LINE__, ",E5", ",", "no mantissa digits"},
    {__LINE__, "1E5,5", ",", "fraction in the exponent"},
    {__LINE__, "1E5E5", ",", "two exponents"},
    {__LINE__, "--1", ",", "two signs"},
    {__LINE__, "+-1", ",", "two signs"},
    {__LINE__, "- 1", ",", "space after the sign"},
    {__LINE__, "1 E5", ",", "space inside"},
    {__LINE__, "1E 5", ",", "space inside"},
    {__LINE__, "abc", ",", "not a number"},
    {__LINE__, "12a", ",", "trailing letter"},
    {__LINE__, "0x10", ",", "hexadecimal"},
    {__LINE__, "INF", ",", "infinity"},
    {__LINE__, "inf", ",", "infinity"},
    {__LINE__, "NAN", ",", "not a number"},
    {__LINE__, "1D5", ",", "another exponent letter"},
    {__LINE__, "\xEF\xBC\x91", ",", "a fullwidth digit"},
    // clang-format on
};

TEST(ParseNumberText, RefusesOtherTexts) {
    for (const BadRow& row : kBad) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.reason);
        const std::optional<double> v = ParseNumberText(row.text, row.separator);
        // The streamed *v is evaluated only when the expectation fails, which is exactly when v
        // holds a value.
        EXPECT_FALSE(v.has_value()) << "read as " << *v;
    }
}

// The same text, only with a NUL inside, is not a number.
TEST(ParseNumberText, RefusesAnEmbeddedNul) {
    // The length 4 counts 1, 2, the NUL and 5; without it the view would end at the NUL and hold
    // the valid text 12. The literal is split so that \0 and 5 do not merge into one octal escape.
    EXPECT_FALSE(ParseNumberText(std::string_view("12\0"
                                                  "5",
                                                  4),
                                 ",")
                     .has_value());
}

// printf "%.17g" without the C locale, the separator and E as NumberText writes them.
std::string SeventeenDigits(double v, const std::string& separator, bool upperE) {
    // The longest text is 24 characters, such as a sign, 17 digits, a point and e-308, so the
    // conversion cannot run out of room and its error code is not looked at.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 17).ptr;
    std::string out;
    for (const char* p = buffer; p != end; ++p) {
        // With a comma and upperE, 1.5e-07 becomes 1,5E-07.
        if (*p == '.') out += separator;
        else if (*p == 'e') out += upperE ? 'E' : 'e';
        else out += *p;
    }
    return out;
}

TEST(ParseNumberText, ReadsSeventeenDigitsBackExactly) {
    // A fixed seed, so a failing value turns up again on the next run.
    SplitMix64 rng{424242};
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        double v = std::bit_cast<double>(rng());
        // Random bits with every exponent bit set are infinities or NaNs, whose texts the parser
        // refuses.
        if (!std::isfinite(v)) continue;
        // Random bit patterns almost always need all 17 digits and an exponent. Every third value
        // is instead a whole number below 100000 scaled by 2^-40 to 2^39, which adds zeros, short
        // fractions and texts without an exponent; 3 scaled by 2^-1 is written 1.5.
        if (i % 3 == 0) v = std::ldexp(static_cast<double>(rng() % 100000), static_cast<int>(rng() % 80) - 40);
        const std::string separator = (i % 2) ? "," : ".";
        // Together with the separator's i % 2 this runs through all four pairings of separator and
        // exponent letter in every four steps.
        const std::string text = SeventeenDigits(v, separator, i % 4 < 2);
        const std::optional<double> back = ParseNumberText(text, separator);
        const bool same = back && Same(*back, v);
        // The count rises for every mismatch, but only the first eight are printed.
        if (!same && ++mismatches <= 8) {
            ADD_FAILURE() << "\"" << text << "\" read back as "
                          << (back ? SeventeenDigits(*back, ".", true) : std::string("nothing"));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// A comma locale must change neither what is accepted nor the value.
TEST(ParseNumberTextLocale, IgnoresTheProcessLocale) {
    // Has to stand before the first parse and stay in scope to the end, so that every call below
    // runs under the comma locale.
    const CommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::optional<double> dot = ParseNumberText("12.5", ".");
    ASSERT_TRUE(dot.has_value());
    EXPECT_EQ(*dot, 12.5);
    // A conversion that followed the locale would take this comma as its decimal point and accept
    // the text, and would stop at the point in 12.5 above.
    EXPECT_FALSE(ParseNumberText("12,5", ".").has_value());
    const std::optional<double> comma5 = ParseNumberText("  12,5  ", ",");
    ASSERT_TRUE(comma5.has_value());
    EXPECT_EQ(*comma5, 12.5);
    EXPECT_FALSE(ParseNumberText("12.5", ",").has_value());
}

}  // namespace
