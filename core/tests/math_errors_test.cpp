// Failures: the error words, the math error hook's effect through the keys,
// the error conditions of every function, the power function's decisions and
// what a pending prefix does after a processor fault.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "extended.h"
#include "keys_test.h"
#include "math_functions.h"
#include "zv71/faults.h"
#include "zv71/number_text.h"

namespace zv71::test {
namespace {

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
        {__LINE__, "4 /-/ F -", kError, -4, -4},    // X keeps the returned argument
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
        {__LINE__, "1450793 UP 2048 / /-/ F 3", "2,22818891756904E-308", 2.2281889175690405e-308, -708.39501953125,
         1e-15},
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
        {__LINE__, "90 F 9", "1,63312393531954E16", 1.633123935319537e16, 90, 1e-9},       // not an error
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
        {__LINE__, "0,5 UP 1023 F XY", nullptr, 0x1p-1023, 1023},                  // exact, though subnormal
        {__LINE__, "3 UP 34 F XY", "1,66771816996666E16", 16677181699666568, 34},  // tie to even
        {__LINE__, "1,49 UP 2000 /-/ F XY", "0", 0, -2000},                        // 1E-346 underflows silently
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

// The record a function hands to the hook: the kind its condition reports,
// its name and its arguments as given. The hook does the same for every kind,
// so the keys cannot tell them apart.
TEST(MathErrorRecords, KindNameAndArguments) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int line;
        MathOutcome outcome;
        MathErrorKind kind;
        const char* name;
        double arg1, arg2;
    } rows[] = {
        {__LINE__, SqrtOutcome(-4), meDomain, "sqrt", -4, 0},
        {__LINE__, LnOutcome(0), meSing, "log", 0, 0},
        {__LINE__, LnOutcome(-0.0), meSing, "log", -0.0, 0},
        {__LINE__, LnOutcome(-1), meDomain, "log", -1, 0},
        {__LINE__, LnOutcome(kInf), meOverflow, "log", kInf, 0},
        {__LINE__, Log10Outcome(0), meSing, "log10", 0, 0},
        {__LINE__, Log10Outcome(-5), meDomain, "log10", -5, 0},
        {__LINE__, Log10Outcome(kInf), meOverflow, "log10", kInf, 0},
        {__LINE__, ExpOutcome(709.7822265625), meOverflow, "exp", 709.7822265625, 0},
        {__LINE__, ExpOutcome(kInf), meOverflow, "exp", kInf, 0},
        {__LINE__, ExpOutcome(-708.39599609375), meUnderflow, "exp", -708.39599609375, 0},
        {__LINE__, ExpOutcome(-kInf), meUnderflow, "exp", -kInf, 0},
        {__LINE__, AsinOutcome(1 + 0x1p-52), meDomain, "asin", 1 + 0x1p-52, 0},
        {__LINE__, AcosOutcome(-1.5), meDomain, "acos", -1.5, 0},
        {__LINE__, SinOutcome(0x1p53), meTotalLoss, "sin", 0x1p53, 0},
        {__LINE__, CosOutcome(-kInf), meTotalLoss, "cos", -kInf, 0},
        {__LINE__, TanOutcome(0x1p53), meTotalLoss, "tan", 0x1p53, 0},
        // the power's steps, in their order
        {__LINE__, PowerOutcome(0, 0), meDomain, "pow", 0, 0},
        {__LINE__, PowerOutcome(0, -2), meDomain, "pow", 0, -2},
        {__LINE__, PowerOutcome(kInf, 0), meOverflow, "pow", kInf, 0},
        {__LINE__, PowerOutcome(kNaN, 2), meOverflow, "pow", kNaN, 2},
        {__LINE__, PowerOutcome(-kInf, -1), meUnderflow, "pow", -kInf, -1},
        {__LINE__, PowerOutcome(2, kInf), meOverflow, "pow", 2, kInf},
        {__LINE__, PowerOutcome(2, -kInf), meOverflow, "pow", 2, -kInf},
        {__LINE__, PowerOutcome(-8, 0.5), meDomain, "pow", -8, 0.5},
        {__LINE__, PowerOutcome(-1, 1e19), meDomain, "pow", -1, 1e19},
        {__LINE__, PowerOutcome(-10, 401), meOverflow, "pow", -10, 401},  // the base keeps its sign
        {__LINE__, PowerOutcome(-10, -401), meUnderflow, "pow", -10, -401},
        {__LINE__, PowerOutcome(10, 400), meOverflow, "pow", 10, 400},
        {__LINE__, PowerOutcome(10, -400), meUnderflow, "pow", 10, -400},
        {__LINE__, PowerOutcome(10, 308.5), meOverflow, "pow", 10, 308.5},
        {__LINE__, PowerOutcome(0.5, 2000), meUnderflow, "pow", 0.5, 2000},
        // no error: the value stands and nothing is recorded
        {__LINE__, SqrtOutcome(-0.0), meNone, "", 0, 0},
        {__LINE__, PowerOutcome(0, 2), meNone, "", 0, 0},
        {__LINE__, PowerOutcome(1.49, 2000), meNone, "", 0, 0},  // multiplied out, beyond a double
        {__LINE__, AsinOutcome(-1), meNone, "", 0, 0},
        {__LINE__, SinOutcome(kNaN), meNone, "", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        const MathErrorInfo& error = row.outcome.error;
        EXPECT_EQ(error.Kind, row.kind);
        EXPECT_STREQ(error.FunctionName, row.name);
        EXPECT_SAME_DOUBLE(error.Arg1, row.arg1);
        EXPECT_SAME_DOUBLE(error.Arg2, row.arg2);
        EXPECT_SAME_DOUBLE(error.Result, 0.0);
    }
}

// x^n as the power function multiplies it out: repeated squaring from the
// highest bit in extended precision, the reciprocal for a negative n.
double MultipliedOut(double base, int n) {
    const unsigned m = static_cast<unsigned>(std::abs(n));
    Extended r = base;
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
    const PowerRow
        rows[] =
            {
                {__LINE__, "1,1", 284},     {__LINE__, "1,1", -284},
                {__LINE__, "1,1 /-/", 285},  // a negative base keeps its sign through the squaring
                {__LINE__, "0,9", 51},      {__LINE__, "0,9", -2000},  // k = -8: still inside
                {__LINE__, "7", 101},       {__LINE__, "1,01", 160},
                {__LINE__, "0,3", 120},     {__LINE__, "1,49", 83},
                {__LINE__, "1,7", 1000},    {__LINE__, "1,0000001", 4095},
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
