// The arithmetic and stack keys and their second functions, under each prefix.

#include <cmath>

#include "extended.h"
#include "keys_test.h"

namespace zv71::test {
namespace {

const double kThird = static_cast<double>(Extended(1) / 3);
const double kTwoThirds = static_cast<double>(Extended(2) / 3);

// Leaves X = 3, Y = 2, Z = 1, T = 17 and LastX = 8, with 3 still being typed,
// so that every register tells whether an operation moved or kept it.
constexpr const char* kStack = "9 UP 8 + 1 UP 2 UP 3";
// X = 0 typed, Y = 7, Z = 17, LastX = 8: a division by zero waiting.
constexpr const char* kZeroDivisor = "9 UP 8 + 7 UP 0";

struct KeyRow {
    int line;
    const char* setup;
    const char* prefix;  // pressed right before the key: "", "F", "IP" or "P"
    const char* key;
    double x, y, z, t, lastX;
    const char* lineX;
    EntryState entry;
    PrefixMode prefixAfter;
};

const KeyRow kKeyRows[] = {
    // Two-operand keys: Y is the left operand, LastX gets the former X, T is copied into Z.
    {__LINE__, kStack, "", "+", 5, 1, 17, 17, 3, "5", esDone, pfNone},
    {__LINE__, kStack, "", "-", -1, 1, 17, 17, 3, "-1", esDone, pfNone},
    {__LINE__, kStack, "", "*", 6, 1, 17, 17, 3, "6", esDone, pfNone},
    {__LINE__, kStack, "", "/", kTwoThirds, 1, 17, 17, 3, "0,666666666666667", esDone, pfNone},
    {__LINE__, "7 UP 2", "", "-", 5, 0, 0, 0, 2, "5", esDone, pfNone},
    {__LINE__, "7 UP 2", "", "/", 3.5, 0, 0, 0, 2, "3,5", esDone, pfNone},
    {__LINE__, "7 UP 1 2 , 5", "", "+", 19.5, 0, 0, 0, 12.5, "19,5", esDone, pfNone},
    // Exchange: LastX gets the former X, Z and T stay.
    {__LINE__, kStack, "", "XY", 2, 3, 1, 17, 3, "2", esDone, pfNone},
    {__LINE__, "7 UP 2", "", "XY", 7, 2, 0, 0, 2, "7", esDone, pfNone},
    // Lift: the old T is lost, LastX stays, the next digit replaces X.
    {__LINE__, kStack, "", "UP", 3, 3, 2, 1, 8, "3", esReplace, pfNone},
    {__LINE__, "1 2 , 5", "", "UP", 12.5, 12.5, 0, 0, 0, "12,5", esReplace, pfNone},
    {__LINE__, "1 2 , 5 UP", "", "3", 3, 12.5, 0, 0, 0, "3", esInteger, pfNone},
    // After "ИП" or "П" the keys do their own work and touch no register.
    {__LINE__, kStack, "IP", "+", 5, 1, 17, 17, 3, "5", esDone, pfNone},
    {__LINE__, kStack, "P", "+", 5, 1, 17, 17, 3, "5", esDone, pfNone},
    {__LINE__, kStack, "IP", "-", -1, 1, 17, 17, 3, "-1", esDone, pfNone},
    {__LINE__, kStack, "P", "*", 6, 1, 17, 17, 3, "6", esDone, pfNone},
    {__LINE__, kStack, "IP", "/", kTwoThirds, 1, 17, 17, 3, "0,666666666666667", esDone, pfNone},
    {__LINE__, kStack, "P", "XY", 2, 3, 1, 17, 3, "2", esDone, pfNone},
    {__LINE__, kStack, "IP", "XY", 2, 3, 1, 17, 3, "2", esDone, pfNone},
    {__LINE__, kStack, "P", "UP", 3, 3, 2, 1, 8, "3", esReplace, pfNone},  // stores nothing
    {__LINE__, kStack, "F P", "+", 5, 1, 17, 17, 3, "5", esDone, pfNone},  // "П" replaced "F"
    // Second functions.
    {__LINE__, kStack, "F", "+", kPiValue, 3, 2, 1, 8, "3,14159265358979", esDone, pfNone},
    {__LINE__, "9 UP 8 + 1 UP 2 UP 3 F +", "F", "+", kPiValue, kPiValue, 3, 2, 8, "3,14159265358979", esDone,
     pfNone},  // π twice; LastX untouched
    {__LINE__, kStack, "F", "-", std::sqrt(3.0), 2, 1, 17, 3, "1,73205080756888", esDone, pfNone},
    {__LINE__, "1 6", "F", "-", 4, 0, 0, 0, 16, "4", esDone, pfNone},
    {__LINE__, "0 /-/", "F", "-", -0.0, 0, 0, 0, -0.0, "0", esDone, pfNone},  // √−0 is −0, no error
    {__LINE__, kStack, "F", "*", 9, 2, 1, 17, 3, "9", esDone, pfNone},
    {__LINE__, kStack, "F", "/", kThird, 2, 1, 17, 3, "0,333333333333333", esDone, pfNone},
    {__LINE__, "4", "F", "/", 0.25, 0, 0, 0, 4, "0,25", esDone, pfNone},
    // xʸ: the base was entered first; the stack drops.
    {__LINE__, kStack, "F", "XY", 8, 1, 17, 17, 3, "8", esDone, pfNone},
    {__LINE__, "2 UP 1 0", "F", "XY", 1024, 0, 0, 0, 10, "1024", esDone, pfNone},
    {__LINE__, "8 /-/ UP 3", "F", "XY", -512, 0, 0, 0, 3, "-512", esDone, pfNone},
    {__LINE__, "2 /-/ UP 3", "F", "XY", -8, 0, 0, 0, 3, "-8", esDone, pfNone},
    {__LINE__, "0 UP 2", "F", "XY", 0, 0, 0, 0, 2, "0", esDone, pfNone},
    {__LINE__, "2 UP 0", "F", "XY", 1, 0, 0, 0, 0, "1", esDone, pfNone},
    // Rotation: every register one level down, the former X to the top.
    {__LINE__, kStack, "F", "UP", 2, 1, 17, 3, 3, "2", esDone, pfNone},
    {__LINE__, "9 UP 8 + 1 UP 2 UP 3 F UP F UP F UP", "F", "UP", 3, 2, 1, 17, 17, "3", esDone,
     pfNone},  // four turns restore the stack; LastX holds the first T
    // The division guard, under every prefix: nothing moves, LastX gets the zero.
    {__LINE__, kZeroDivisor, "", "/", 0, 7, 17, 0, 0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, kZeroDivisor, "F", "/", 0, 7, 17, 0, 0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, kZeroDivisor, "IP", "/", 0, 7, 17, 0, 0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, kZeroDivisor, "P", "/", 0, 7, 17, 0, 0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, "9 UP 8 + 7 UP 0 /-/", "", "/", -0.0, 7, 17, 0, -0.0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, "9 UP 8 + 7 UP 0 /-/", "F", "/", -0.0, 7, 17, 0, -0.0, "ЕГГОГ", esDone, pfNone},
    {__LINE__, "9 UP 8 + 7 UP 0 /-/", "IP", "/", -0.0, 7, 17, 0, -0.0, "ЕГГОГ", esDone, pfNone},
    // After the refusal the zero is a number like any other.
    {__LINE__, "7 UP 0 /", "", "5", 5, 0, 7, 0, 0, "5", esInteger, pfNone},
    {__LINE__, "7 UP 0 /", "", "F", 0, 7, 0, 0, 0, "0", esDone, pfF},
};

TEST_F(KeysTest, ArithmeticAndStackKeysUnderEachPrefix) {
    for (const KeyRow& row : kKeyRows) {
        SCOPED_TRACE(::testing::Message()
                     << "row at line " << row.line << ": " << row.setup << " | " << row.prefix << " " << row.key);
        Restart();
        Keys(row.setup);
        Keys(row.prefix);
        const auto registers = s().Mem;
        MarkLines();
        Keys(row.key);
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().Y, row.y);
        EXPECT_SAME_DOUBLE(s().Z, row.z);
        EXPECT_SAME_DOUBLE(s().T, row.t);
        EXPECT_SAME_DOUBLE(s().LastX, row.lastX);
        EXPECT_EQ(LineX(), row.lineX);
        EXPECT_EQ(s().EntryState, row.entry);
        EXPECT_EQ(s().PrefixMode, row.prefixAfter);
        EXPECT_EQ(s().Mem, registers) << "a memory register changed";
        ExpectUpperLinesShowStack();
    }
}

TEST_F(KeysTest, LiftKeepsTheEntryScratchValues) {
    // ↑ closes with a refresh only, so the fraction weight of "12,5" survives it.
    Keys("1 2 , 5 UP");
    EXPECT_SAME_DOUBLE(s().FractionWeight, 0.1 * 0.1);
    Keys("Cx 2 VP 3 UP");
    EXPECT_SAME_DOUBLE(s().ExponentValue, 3);
    EXPECT_EQ(LineX(), "2000");
}

TEST_F(KeysTest, ProductTooSmallForADoubleIsZeroWithoutAMessage) {
    Keys("5 UP 1 VP /-/ 2 0 0 UP 1 VP /-/ 2 0 0");
    const double factor = s().X;
    Keys("*");
    EXPECT_SAME_DOUBLE(s().X, 0.0);
    EXPECT_SAME_DOUBLE(s().Y, 5);
    EXPECT_SAME_DOUBLE(s().LastX, factor);
    EXPECT_EQ(LineX(), "0");
    EXPECT_EQ(s().EntryState, esDone);
}

}  // namespace
}  // namespace zv71::test
