// The machine state, the stack moves, the prefix keys and number entry.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "keys_test.h"
#include "stack.h"
#include "tokens.h"
#include "zv71/keys.h"
#include "zv71/number_text.h"

namespace zv71::test {
namespace {

using Line = DisplayLine;

TEST(StartUp, AllLinesZeroAndTheStartValues) {
    MemoryMachine fresh;
    const CalcState& s = fresh.machine.state;
    for (const std::string& text : fresh.display.lines) EXPECT_EQ(text, "0");
    for (double v : {s.X, s.Y, s.Z, s.T, s.LastX, s.ExponentValue, s.PasteValue, s.AngleFactor})
        EXPECT_SAME_DOUBLE(v, 0.0);
    for (double v : s.Mem) EXPECT_SAME_DOUBLE(v, 0.0);
    EXPECT_EQ(s.EntryState, esDone);
    EXPECT_EQ(s.PrefixMode, pfNone);
    EXPECT_FALSE(s.ExponentNegative);
    EXPECT_EQ(s.FractionWeight, 1.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(s.PiValue), 0x400921FB54442D18u);
}

using EntryTest = KeysTest;

TEST_F(EntryTest, FirstDigitLiftsZerosAndShowsIt) {
    Press("5");
    EXPECT_EQ(LineX(), "5");
    EXPECT_EQ(LineY(), "0");
    EXPECT_EQ(s().X, 5);
    EXPECT_EQ(s().Y, 0);
    EXPECT_EQ(s().EntryState, esInteger);
    EXPECT_EQ(s().AngleFactor, 57.29577951308232);  // set by every digit press, degrees at start
}

TEST(StackMoves, LiftDropAndSaveXAndDrop) {
    auto start = [] {
        CalcState s;
        s.X = 1, s.Y = 2, s.Z = 3, s.T = 4, s.LastX = 9;
        return s;
    };
    CalcState s = start();
    LiftStack(s);
    EXPECT_EQ((std::array{s.X, s.Y, s.Z, s.T, s.LastX}), (std::array{1.0, 1.0, 2.0, 3.0, 9.0}));
    s = start();
    DropStack(s);
    EXPECT_EQ((std::array{s.X, s.Y, s.Z, s.T, s.LastX}), (std::array{2.0, 3.0, 4.0, 4.0, 9.0}));
    s = start();
    SaveXAndDrop(s);
    EXPECT_EQ((std::array{s.X, s.Y, s.Z, s.T, s.LastX}), (std::array{2.0, 3.0, 4.0, 4.0, 1.0}));
    EXPECT_EQ(s.EntryState, esDone);  // the moves touch no state field
    EXPECT_EQ(s.PrefixMode, pfNone);
}

struct PrefixRow {
    int line;
    const char* keys;
    PrefixMode prefix;
};

TEST_F(EntryTest, APrefixKeyReplacesThePendingOne) {
    const PrefixRow rows[] = {
        {__LINE__, "F", pfF},   {__LINE__, "IP", pfRecall}, {__LINE__, "P", pfStore},    {__LINE__, "F P", pfStore},
        {__LINE__, "F F", pfF}, {__LINE__, "P F", pfF},     {__LINE__, "IP P", pfStore}, {__LINE__, "P IP", pfRecall},
    };
    for (const PrefixRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        Press("F Cx Cx");
        Press(row.keys);
        EXPECT_EQ(s().PrefixMode, row.prefix);
        EXPECT_EQ(s().EntryState, esReplace);
    }
}

TEST_F(EntryTest, PrefixKeysLeaveTheTypedNumberOpen) {
    Press("12,5");
    for (auto line : {Line::LineT, Line::LineZ, Line::LineY}) core().display.SetLineText(line, "#");
    Press("IP");
    EXPECT_EQ(LineX(), "12.5");
    EXPECT_EQ(LineY(), "0");  // the refresh still rewrites T, Z and Y
    EXPECT_EQ(Line(Line::LineT), "0");
    EXPECT_EQ(s().EntryState, esFraction);
    EXPECT_EQ(s().PrefixMode, pfRecall);
    Press("F 7");  // F replaced ИП: the sine of 12.5 degrees, not a recall
    EXPECT_EQ(s().LastX, 12.5);
    EXPECT_EQ(s().EntryState, esDone);
}

// Each row starts from start-up; "Y" and "Z" are checked when given.
struct EntryRow {
    int line;
    const char* keys;
    const char* lineX;
    double x;
    EntryState entry;
    PrefixMode prefix = pfNone;
    std::optional<double> y = {};
    std::optional<double> z = {};
};

class EntryRows : public KeysTest {
protected:
    void Run(std::initializer_list<EntryRow> rows) {
        for (const EntryRow& row : rows) {
            SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.keys);
            Restart();
            Press(row.keys);
            EXPECT_EQ(LineX(), row.lineX);
            EXPECT_SAME_DOUBLE(s().X, row.x);
            EXPECT_EQ(s().EntryState, row.entry);
            EXPECT_EQ(s().PrefixMode, row.prefix);
            if (row.y) {
                EXPECT_SAME_DOUBLE(s().Y, *row.y) << "Y";
            }
            if (row.z) {
                EXPECT_SAME_DOUBLE(s().Z, *row.z) << "Z";
            }
        }
    }
};

TEST_F(EntryRows, WorkedExamples) {
    Run({
        {__LINE__, "7 UP 0 + 12,5", "12.5", 12.5, esFraction, pfNone, 7},
        {__LINE__, "7 UP 0 + 12,5 +", "19,5", 19.5, esDone},
        {__LINE__, "Cx 007", "007", 7, esInteger},                     // leading zeros stay in the text
        {__LINE__, "Cx 0,3", "0.3", 0.30000000000000004, esFraction},  // 3 x 0.1 in doubles
        {__LINE__, "Cx 0,3 UP", "0,3", 0.30000000000000004, esReplace},
        {__LINE__, "Cx 2 VP", "2 E0", 2, esExponent},
        {__LINE__, "Cx 2 VP 3", "2 E3", 2000, esExponent},
        {__LINE__, "Cx 2 VP 3 /-/", "2 E-3", 0.002, esExponent},
        {__LINE__, "Cx 2 VP 3 /-/ /-/", "2 E3", 2000, esExponent},
        {__LINE__, "Cx VP 5", "1 E5", 100000, esExponent},
        {__LINE__, "Cx 7 VP /-/", "7 E-0", 7, esExponent},
        {__LINE__, "Cx 7 VP /-/ 2", "7 E-2", 0.07, esExponent},
        {__LINE__, "Cx 1,5 VP", "1,5 E0", 1.5, esExponent},
        {__LINE__, "Cx 1,5 VP 3 VP", "1500 E0", 1500, esExponent},
        {__LINE__, "Cx 1,5 VP 3 VP 2", "1500 E2", 150000, esExponent},
        {__LINE__, "Cx 5 /-/ VP 3", "-5 E3", -5000, esExponent},
        {__LINE__, "4 UP Cx 12 /-/ 3", "3", 3, esInteger, pfNone, -12, 4},
    });
}

TEST_F(EntryRows, CommaIgnoredOutsideIntegerEntry) {
    Run({
        {__LINE__, "7 UP 2 + ,", "9", 9, esDone},                  // after an operation
        {__LINE__, "7 UP 2 + , 5", "5", 5, esInteger, pfNone, 9},  // so "5" starts a new number
        {__LINE__, "Cx ,", "0", 0, esReplace},
        {__LINE__, "5 UP ,", "5", 5, esReplace},
        {__LINE__, "1,2 ,", "1.2", 1.2, esFraction},  // a second comma
        {__LINE__, "1,2 , 3", "1.23", 1.23, esFraction},
        {__LINE__, "1 VP 2 ,", "1 E2", 100, esExponent},  // in the exponent
        {__LINE__, "0,5", "0.5", 0.5, esFraction},
    });
}

TEST_F(EntryTest, IgnoredCommaDoesNotEvenRefresh) {
    for (const char* before : {"7 UP 2 +", "Cx", "5 UP", "1,2", "1 VP 2"}) {
        SCOPED_TRACE(before);
        Press("F Cx Cx");
        Press(before);
        const EntryState entry = s().EntryState;
        MarkLines();
        Press(",");
        for (const std::string& text : core().display.lines) EXPECT_EQ(text, "#");
        EXPECT_EQ(s().EntryState, entry);
    }
}

TEST_F(EntryRows, SignKey) {
    Run({
        {__LINE__, "12 /-/", "-12", -12, esDone},  // ends the number
        {__LINE__, "1,5 /-/", "-1,5", -1.5, esDone},
        {__LINE__, "12 /-/ 3", "3", 3, esInteger, pfNone, -12},  // the next digit lifts
        {__LINE__, "5 UP /-/ 3", "3", 3, esInteger, pfNone, -5, 5},
        {__LINE__, "Cx /-/", "0", -0.0, esDone},          // -0 is shown as 0
        {__LINE__, "7 VP /-/ 0", "7 E0", 7, esExponent},  // a typed zero shows no sign
        {__LINE__, "7 VP /-/ 0 2", "7 E-2", 0.07, esExponent},
        {__LINE__, "7 VP /-/ /-/", "7 E0", 7, esExponent},
        {__LINE__, "2 VP 3 /-/ 5", "2 E-35", 2e-35, esExponent},
        {__LINE__, "1 VP /-/ 3", "1 E-3", 0.001, esExponent},
    });
}

TEST_F(EntryTest, NegativeZeroExponentKeepsItsSign) {
    Press("7 VP /-/ 0");
    EXPECT_TRUE(s().ExponentNegative);
    Press("/-/");
    EXPECT_FALSE(s().ExponentNegative);
    EXPECT_EQ(LineX(), "7 E0");
}

TEST_F(EntryRows, ExponentKey) {
    Run({
        {__LINE__, "Cx VP", "1 E0", 1, esExponent},                              // zero mantissa becomes 1
        {__LINE__, "5 UP 5 - VP", "1 E0", 1, esExponent},                        // also after a zero result
        {__LINE__, "Cx /-/ VP", "1 E0", 1, esExponent},                          // and on -0
        {__LINE__, "1,25 VP 1 VP", "12,5 E0", 12.5, esExponent},                 // folded, regional separator
        {__LINE__, "0,00000000000000001 VP /-/ 308 VP", "0 E0", 0, esExponent},  // X underflowed to 0: folded as it is
        {__LINE__, "1,25 VP 1 VP 1", "12,5 E1", 125, esExponent},
        {__LINE__, "7 UP 2 + VP 2", "9 E2", 900, esExponent, pfNone, 0},  // on a result, no lift
        {__LINE__, "2 VP 3 UP", "2000", 2000, esReplace},
        {__LINE__, "2 VP 3 Cx", "0", 0, esReplace},
        {__LINE__, "2 VP 3 +", "2000", 2000, esDone},
        {__LINE__, "12 F", "12", 12, esInteger, pfF},  // a prefix key does not close it
    });
}

TEST_F(EntryTest, ExponentKeyStateAfterThePress) {
    Press("1,5 /-/ VP 3 /-/ VP");
    EXPECT_EQ(LineX(), "-0,0015 E0");
    EXPECT_EQ(s().X, -0.0015);
    EXPECT_EQ(s().EntryState, esExponent);
    EXPECT_EQ(s().ExponentValue, 0);
    EXPECT_FALSE(s().ExponentNegative);
    EXPECT_EQ(s().FractionWeight, 1.0);
    EXPECT_EQ(s().ExponentCut, 9);  // "-0,0015 E" without the final "0"
    Press("2");
    EXPECT_EQ(LineX(), "-0,0015 E2");
    EXPECT_EQ(s().X, -0.15);
}

TEST_F(EntryTest, ExponentCutIsMeasuredUnderEveryPrefix) {
    Press("123 P VP");  // stores into c, yet measures the line first
    EXPECT_EQ(s().Mem[memC], 123);
    EXPECT_EQ(s().ExponentCut, 2);
    Press("Cx 6 UP 3 F VP");  // the parallel branch
    EXPECT_EQ(s().ExponentCut, 0);
    EXPECT_EQ(s().X, 2);
}

TEST_F(EntryTest, FractionWeightAccumulatesInDoubles) {
    Press("0,");
    EXPECT_EQ(s().FractionWeight, 0.1);
    Press("3");
    EXPECT_EQ(s().FractionWeight, 0.1 * 0.1);
    EXPECT_EQ(s().FractionWeight, 0.010000000000000002);
    Press("UP");  // the plain lift leaves the entry values alone
    EXPECT_EQ(s().FractionWeight, 0.010000000000000002);
    Press("+");
    EXPECT_EQ(s().FractionWeight, 1.0);
}

TEST_F(EntryTest, SeventeenDigits) {
    Press("12345678901234567");
    EXPECT_EQ(LineX(), "12345678901234567");
    EXPECT_EQ(s().X, 12345678901234568.0);  // the nearest double
    EXPECT_EQ(s().EntryState, esInteger);
    Press("UP");
    EXPECT_EQ(LineX(), "1,23456789012346E16");
}

TEST_F(EntryTest, LongIntegerText) {
    const std::string ones(30, '1');
    Press(ones);
    EXPECT_EQ(LineX(), ones);
    EXPECT_NEAR(s().X / 1.11111111111111111111e29, 1.0, 1e-15);
}

TEST_F(EntryTest, FractionDigitsBeyondPrecisionOnlyExtendTheText) {
    Press("0," + std::string(18, '3'));
    const double x = s().X;
    EXPECT_NEAR(x, 1.0 / 3, 1e-16);
    Press(std::string(982, '3'));
    EXPECT_EQ(LineX(), "0." + std::string(1000, '3'));
    EXPECT_EQ(s().X, x);
    EXPECT_EQ(s().EntryState, esFraction);
}

// 309 nines exceed the largest double: the digit is shown, X is not stored.
TEST_F(EntryTest, IntegerOverflowAfterAbout309Digits) {
    Press(std::string(308, '9'));
    const double x = s().X;
    EXPECT_GT(x, 9.99e307);
    ExpectFault("9", "Floating point overflow");
    EXPECT_EQ(LineX(), std::string(309, '9'));
    EXPECT_EQ(s().X, x);
    EXPECT_EQ(s().EntryState, esInteger);
    EXPECT_EQ(s().PrefixMode, pfNone);
    ExpectFault("9", "Floating point overflow");  // and again: nothing was lost
    EXPECT_EQ(LineX(), std::string(310, '9'));
    EXPECT_EQ(s().X, x);
}

TEST_F(EntryTest, LargeExponentsWithinRange) {
    Press("1,7 VP 308");
    EXPECT_EQ(LineX(), "1,7 E308");
    EXPECT_NEAR(s().X / 1.7e308, 1.0, 1e-15);
    Press("Cx 1 VP /-/ 308");  // 1E-308 is subnormal: stored without a report
    EXPECT_EQ(LineX(), "1 E-308");
    EXPECT_NEAR(s().X / 1e-308, 1.0, 1e-13);
    EXPECT_EQ(s().EntryState, esExponent);
}

struct RangeRow {
    int line;
    const char* keys;
    double x;  // ten times the mantissa
    double exponent;
};

// An exponent digit that makes the exponent 309 or more in magnitude: the
// power reports a range error, its result is the base 10.
TEST_F(EntryTest, ExponentRangeError) {
    const RangeRow rows[] = {
        {__LINE__, "1 VP 309", 10, 309},
        {__LINE__, "2 VP /-/ 309", 20, -309},           // underflow alike
        {__LINE__, "2,5 VP 3 /-/ VP 309", 0.025, 309},  // on the folded mantissa 0.0025
        {__LINE__, "4 /-/ VP 309", -40, 309},
    };
    for (const RangeRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.keys);
        Press("Cx");
        MarkLines();
        Press(row.keys);
        EXPECT_EQ(LineX(), "Error");
        EXPECT_EQ(LineY(), "0");
        EXPECT_EQ(s().EntryState, esError);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_NEAR(s().X / row.x, 1.0, 1e-15);
        EXPECT_EQ(s().ExponentValue, row.exponent);
    }
}

TEST_F(EntryRows, AfterAnExponentRangeError) {
    Run({
        {__LINE__, "1 VP 309 5", "Error", 10, esError},  // digits are ignored
        {__LINE__, "1 VP 309 ,", "Error", 10, esError},  // so is the comma
        {__LINE__, "1 VP 309 /-/", "-10", -10, esDone},
        {__LINE__, "1 VP 309 VP", "10 E0", 10, esExponent},
        {__LINE__, "1 VP 309 VP 2", "10 E2", 1000, esExponent},
        {__LINE__, "1 VP 309 Cx", "0", 0, esReplace},
        {__LINE__, "1 VP 309 UP", "10", 10, esReplace, pfNone, 10},
        {__LINE__, "1 VP 309 Cx 5", "5", 5, esInteger, pfNone, 0},
        {__LINE__, "1 VP 309 F", "Error", 10, esError, pfF},  // a refresh in esError keeps the word
    });
}

// Mantissa times power beyond the largest double: nothing of the step is stored.
TEST_F(EntryTest, ExponentDigitProductOverflow) {
    Press("5 VP 30");
    ExpectFault("8", "Floating point overflow");
    EXPECT_EQ(LineX(), "5 E30");
    EXPECT_EQ(s().X, 5);  // the mantissa without any exponent
    EXPECT_EQ(s().ExponentValue, 308);
    EXPECT_EQ(s().EntryState, esExponent);
    EXPECT_EQ(s().PrefixMode, pfNone);
    Press("VP");  // continues from there
    EXPECT_EQ(LineX(), "5 E0");
    EXPECT_EQ(s().X, 5);
    EXPECT_EQ(s().EntryState, esExponent);
}

TEST_F(EntryTest, ExponentSignProductOverflow) {
    Press("5 VP /-/ 308");
    EXPECT_EQ(LineX(), "5 E-308");
    EXPECT_NEAR(s().X / 5e-308, 1.0, 1e-14);
    ExpectFault("/-/", "Floating point overflow");
    EXPECT_EQ(LineX(), "5 E-308");
    EXPECT_NEAR(s().X, 5.0, 1e-13);
    EXPECT_EQ(s().ExponentValue, 308);
    EXPECT_FALSE(s().ExponentNegative);
    EXPECT_EQ(s().EntryState, esExponent);
    // The sign key again: 5 x 1E-308 x 1E-308 underflows to zero without a
    // report, and the precision is gone.
    Press("/-/");
    EXPECT_EQ(LineX(), "5 E-308");
    EXPECT_TRUE(s().ExponentNegative);
    EXPECT_EQ(s().ExponentValue, -308);
    EXPECT_EQ(s().X, 0);
}

struct DispatchRow {
    int line;
    const char* keys;
    double x, y;
    EntryState entry;
    int mem;  // a register that must hold memValue, or -1
    double memValue;
};

TEST_F(EntryTest, DispatchOnThePendingPrefix) {
    const DispatchRow rows[] = {
        {__LINE__, "5 F P 3", 5, 0, esDone, 3, 5},            // the second prefix replaced the first
        {__LINE__, "3 P 5", 3, 0, esDone, 5, 3},              // stores, types no digit
        {__LINE__, "7 UP 2 + F Cx", 9, 0, esDone, -1, 0},     // cancel: nothing else
        {__LINE__, "3 UP 4 IP +", 7, 0, esDone, -1, 0},       // "+" ignores ИП
        {__LINE__, "5 P UP", 5, 5, esReplace, memA, 0},       // П ↑ is a plain lift
        {__LINE__, "5 P , Cx IP UP", 5, 0, esDone, memA, 5},  // ИП ↑ recalls a
        {__LINE__, "9 P 4 Cx 12 IP 4", 9, 12, esDone, 4, 9},  // 12 lifted, then recall
    };
    for (const DispatchRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line << ": " << row.keys);
        Restart();
        Press(row.keys);
        EXPECT_EQ(s().X, row.x);
        EXPECT_EQ(s().Y, row.y);
        EXPECT_EQ(s().EntryState, row.entry);
        EXPECT_EQ(s().PrefixMode, pfNone);
        for (int i = 0; i < 14; ++i) EXPECT_EQ(s().Mem[i], i == row.mem ? row.memValue : 0) << "register " << i;
        EXPECT_EQ(LineX(), NumberText(s().X, ","));
    }
}

TEST_F(EntryTest, SeparatorFollowsTheOwner) {
    core().machine.separator = ".";
    Press("12,5");
    EXPECT_EQ(LineX(), "12.5");
    Press("UP");
    EXPECT_EQ(LineX(), "12.5");
    core().machine.separator = ",";
    Press("F Cx");  // the next refresh uses the new one
    EXPECT_EQ(LineX(), "12,5");
    EXPECT_EQ(LineY(), "12,5");
}

// The cut counts characters, so a separator of two bytes in UTF-8 keeps the
// whole mantissa text.
TEST_F(EntryTest, ExponentCutCountsCharacters) {
    core().machine.separator = "\u066B";  // the Arabic decimal separator
    Press("1,5 VP");
    EXPECT_EQ(LineX(),
              "1\u066B"
              "5 E0");
    EXPECT_EQ(s().ExponentCut, 5);
    Press("3");
    EXPECT_EQ(LineX(),
              "1\u066B"
              "5 E3");
    EXPECT_EQ(s().X, 1500);
}

TEST_F(EntryTest, RefreshDuringTypingLeavesTheXLine) {
    for (const char* keys : {"12", "1,5", "2 VP 3"}) {
        SCOPED_TRACE(keys);
        Press("Cx");
        Press(keys);
        const std::string typed = LineX();
        MarkLines();
        Press("F Cx");
        EXPECT_EQ(LineX(), "#");  // the typed text is the line's own; the refresh keeps it
        EXPECT_EQ(LineY(), "0");
        core().display.SetLineText(Line::LineX, typed);
    }
}

// Counts the bytes that cross the display surface: what the core writes and
// what it reads back. Typing a digit may cost only the digit's own text.
class CountingDisplay : public MemoryDisplay {
public:
    void SetLineText(DisplayLine line, std::string_view text) override {
        bytes += text.size();
        MemoryDisplay::SetLineText(line, text);
    }
    std::string LineText(DisplayLine line) const override {
        bytes += Line(line).size();
        return MemoryDisplay::LineText(line);
    }
    void AppendLineText(DisplayLine line, std::string_view text) override {
        bytes += text.size();
        MemoryDisplay::AppendLineText(line, text);
    }
    mutable std::size_t bytes = 0;
};

TEST(EntryWork, EachDigitCostsTheSameHoweverLongTheLine) {
    struct Row {
        int line;
        const char* start;  // keys before the digits
        const char* digit;  // the key typed over and over
    };
    const Row rows[] = {
        {__LINE__, "Cx", "0"},      // integer digits: X stays 0, so no overflow however many
        {__LINE__, "Cx 1 ,", "7"},  // fraction digits
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // The bytes moved for n digits after the start keys.
        const auto work = [&](std::size_t n) {
            CountingDisplay display;
            MemoryMarkers markers;
            MemoryAngleSwitch angle;
            Machine m{display, markers, angle};
            StartUp(m);
            for (const std::string_view token : SplitTokens(row.start)) FindKey(token)->press(m);
            const KeyInfo* digit = FindKey(row.digit);
            display.bytes = 0;
            for (std::size_t i = 0; i < n; ++i) digit->press(m);
            EXPECT_GE(display.Line(Line::LineX).size(), n);
            return display.bytes;
        };
        const std::size_t small = work(1000), large = work(16000);
        // Linear: sixteen times the digits, at most sixteen times the work
        // (and a little); a copy of the line per digit would make it 256.
        EXPECT_LE(large, small * 16 + 64) << small << " bytes for 1000 digits, " << large << " for 16000";
        EXPECT_LE(large, std::size_t{16000} * 16);  // the three upper lines and the digit
    }
}

}  // namespace
}  // namespace zv71::test
