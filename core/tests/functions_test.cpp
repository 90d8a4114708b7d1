// The second functions of the digit keys and of the bottom row, and the angle unit.

#include <cmath>

#include "extended.h"
#include "keys_test.h"

namespace zv71::test {
namespace {

const double kDegrees = static_cast<double>(Extended(180) / kPiValue);  // angle units per radian

enum class Angle { Radians, Degrees };

// A fresh machine with the switch set, X = x and known Y, Z, T and LastX.
class FunctionKeysTest : public KeysTest {
protected:
    void StartWith(Angle angle, double x) {
        Restart();
        core().angle.position = angle == Angle::Degrees ? 1 : 0;
        s().X = x;
        s().Y = 2.5;
        s().Z = 3.5;
        s().T = 4.5;
        s().LastX = 9.5;
    }
};

double Factor(Angle angle) { return angle == Angle::Degrees ? kDegrees : 1.0; }

// The result the angle functions must give, bit for bit: the direct functions
// get X divided by the factor, rounded to double; the inverse ones are scaled
// by the factor and rounded once.
double AngleResult(int digit, double x, Angle angle) {
    const double factor = Factor(angle);
    const double radians = static_cast<double>(static_cast<Extended>(x) / factor);
    switch (digit) {
    case 4: return static_cast<double>(static_cast<Extended>(std::asin(x)) * factor);
    case 5: return static_cast<double>(static_cast<Extended>(std::acos(x)) * factor);
    case 6: return static_cast<double>(static_cast<Extended>(std::atan(x)) * factor);
    case 7: return std::sin(radians);
    case 8: return std::cos(radians);
    case 9: return std::tan(radians);
    default: return NAN;
    }
}

struct AngleRow {
    int line;
    Angle angle;
    int digit;
    double x;
    const char* lineX;  // nullptr: the text is not the point of the row
};

// The arguments 3, 57, 210 and 12345 give a different last bit when the
// factor is applied as a product with its reciprocal or with π/180; 0.25 and
// ±0.8 when the arcsine is divided by π/180.
const AngleRow kAngleRows[] = {
    {__LINE__, Angle::Degrees, 7, 30, "0,5"},
    {__LINE__, Angle::Degrees, 7, 3, nullptr},
    {__LINE__, Angle::Degrees, 7, 57, nullptr},
    {__LINE__, Angle::Degrees, 7, 210, "-0,5"},
    {__LINE__, Angle::Degrees, 7, 12345, nullptr},
    {__LINE__, Angle::Degrees, 7, 180, "1,22464679914735E-16"},  // not 0
    {__LINE__, Angle::Degrees, 8, 60, "0,5"},
    {__LINE__, Angle::Degrees, 8, 57, nullptr},
    {__LINE__, Angle::Degrees, 8, 210, nullptr},
    {__LINE__, Angle::Degrees, 8, 12345, nullptr},
    {__LINE__, Angle::Degrees, 9, 45, "1"},
    {__LINE__, Angle::Degrees, 9, 3, nullptr},
    {__LINE__, Angle::Degrees, 9, 57, nullptr},
    {__LINE__, Angle::Degrees, 9, 12345, nullptr},
    {__LINE__, Angle::Degrees, 9, 90, "1,63312393531954E16"},  // large, but no error
    {__LINE__, Angle::Degrees, 9, 5e17, nullptr},              // 8.7E15 radians: still allowed
    {__LINE__, Angle::Degrees, 4, 1, "90"},
    {__LINE__, Angle::Degrees, 4, 0.25, nullptr},
    {__LINE__, Angle::Degrees, 4, 0.8, nullptr},
    {__LINE__, Angle::Degrees, 4, -0.8, nullptr},
    {__LINE__, Angle::Degrees, 5, -1, "180"},
    {__LINE__, Angle::Degrees, 5, 1, "0"},
    {__LINE__, Angle::Degrees, 6, 1, "45"},
    {__LINE__, Angle::Degrees, 6, 2, nullptr},
    {__LINE__, Angle::Degrees, 6, 1e300, "90"},  // the arctangent never fails
    {__LINE__, Angle::Radians, 4, 1, "1,5707963267949"},
    {__LINE__, Angle::Radians, 4, 0.8, nullptr},
    {__LINE__, Angle::Radians, 5, -1, "3,14159265358979"},
    {__LINE__, Angle::Radians, 6, 2, nullptr},
    {__LINE__, Angle::Radians, 7, 1.5707963267948966, "1"},
    {__LINE__, Angle::Radians, 7, 3, nullptr},
    {__LINE__, Angle::Radians, 8, 57, nullptr},
    {__LINE__, Angle::Radians, 9, 210, nullptr},
    {__LINE__, Angle::Radians, 7, 9007199254740991.0, nullptr},  // just below the loss of significance
};

TEST_F(FunctionKeysTest, AngleFunctionsConvertByTheFactorOfTheSwitch) {
    for (const AngleRow& row : kAngleRows) {
        SCOPED_TRACE(::testing::Message()
                     << "row at line " << row.line << ": F " << row.digit << " of " << ShowDouble(row.x));
        StartWith(row.angle, row.x);
        Keys("F");
        Keys(std::to_string(row.digit));
        EXPECT_SAME_DOUBLE(s().AngleFactor, Factor(row.angle));
        EXPECT_SAME_DOUBLE(s().X, AngleResult(row.digit, row.x, row.angle));
        EXPECT_SAME_DOUBLE(s().LastX, row.x);
        EXPECT_SAME_DOUBLE(s().Y, 2.5);
        EXPECT_SAME_DOUBLE(s().Z, 3.5);
        EXPECT_SAME_DOUBLE(s().T, 4.5);
        if (row.lineX != nullptr) {
            EXPECT_EQ(LineX(), row.lineX);
        }
        EXPECT_EQ(LineX(), Text(s().X));
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
    }
}

constexpr double kUnchecked = NAN;  // the last bits belong to the library

// The functions whose arguments are plain numbers. Y, Z, T start as 2.5, 3.5,
// 4.5; x and y are put into X and Y before the keys are pressed.
struct FunctionRow {
    int line;
    const char* keys;
    double x, y;
    double result;  // kUnchecked: only the text is fixed
    const char* lineX;
    double y2, z2, t2;  // the stack afterwards
};

const FunctionRow kFunctionRows[] = {
    {__LINE__, "F 0", 100, 2.5, 2, "2", 2.5, 3.5, 4.5},
    {__LINE__, "F 0", 0.001, 2.5, kUnchecked, "-3", 2.5, 3.5, 4.5},
    {__LINE__, "F 1", 2, 2.5, 100, "100", 2.5, 3.5, 4.5},
    {__LINE__, "F 1", 308, 2.5, kUnchecked, "1E308", 2.5, 3.5, 4.5},
    {__LINE__, "F 1", 308.25, 2.5, kUnchecked, "1,77827941003892E308", 2.5, 3.5, 4.5},
    {__LINE__, "F 1", -3, 2.5, kUnchecked, "0,001", 2.5, 3.5, 4.5},
    {__LINE__, "F 2", 10, 2.5, 1024, "1024", 2.5, 3.5, 4.5},
    {__LINE__, "F 2", 0.5, 2.5, kUnchecked, "1,4142135623731", 2.5, 3.5, 4.5},
    {__LINE__, "F 2", -1023.99, 2.5, kUnchecked, nullptr, 2.5, 3.5, 4.5},  // a denormal, no error
    {__LINE__, "F 3", 0, 2.5, 1, "1", 2.5, 3.5, 4.5},
    {__LINE__, "F 3", 1, 2.5, kUnchecked, "2,71828182845905", 2.5, 3.5, 4.5},
    {__LINE__, "F 3", 709.78, 2.5, kUnchecked, nullptr, 2.5, 3.5, 4.5},  // just below the overflow
    {__LINE__, "F 3", -708.3, 2.5, kUnchecked, nullptr, 2.5, 3.5, 4.5},
    // The binary logarithm divides the rounded ln X by an extended ln 2; these
    // arguments come out differently through log2 or through ln X in extended.
    {__LINE__, "F ,", 8, 2.5, static_cast<double>(Extended(std::log(8.0)) / ext::Ln(2)), "3", 2.5, 3.5, 4.5},
    {__LINE__, "F ,", 3, 2.5, static_cast<double>(Extended(std::log(3.0)) / ext::Ln(2)), nullptr, 2.5, 3.5, 4.5},
    {__LINE__, "F ,", 10, 2.5, static_cast<double>(Extended(std::log(10.0)) / ext::Ln(2)), nullptr, 2.5, 3.5, 4.5},
    {__LINE__, "F ,", 100, 2.5, static_cast<double>(Extended(std::log(100.0)) / ext::Ln(2)), nullptr, 2.5, 3.5, 4.5},
    {__LINE__, "F ,", 12345, 2.5, static_cast<double>(Extended(std::log(12345.0)) / ext::Ln(2)), nullptr, 2.5, 3.5,
     4.5},
    {__LINE__, "F /-/", 1, 2.5, 0, "0", 2.5, 3.5, 4.5},
    {__LINE__, "F /-/", 2.718281828459045, 2.5, kUnchecked, "1", 2.5, 3.5, 4.5},
    // Parallel resistances: the stack drops, product, sum and quotient in extended.
    {__LINE__, "F VP", 3, 6, 2, "2", 3.5, 4.5, 4.5},
    {__LINE__, "F VP", 7, 0, 0, "0", 3.5, 4.5, 4.5},
    {__LINE__, "F VP", 2, 1, static_cast<double>(Extended(2) / 3), "0,666666666666667", 3.5, 4.5, 4.5},
    {__LINE__, "F VP", 45.6, 12.3,  // differs from the same formula in doubles
     static_cast<double>(static_cast<Extended>(12.3) * 45.6 / (static_cast<Extended>(12.3) + 45.6)), nullptr, 3.5, 4.5,
     4.5},
    {__LINE__, "F VP", 47, 100,  // differs from 1 / (1/R1 + 1/R2)
     static_cast<double>(static_cast<Extended>(100) * 47 / (static_cast<Extended>(100) + 47)), nullptr, 3.5, 4.5, 4.5},
};

TEST_F(KeysTest, FunctionsOfPlainNumbers) {
    for (const FunctionRow& row : kFunctionRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.keys << " with X "
                                          << ShowDouble(row.x) << ", Y " << ShowDouble(row.y));
        Restart();
        s().X = row.x;
        s().Y = row.y;
        s().Z = 3.5;
        s().T = 4.5;
        s().LastX = 9.5;
        Keys(row.keys);
        if (!std::isnan(row.result)) {
            EXPECT_SAME_DOUBLE(s().X, row.result);
        }
        if (row.lineX != nullptr) {
            EXPECT_EQ(LineX(), row.lineX);
        }
        EXPECT_EQ(LineX(), Text(s().X));
        EXPECT_SAME_DOUBLE(s().LastX, row.x);
        EXPECT_SAME_DOUBLE(s().Y, row.y2);
        EXPECT_SAME_DOUBLE(s().Z, row.z2);
        EXPECT_SAME_DOUBLE(s().T, row.t2);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
    }
}

// Every error a function of these keys can meet: "Error" stays on the X line,
// X and LastX hold the argument, the stack does not move, and the operation
// is closed.
struct ErrorRow {
    int line;
    Angle angle;
    const char* keys;
    double x;
};

const ErrorRow kErrorRows[] = {
    {__LINE__, Angle::Degrees, "F 0", 0},
    {__LINE__, Angle::Degrees, "F 0", -0.0},
    {__LINE__, Angle::Degrees, "F 0", -5},
    {__LINE__, Angle::Degrees, "F 1", 309},
    {__LINE__, Angle::Degrees, "F 1", 308.26},
    {__LINE__, Angle::Degrees, "F 1", -308.26},
    {__LINE__, Angle::Degrees, "F 2", 1024},
    {__LINE__, Angle::Degrees, "F 2", -1024},
    {__LINE__, Angle::Degrees, "F 3", 710},
    {__LINE__, Angle::Degrees, "F 3", 709.7822265625},
    {__LINE__, Angle::Degrees, "F 3", -709},
    {__LINE__, Angle::Degrees, "F 3", -708.39599609375},
    {__LINE__, Angle::Degrees, "F 4", 1.5},
    {__LINE__, Angle::Degrees, "F 4", -1.0000000000000002},
    {__LINE__, Angle::Degrees, "F 5", 1.5},
    {__LINE__, Angle::Radians, "F 5", -1.5},
    {__LINE__, Angle::Radians, "F 7", 9007199254740992.0},  // 2 to the power 53 radians
    {__LINE__, Angle::Radians, "F 8", -9007199254740992.0},
    {__LINE__, Angle::Radians, "F 9", 1e300},
    {__LINE__, Angle::Degrees, "F 7", 6e17},  // 1.05E16 radians
    {__LINE__, Angle::Degrees, "F 9", -6e17},
    {__LINE__, Angle::Degrees, "F ,", 0},
    {__LINE__, Angle::Degrees, "F ,", -8},
    {__LINE__, Angle::Degrees, "F /-/", 0},
    {__LINE__, Angle::Degrees, "F /-/", -1},
};

TEST_F(FunctionKeysTest, FunctionErrorsKeepTheArgument) {
    for (const ErrorRow& row : kErrorRows) {
        SCOPED_TRACE(::testing::Message()
                     << "row at line " << row.line << ": " << row.keys << " of " << ShowDouble(row.x));
        StartWith(row.angle, row.x);
        Keys(row.keys);
        EXPECT_EQ(LineX(), "Error");
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().LastX, row.x);
        EXPECT_SAME_DOUBLE(s().Y, 2.5);
        EXPECT_SAME_DOUBLE(s().Z, 3.5);
        EXPECT_SAME_DOUBLE(s().T, 4.5);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        ExpectUpperLinesShowStack();
        // The next digit starts a new number and pushes the argument.
        Keys("1");
        EXPECT_EQ(LineX(), "1");
        EXPECT_SAME_DOUBLE(s().Y, row.x);
    }
}

TEST_F(KeysTest, AngleFactorIsSetAtEveryDigitPressOnly) {
    EXPECT_SAME_DOUBLE(s().AngleFactor, 0.0);  // nothing read before the first digit
    Keys("rad 3");
    EXPECT_SAME_DOUBLE(s().AngleFactor, 1.0);
    Keys("deg , F Cx UP");  // no digit: the switch is not read
    EXPECT_SAME_DOUBLE(s().AngleFactor, 1.0);
    Keys("IP 5");  // a digit under any prefix reads it
    EXPECT_EQ(s().DigitTag, 5);
    EXPECT_SAME_DOUBLE(s().AngleFactor, kDegrees);
    EXPECT_SAME_DOUBLE(s().AngleFactor, 57.29577951308232);
    Keys("rad P 6");
    EXPECT_SAME_DOUBLE(s().AngleFactor, 1.0);
    Keys("deg F 7");
    EXPECT_SAME_DOUBLE(s().AngleFactor, kDegrees);
}

TEST_F(KeysTest, SwitchMovedBetweenFunctionsTakesEffectAtTheNextDigit) {
    // 30 typed in radians, then the switch to degrees: the sine's own key reads it.
    Keys("rad 3 0 deg F 7");
    const double sine = AngleResult(7, 30, Angle::Degrees);
    EXPECT_SAME_DOUBLE(s().X, sine);
    Keys("rad F 4");
    EXPECT_SAME_DOUBLE(s().X, AngleResult(4, sine, Angle::Radians));
    EXPECT_SAME_DOUBLE(s().LastX, sine);
    Keys("deg F 4");
    EXPECT_SAME_DOUBLE(s().X, AngleResult(4, AngleResult(4, sine, Angle::Radians), Angle::Degrees));
}

TEST_F(KeysTest, FunctionOfANumberBeingTyped) {
    Keys("5 UP 1 2");
    Keys("F 7");
    EXPECT_SAME_DOUBLE(s().X, AngleResult(7, 12, Angle::Degrees));
    EXPECT_SAME_DOUBLE(s().LastX, 12);
    EXPECT_SAME_DOUBLE(s().Y, 5);
    EXPECT_EQ(s().EntryState, esDone);
    Keys("3");  // a new number: the sine goes up into Y
    EXPECT_SAME_DOUBLE(s().Y, AngleResult(7, 12, Angle::Degrees));
    EXPECT_SAME_DOUBLE(s().X, 3);
}

TEST_F(KeysTest, ParallelRefusesResistancesThatCancel) {
    struct Row {
        int line;
        const char* keys;
        double x, y;
    };
    const Row rows[] = {
        {__LINE__, "6 UP 5 UP 5 /-/", -5, 5},
        {__LINE__, "6 UP 5 /-/ UP 5", 5, -5},
        {__LINE__, "6 UP 0 UP 0", 0, 0},
        {__LINE__, "6 UP 0 UP 0 /-/", -0.0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.keys);
        Restart();
        Keys(row.keys);
        MarkLines();
        Keys("F VP");
        EXPECT_EQ(LineX(), "ЕГГОГ");
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().Y, row.y);
        EXPECT_SAME_DOUBLE(s().Z, 6);
        EXPECT_SAME_DOUBLE(s().LastX, row.x);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        ExpectUpperLinesShowStack();
    }
}

TEST_F(KeysTest, CancelOfFChangesNothingElse) {
    // While typing: the number simply goes on.
    Keys("1 2 F Cx 3");
    EXPECT_SAME_DOUBLE(s().X, 123);
    EXPECT_EQ(LineX(), "123");
    EXPECT_EQ(s().EntryState, esInteger);
    EXPECT_EQ(s().PrefixMode, pfNone);

    // After a result: X, LastX and the state stay; "Cx" does not clear X.
    Restart();
    Keys("2 UP 3 +");
    const Snapshot before = Take();
    Keys("F Cx");
    EXPECT_SAME_DOUBLE(s().X, 5);
    EXPECT_SAME_DOUBLE(s().LastX, 3);
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(s().PrefixMode, pfNone);
    EXPECT_EQ(core().display.lines, before.lines);

    // "F" first replaces a pending "ИП" or "П", so the same two keys cancel those too.
    Restart();
    Keys("7 IP F Cx 4");
    EXPECT_SAME_DOUBLE(s().X, 74);
    EXPECT_EQ(LineX(), "74");
    Restart();
    Keys("7 P F Cx");
    EXPECT_SAME_DOUBLE(s().X, 7);
    EXPECT_SAME_DOUBLE(s().Mem[memD], 0);

    // An error standing from number entry stands on: digits stay ignored.
    Restart();
    Keys("1 VP 3 0 9");
    ASSERT_EQ(s().EntryState, esError);
    const double x = s().X;
    const std::string line = LineX();
    Keys("F Cx 4");
    EXPECT_EQ(s().EntryState, esError);
    EXPECT_SAME_DOUBLE(s().X, x);
    EXPECT_EQ(LineX(), line);
}

}  // namespace
}  // namespace zv71::test
