// Failures: the error words, the math error hook's effect through the keys,
// the error conditions of every function, the power function's decisions and
// the processor faults with the state each leaves.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "faults.h"
#include "keys_test.h"
#include "number_text.h"

namespace zv71::test {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "the oracle needs x87 extended precision");

constexpr double kSkip = std::numeric_limits<double>::quiet_NaN();  // not checked
constexpr const char* kError = "Error";

class MathErrors : public KeysTest {};

// A function key after start-up: the X line, X, LastX. Every row ends done,
// with no prefix pending. lineX nullptr: the line shows NumberText of X.
struct FunctionRow {
    int line;
    const char* keys;
    const char* lineX;
    double x;
    double lastX;
    double tolerance = 0;  // relative; 0 is bit-exact
};

void CheckX(double actual, double expected, double tolerance, const char* what) {
    if (std::isnan(expected)) return;
    if (tolerance == 0) {
        EXPECT_SAME_DOUBLE(actual, expected) << what;
    } else {
        EXPECT_NEAR(actual / expected, 1.0, tolerance) << what << " " << actual;
    }
}

class FunctionRows : public KeysTest {
protected:
    void Run(std::initializer_list<FunctionRow> rows) {
        for (const FunctionRow& row : rows) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.keys);
            Restart();
            Press(row.keys);
            if (row.lineX) {
                EXPECT_EQ(LineX(), row.lineX);
            } else {
                EXPECT_EQ(LineX(), NumberText(s().X, ","));
            }
            CheckX(s().X, row.x, row.tolerance, "X");
            CheckX(s().LastX, row.lastX, 0, "LastX");
            EXPECT_EQ(s().EntryState, esDone);
            EXPECT_EQ(s().PrefixMode, pfNone);
        }
    }
};

TEST_F(FunctionRows, SquareRoot) {
    Run({
        {__LINE__, "4 /-/ F -", kError, -4, -4},  // X keeps the returned argument
        {__LINE__, "Cx /-/ F -", "0", -0.0, -0.0},  // -0 is not negative
        {__LINE__, "9 F -", "3", 3, 9},
        {__LINE__, "1 VP /-/ 300 UP /-/ F -", kError, kSkip, kSkip},  // tiny negative
    });
}

TEST_F(FunctionRows, Logarithms) {
    Run({
        {__LINE__, "0 F 0", kError, 0, 0},
        {__LINE__, "Cx /-/ F 0", kError, -0.0, -0.0},  // zero of either sign
        {__LINE__, "5 /-/ F 0", kError, -5, -5},
        {__LINE__, "100 F 0", "2", 2, 100},
        {__LINE__, "0 F /-/", kError, 0, 0},
        {__LINE__, "Cx /-/ F /-/", kError, -0.0, -0.0},
        {__LINE__, "1 /-/ F /-/", kError, -1, -1},
        {__LINE__, "1 F /-/", "0", 0, 1},
        {__LINE__, "0 F ,", kError, 0, 0},
        {__LINE__, "8 /-/ F ,", kError, -8, -8},
        {__LINE__, "8 F ,", "3", 3, 8, 1e-15},
        {__LINE__, "1 VP /-/ 300 UP /-/ F ,", kError, kSkip, kSkip},
    });
}

TEST_F(FunctionRows, Exponential) {
    Run({
        {__LINE__, "710 F 3", kError, 710, 710},
        // 726817/1024 is the threshold 709.7822265625 exactly
        {__LINE__, "726817 UP 1024 / F 3", kError, 709.7822265625, 709.7822265625},
        {__LINE__, "726815 UP 1024 / F 3", "1,79331308640646E308", 1.7933130864064629e308, 709.7802734375, 1e-15},
        // -1450795/2048 is the threshold -708.39599609375 exactly
        {__LINE__, "1450795 UP 2048 / /-/ F 3", kError, -708.39599609375, -708.39599609375},
        {__LINE__, "1450793 UP 2048 / /-/ F 3", "2,22818891756904E-308", 2.2281889175690405e-308,
         -708.39501953125, 1e-15},
        {__LINE__, "709 /-/ F 3", kError, -709, -709},  // no subnormal result
        {__LINE__, "1 F 3", "2,71828182845905", 2.718281828459045, 1, 1e-15},
    });
}

TEST_F(FunctionRows, PowersOfTenAndTwo) {
    Run({
        {__LINE__, "308 F 1", "1E308", 1e308, 308, 1e-15},
        {__LINE__, "309 F 1", kError, 309, 309},
        {__LINE__, "309 /-/ F 1", kError, -309, -309},
        {__LINE__, "308,254 F 1", nullptr, 1.7947336268325265e308, kSkip, 1e-11},
        // t = X ln 10 = 709.7822 reaches 709.78125 although the power would fit
        {__LINE__, "308,2545 F 1", kError, kSkip, kSkip},
        {__LINE__, "10 F 2", "1024", 1024, 10},
        {__LINE__, "1024 F 2", kError, 1024, 1024},
        {__LINE__, "1024 /-/ F 2", kError, -1024, -1024},
        {__LINE__, "1023,999 F 2", kError, kSkip, kSkip},  // t = 709.78202
        {__LINE__, "1023,99 F 2", nullptr, 1.7852755613304453e308, kSkip, 1e-11},
        {__LINE__, "1023 /-/ F 2", nullptr, 1.1125369292536007e-308, -1023, 1e-12},  // subnormal, silent
    });
}

TEST_F(FunctionRows, InverseTrigonometry) {
    Run({
        {__LINE__, "1,5 F 4", kError, 1.5, 1.5},
        {__LINE__, "1,5 /-/ F 5", kError, -1.5, -1.5},
        // (2^52 + 1) / 2^52, the double just above 1
        {__LINE__, "4503599627370497 UP 4503599627370496 / F 4", kError, 1 + 0x1p-52, 1 + 0x1p-52},
        {__LINE__, "4503599627370497 UP 4503599627370496 / /-/ F 5", kError, -1 - 0x1p-52, -1 - 0x1p-52},
        {__LINE__, "1 F 4", "90", 90, 1, 1e-15},
        {__LINE__, "1 /-/ F 4", "-90", -90, -1, 1e-15},
        {__LINE__, "1 F 5", "0", 0, 1},
        {__LINE__, "1 /-/ F 5", "180", 180, -1, 1e-15},
        {__LINE__, "1 F 6", "45", 45, 1, 1e-15},
        {__LINE__, "1 VP 300 F 6", "90", 90, kSkip, 1e-15},  // the arctangent never fails
        {__LINE__, "rad 1 F 4", "1,5707963267949", 1.5707963267948966, 1, 1e-15},
    });
}

TEST_F(FunctionRows, Trigonometry) {
    Run({
        {__LINE__, "30 F 7", "0,5", 0.5, 30, 1e-15},
        {__LINE__, "180 F 7", "1,22464679914735E-16", 1.2246467991473532e-16, 180, 1e-9},  // not 0
        {__LINE__, "90 F 9", "1,63312393531954E16", 1.633123935319537e16, 90, 1e-9},  // not an error
        // 2^53 radians and more: total loss of significance
        {__LINE__, "rad 9007199254740992 F 7", kError, 0x1p53, 0x1p53},
        {__LINE__, "rad 9007199254740992 /-/ F 8", kError, -0x1p53, -0x1p53},
        {__LINE__, "rad 9007199254740992 F 9", kError, 0x1p53, 0x1p53},
        {__LINE__, "rad 9007199254740991 F 7", "-0,0139493245880329", -0.013949324588032911, 9007199254740991, 1e-14},
        // in degrees the limit applies to X / AngleFactor
        {__LINE__, "6 VP 17 F 7", kError, 6e17, 6e17},
        {__LINE__, "5 VP 17 F 8", nullptr, kSkip, 5e17},
        {__LINE__, "rad 5 VP 17 F 8", kError, 5e17, 5e17},
    });
}

// F XY: the base is Y, the exponent X. After an error X holds the base, the
// stack stays dropped and LastX holds the exponent.
TEST_F(FunctionRows, PowerDecisionSteps) {
    Run({
        // 1: a zero base, a subnormal (here 2^-1040) counting as zero
        {__LINE__, "0 UP 2 F XY", "0", 0, 2},
        {__LINE__, "0 UP 0 F XY", kError, 0, 0},
        {__LINE__, "0 UP 2 /-/ F XY", kError, 0, -2},
        {__LINE__, "0,5 UP 520 F XY F * UP 0,5 F XY", "0", 0, 0.5},  // not 2^-520
        {__LINE__, "0,5 UP 520 F XY F * UP 1 /-/ F XY", kError, 0x1p-1040, -1},
        // 3: a zero exponent, of either sign or subnormal, gives 1
        {__LINE__, "5 UP 0 F XY", "1", 1, 0},
        {__LINE__, "2 /-/ UP 0 F XY", "1", 1, 0},
        {__LINE__, "5 UP Cx /-/ F XY", "1", 1, -0.0},
        {__LINE__, "0,5 UP 520 F XY F * 2 /-/ XY F XY", "1", 1, 0x1p-1040},  // no domain error
        // 5: a fractional exponent
        {__LINE__, "8 /-/ UP 0,5 F XY", kError, -8, 0.5},
        {__LINE__, "8 /-/ UP 0,3333 F XY", kError, -8, kSkip},
        {__LINE__, "4 UP 0,5 F XY", "2", 2, 0.5, 1e-15},
        {__LINE__, "10 UP 308,5 F XY", kError, 10, 308.5},
        // 6: multiplied out
        {__LINE__, "2 UP 10 F XY", "1024", 1024, 10},
        {__LINE__, "8 /-/ UP 3 F XY", "-512", -512, 3},
        {__LINE__, "2 /-/ UP 3 F XY", "-8", -8, 3},
        {__LINE__, "2 UP 10 /-/ F XY", "0,0009765625", 0.0009765625, -10},
        {__LINE__, "2 UP 511 F XY", nullptr, 0x1p511, 511},
        {__LINE__, "0,5 UP 1023 F XY", nullptr, 0x1p-1023, 1023},  // exact, though subnormal
        {__LINE__, "3 UP 34 F XY", "1,66771816996666E16", 16677181699666568, 34},  // tie to even
        {__LINE__, "1,49 UP 2000 /-/ F XY", "0", 0, -2000},  // 1E-346 underflows silently
        // 7: a whole exponent not multiplied out
        {__LINE__, "1 /-/ UP 1 VP 19 F XY", kError, -1, 1e19},  // |y| >= 2^63
        {__LINE__, "1 /-/ UP 9 VP 18 F XY", "1", 1, 9e18},
        {__LINE__, "1 /-/ UP 4097 F XY", "-1", -1, 4097},  // odd: negated
        {__LINE__, "1 /-/ UP 4096 F XY", "1", 1, 4096},
        {__LINE__, "2 /-/ UP 1023 F XY", "-8,98846567431158E307", -0x1p1023, 1023, 1e-13},
        {__LINE__, "2 /-/ UP 1022 F XY", "4,49423283715579E307", 0x1p1022, 1022, 1e-13},
        {__LINE__, "5 /-/ UP 400 F XY", "3,87259191484932E279", 3.872591914849318e279, 400, 1e-13},
        // 8: the logarithmic evaluation and its range
        {__LINE__, "10 UP 400 F XY", kError, 10, 400},
        {__LINE__, "10 UP 400 /-/ F XY", kError, 10, -400},
        {__LINE__, "10 UP 308 F XY", "1E308", 1e308, 308, 1e-15},
        {__LINE__, "2 UP 1024 F XY", kError, 2, 1024},
        {__LINE__, "1,5 UP 2000 F XY", kError, 1.5, 2000},  // k = 16 is just outside step 6
        {__LINE__, "0,5 UP 2000 F XY", kError, 0.5, 2000},
        {__LINE__, "0,7 UP 2000 F XY", kError, kSkip, 2000},
    });
}

// x^n as the power function multiplies it out: repeated squaring from the
// highest bit in extended precision, the reciprocal for a negative n.
double MultipliedOut(double base, int n) {
    const unsigned m = static_cast<unsigned>(std::abs(n));
    long double r = base;
    int bit = 31;
    while (!(m >> bit & 1)) --bit;
    for (--bit; bit >= 0; --bit) {
        r = r * r;
        if (m >> bit & 1) r = r * base;
    }
    if (n < 0) r = 1 / r;
    return static_cast<double>(r);
}

struct PowerRow {
    int line;
    const char* base;
    int exponent;
};

// Where multiplying out and a correctly rounded power part: the result must
// be the multiplied-out one.
TEST_F(MathErrors, MultipliedOutPowersAreExact) {
    const PowerRow rows[] = {
        {__LINE__, "1,1", 284},
        {__LINE__, "1,1", -284},
        {__LINE__, "1,1 /-/", 285},  // a negative base keeps its sign through the squaring
        {__LINE__, "0,9", 51},
        {__LINE__, "0,9", -2000},  // k = -8: still inside
        {__LINE__, "7", 101},
        {__LINE__, "1,01", 160},
        {__LINE__, "0,3", 120},
        {__LINE__, "1,49", 83},
        {__LINE__, "1,7", 1000},
        {__LINE__, "1,0000001", 4095},
    };
    for (const PowerRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.base << " ^ " << row.exponent);
        Restart();
        Press(row.base);
        const double base = s().X;
        Press("UP " + std::to_string(std::abs(row.exponent)) + (row.exponent < 0 ? " /-/" : "") + " F XY");
        EXPECT_SAME_DOUBLE(s().X, MultipliedOut(base, row.exponent));
        EXPECT_EQ(s().LastX, row.exponent);
        EXPECT_EQ(LineX(), NumberText(s().X, ","));
    }
}

TEST_F(MathErrors, FailedPowerLeavesTheStackDropped) {
    Press("7 UP 8 /-/ UP 0,5 F XY");
    EXPECT_EQ(LineX(), "Error");
    EXPECT_EQ(s().X, -8);
    EXPECT_EQ(s().Y, 7);
    EXPECT_EQ(s().Z, 0);
    EXPECT_EQ(s().LastX, 0.5);
}

// The hook writes only the X line and the entry state; the closing step then
// rewrites T, Z and Y and keeps the word.
TEST_F(MathErrors, ErrorClosingStep) {
    Press("1 UP 2 UP 4 /-/");
    MarkLines();
    Press("F -");
    EXPECT_EQ(LineX(), "Error");
    EXPECT_EQ(LineY(), "2");
    EXPECT_EQ(Line(DisplayLine::LineZ), "1");
    EXPECT_EQ(Line(DisplayLine::LineT), "0");
    EXPECT_EQ(s().Y, 2);
    EXPECT_EQ(s().Z, 1);
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(s().PrefixMode, pfNone);
    Press("5");  // the next digit replaces the word and lifts X
    EXPECT_EQ(LineX(), "5");
    EXPECT_EQ(s().Y, -4);
    EXPECT_EQ(s().EntryState, esInteger);
}

// An entry error leaves esError standing: the next function that tests the
// mark closes as after its own error, and the entry values are not reset.
TEST_F(MathErrors, EntryErrorSeenByTheNextFunction) {
    Press("2 VP /-/ 309");
    ASSERT_EQ(s().EntryState, esError);
    Press("F 0");  // log 20 succeeds, yet the mark is found
    EXPECT_EQ(LineX(), "Error");
    EXPECT_EQ(s().X, 20);  // the argument put back
    EXPECT_EQ(s().LastX, 20);
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(s().ExponentValue, -309);
    EXPECT_TRUE(s().ExponentNegative);

    Press("Cx 1 VP 309 F -");
    EXPECT_EQ(LineX(), "Error");
    EXPECT_EQ(s().X, std::sqrt(10.0));  // the root keeps the function's value
    EXPECT_EQ(s().LastX, 10);
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(s().ExponentValue, 309);
}

struct RefuseRow {
    int line;
    const char* keys;  // the refused key last
    double x, y, lastX;
};

TEST_F(MathErrors, RefusedOperations) {
    const RefuseRow rows[] = {
        {__LINE__, "7 UP 3 + 0 /", 0, 10, 0},  // ÷ by zero; LastX was 3
        {__LINE__, "7 UP 3 + 0 F /", 0, 10, 0},  // 1/x of zero
        {__LINE__, "7 UP 3 + UP Cx /-/ IP /", -0.0, 10, -0.0},  // -0 too, under any prefix
        {__LINE__, "5 UP 5 /-/ F VP", -5, 5, -5},  // parallel: X = -Y
        {__LINE__, "0 UP 0 F VP", 0, 0, 0},
    };
    for (const RefuseRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.keys);
        Restart();
        const std::string keys = row.keys;
        const auto last = keys.rfind(' ');
        Press(keys.substr(0, last));
        MarkLines();
        Press(keys.substr(last + 1));
        EXPECT_EQ(LineX(), "ЕГГОГ");
        EXPECT_EQ(LineY(), NumberText(row.y, ","));  // T, Z and Y rewritten
        EXPECT_NE(Line(DisplayLine::LineT), "#");
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().Y, row.y);
        EXPECT_SAME_DOUBLE(s().LastX, row.lastX);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
    }
}

TEST_F(MathErrors, RefusalThenPrefixAndDigit) {
    Press("7 UP 0 /");
    Press("F");
    EXPECT_EQ(LineX(), "0");
    EXPECT_EQ(s().PrefixMode, pfF);
    Restart();
    Press("7 UP 0 / 5");  // the next digit pushes the zero into Y
    EXPECT_EQ(LineX(), "5");
    EXPECT_EQ(s().Y, 0);
    EXPECT_EQ(s().Z, 7);
}

// Processor faults: the faulting key changes only what came before the failed
// store; no display line is rewritten; the prefix stays pending.
struct FaultRow {
    int line;
    const char* before;
    const char* key;
    double x, y, lastX;  // kSkip for X: the former Y as typed
    PrefixMode prefix;
};

TEST_F(MathErrors, ProcessorFaultsLeaveTheState) {
    const FaultRow rows[] = {
        {__LINE__, "3 UP 1 VP 200 UP 1 VP 200", "*", 1e200, 3, 1e200, pfNone},
        {__LINE__, "3 UP 1 VP 200 UP 1 VP 200 IP", "*", 1e200, 3, 1e200, pfRecall},
        {__LINE__, "3 UP 1 VP 200 UP 1 VP 200 P", "*", 1e200, 3, 1e200, pfStore},
        {__LINE__, "3 UP 1,49 UP 2000 F", "XY", kSkip, 3, 2000, pfF},  // multiplied out, no range test
        {__LINE__, "3 UP 1 VP 200 F", "*", 1e200, 3, 1e200, pfF},  // x squared
        {__LINE__, "3 UP 1,7 VP 308 UP", "+", kSkip, 3, kSkip, pfNone},
        {__LINE__, "3 UP 1,7 /-/ VP 308 UP 1,7 VP 308", "-", kSkip, 3, kSkip, pfNone},
        {__LINE__, "3 UP 1 VP 300 UP 1 VP /-/ 10", "/", 1e300, 3, kSkip, pfNone},
        {__LINE__, "3 UP 0,5 UP 520 F XY F * F", "/", 0x1p-1040, 3, 0x1p-1040, pfF},  // 1/x
        // parallel resistances of opposite sign, almost equal
        {__LINE__, "3 UP 1 VP 300 UP 999999999999999 /-/ VP 285 F", "VP", 1e300, 3, kSkip, pfF},
    };
    for (const FaultRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.before << " | " << row.key);
        Restart();
        Press(row.before);
        const double formerY = s().Y;
        const double formerX = s().X;
        const double exponent = s().ExponentValue;
        MarkLines();
        ExpectFault(row.key, "Floating point overflow");
        for (const std::string& text : core().display.lines) EXPECT_EQ(text, "#");
        if (std::isnan(row.x)) {
            EXPECT_SAME_DOUBLE(s().X, formerY);
        } else {
            EXPECT_NEAR(s().X / row.x, 1.0, 1e-15);
        }
        EXPECT_SAME_DOUBLE(s().Y, row.y);
        if (std::isnan(row.lastX)) {
            EXPECT_SAME_DOUBLE(s().LastX, formerX);
        } else {
            EXPECT_NEAR(s().LastX / row.lastX, 1.0, 1e-15);
        }
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, row.prefix);
        EXPECT_EQ(s().ExponentValue, exponent);  // the closing step did not get that far
    }
}

TEST_F(MathErrors, ProductOverflowTheDocumentedCase) {
    Press("3 UP 1 VP 200 UP 1 VP 200");
    const double x = s().X;
    const std::array<std::string, 4> lines = core().display.lines;
    ExpectFault("*", "Floating point overflow");
    EXPECT_EQ(core().display.lines, lines);
    EXPECT_EQ(LineX(), "1 E200");
    EXPECT_EQ(s().X, x);
    EXPECT_EQ(s().Y, 3);
    EXPECT_EQ(s().LastX, x);
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(s().ExponentValue, 200);
    Press("Cx");  // the next key is handled normally
    EXPECT_EQ(LineX(), "0");
    EXPECT_EQ(LineY(), "3");
}

TEST_F(MathErrors, PendingFAfterAFaultRunsTheNextDigitsFunction) {
    Press("1 VP 200");
    const double x = s().X;
    Press("F");
    ExpectFault("*", "Floating point overflow");
    ASSERT_EQ(s().PrefixMode, pfF);
    Press("7");  // the sine of 1E200 degrees: total loss of significance
    EXPECT_EQ(LineX(), "Error");
    EXPECT_EQ(s().X, x);
    EXPECT_EQ(s().PrefixMode, pfNone);
    EXPECT_EQ(s().EntryState, esDone);
}

TEST_F(MathErrors, PowerOverflowThenCancel) {
    Press("1,49");
    const double base = s().X;
    Press("UP 2000 F");
    ExpectFault("XY", "Floating point overflow");
    EXPECT_EQ(s().X, base);
    EXPECT_EQ(s().LastX, 2000);
    EXPECT_EQ(s().PrefixMode, pfF);
    Press("Cx");  // F Cx: the pending F is cancelled, nothing else happens
    EXPECT_EQ(s().PrefixMode, pfNone);
    EXPECT_EQ(s().X, base);
    EXPECT_EQ(LineX(), "1,49");
}

TEST(ProcessorFault, TypeMessageAndBoxText) {
    const struct {
        int line;
        FaultKind kind;
        const char* message;
    } rows[] = {
        {__LINE__, FaultKind::Overflow, "Floating point overflow"},
        {__LINE__, FaultKind::DivisionByZero, "Floating point division by zero"},
        {__LINE__, FaultKind::InvalidOperation, "Invalid floating point operation"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        const ProcessorFault fault(row.kind);
        EXPECT_STREQ(fault.what(), row.message);
        EXPECT_EQ(fault.kind(), row.kind);
        EXPECT_EQ(ErrorBoxText(fault), std::string(row.message) + ".");
    }
}

}  // namespace
}  // namespace zv71::test
