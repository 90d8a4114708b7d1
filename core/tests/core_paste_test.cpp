// The core side of the clipboard: which texts paste, the refusal and its
// message, and what copy and paste do to the machine.

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>
#include <string_view>

#include "keys_test.h"
#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/keys.h"
#include "zv71/number_text.h"

namespace zv71 {
namespace {

// No accepted row yields 77.25, so finding it afterwards shows that PreparePaste left the field
// alone.
constexpr double kUnchanged = 77.25;  // PasteValue before each row

// A row encodes one of three outcomes. Number has enabled true and no error; NoText has no text,
// enabled false and no error; NotNumber has enabled false and an error text. In the last two,
// value must be kUnchanged.
struct PasteRow {
    int line;
    // A std::string and not a char pointer, because some rows carry a zero byte inside the text
    // and need the constructor that takes a length.
    std::optional<std::string> text;  // nullopt: the clipboard holds no text
    const char* separator;
    bool enabled;
    double value;       // PasteValue afterwards
    // It quotes the text as it stands after the cut at a zero byte but before any trimming, so
    // three spaces give '   ' and "ab", zero, "12" gives 'ab'.
    const char* error;  // the error box's text, or nullptr
};

// Spaces at the ends are the only padding accepted; a tab or a line end makes the text no number.
// Two literals are split on purpose: "\012" written in one piece would be a single newline
// character, and "\xfe5" would read the 5 as a further hex digit. The explicit lengths count the
// zero byte: 4 + 1 + 3 = 8 and 2 + 1 + 2 = 5.
const PasteRow kPasteRows[] = {
    // clang-format off
    {__LINE__, "  12,5  ",      ",", true,  12.5,            nullptr},
    {__LINE__, "12,5",          ",", true,  12.5,            nullptr},
    {__LINE__, "12.5",          ".", true,  12.5,            nullptr},
    {__LINE__, "-0",            ",", true,  -0.0,            nullptr},
    {__LINE__, "+3",            ",", true,  3,               nullptr},
    {__LINE__, "1,5E-7",        ",", true,  1.5e-7,          nullptr},
    {__LINE__, "2e+3",          ",", true,  2000,            nullptr},
    {__LINE__, ",5",            ",", true,  0.5,             nullptr},
    {__LINE__, "5,",            ",", true,  5,               nullptr},
    {__LINE__, "1,7976931348623157E308", ",", true, DBL_MAX, nullptr},
    {__LINE__, "1E-400",        ",", true,  0,               nullptr},  // underflow is quiet
    // Read in extended precision first: 2^53 + 1 + 1e-10 becomes 2^53 + 1,
    // whose tie then goes to the even 2^53 (read directly it would be 2^53 + 2).
    {__LINE__, "9007199254740993,0000000001", ",", true, 9007199254740992.0, nullptr},
    {__LINE__, std::nullopt,    ",", false, kUnchanged,      nullptr},
    {__LINE__, std::string("12,5\0abc", 8), ",", true, 12.5, nullptr},  // plain text ends at a zero
    {__LINE__, std::string("ab\0" "12", 5), ",", false, kUnchanged, "'ab' is not a valid floating point value."},
    {__LINE__, "12,5\n",        ",", false, kUnchanged, "'12,5\n' is not a valid floating point value."},
    {__LINE__, "12,5\r\n",      ",", false, kUnchanged, "'12,5\r\n' is not a valid floating point value."},
    {__LINE__, "\t12,5",        ",", false, kUnchanged, "'\t12,5' is not a valid floating point value."},
    {__LINE__, "12,5\t",        ",", false, kUnchanged, "'12,5\t' is not a valid floating point value."},
    {__LINE__, "abc",           ",", false, kUnchanged, "'abc' is not a valid floating point value."},
    {__LINE__, "1E400",         ",", false, kUnchanged, "'1E400' is not a valid floating point value."},
    {__LINE__, "-1E400",        ",", false, kUnchanged, "'-1E400' is not a valid floating point value."},
    {__LINE__, "1E99999",       ",", false, kUnchanged, "'1E99999' is not a valid floating point value."},  // beyond extended too
    {__LINE__, ",",             ",", false, kUnchanged, "',' is not a valid floating point value."},
    {__LINE__, ".",             ",", false, kUnchanged, "'.' is not a valid floating point value."},
    {__LINE__, "12.5",          ",", false, kUnchanged, "'12.5' is not a valid floating point value."},  // the other separator
    {__LINE__, "12,5",          ".", false, kUnchanged, "'12,5' is not a valid floating point value."},
    {__LINE__, "",              ",", false, kUnchanged, "'' is not a valid floating point value."},
    {__LINE__, "   ",           ",", false, kUnchanged, "'   ' is not a valid floating point value."},
    {__LINE__, "1 000",         ",", false, kUnchanged, "'1 000' is not a valid floating point value."},  // no thousands separators
    {__LINE__, "1.000,5",       ",", false, kUnchanged, "'1.000,5' is not a valid floating point value."},
    {__LINE__, "1,2,3",         ",", false, kUnchanged, "'1,2,3' is not a valid floating point value."},
    {__LINE__, "- 5",           ",", false, kUnchanged, "'- 5' is not a valid floating point value."},
    {__LINE__, "1E",            ",", false, kUnchanged, "'1E' is not a valid floating point value."},
    {__LINE__, "E5",            ",", false, kUnchanged, "'E5' is not a valid floating point value."},
    {__LINE__, "1E2,5",         ",", false, kUnchanged, "'1E2,5' is not a valid floating point value."},
    {__LINE__, "0x10",          ",", false, kUnchanged, "'0x10' is not a valid floating point value."},
    {__LINE__, "inf",           ",", false, kUnchanged, "'inf' is not a valid floating point value."},
    {__LINE__, "\xd9\xa3",      ",", false, kUnchanged, "'\xd9\xa3' is not a valid floating point value."},  // an Arabic-Indic three
    {__LINE__, "\xff\xfe" "5",  ",", false, kUnchanged, "'\xff\xfe" "5' is not a valid floating point value."},  // not UTF-8
    // clang-format on
};

class PasteTest : public test::KeysTest {};

TEST_F(PasteTest, ClipboardTexts) {
    for (const PasteRow& row : kPasteRows) {
        SCOPED_TRACE(row.line);
        // A new machine for each row, so a value accepted by one row can't pass for the result of
        // the next.
        MemoryMachine fresh;
        Machine& m = fresh.machine;
        m.separator = row.separator;
        m.state.PasteValue = kUnchanged;
        // As the callers hand it over: the clipboard's plain text.
        const std::optional<std::string_view> text = row.text ? std::optional(PlainText(*row.text)) : std::nullopt;
        const PasteCheck check = PreparePaste(m, text);
        EXPECT_EQ(check == PasteCheck::Number, row.enabled);
        EXPECT_EQ(check == PasteCheck::NoText, !row.text);
        // An empty string stands for "no box" on both sides. The test of text comes before the
        // dereference, so a wrong NotNumber for an empty clipboard fails the comparison instead of
        // reading an empty optional.
        EXPECT_EQ(check == PasteCheck::NotNumber && text ? ConvertErrorBoxText(*text) : "", row.error ? row.error : "");
        // Ordinary equality takes -0 and 0 as the same, which would leave the sign in the "-0" row
        // unchecked.
        EXPECT_SAME_DOUBLE(m.state.PasteValue, row.value);
    }
}

// The refusal comes in the middle of typing 12,5 over a 4, when the entry state and the fraction
// weight differ from their start values, so a refusal that closed or reset the entry would show.
TEST_F(PasteTest, RefusalChangesNothingAndTheNextOpeningTriesAgain) {
    Press("4 UP 1 2 , 5");
    // A copy, since the checks below compare it with the live state after the call.
    const CalcState before = s();
    const auto lines = core().display.lines;
    EXPECT_EQ(PreparePaste(core().machine, "abc"), PasteCheck::NotNumber);
    EXPECT_EQ(s().X, before.X);
    EXPECT_EQ(s().Y, before.Y);
    EXPECT_EQ(s().EntryState, before.EntryState);
    EXPECT_EQ(s().PrefixMode, before.PrefixMode);
    EXPECT_EQ(s().FractionWeight, before.FractionWeight);
    EXPECT_EQ(s().PasteValue, before.PasteValue);
    EXPECT_EQ(core().display.lines, lines);

    // A refusal leaves nothing behind that blocks a later text. Preparing only fills PasteValue; X
    // changes when PasteX runs.
    EXPECT_EQ(PreparePaste(core().machine, "3"), PasteCheck::Number);
    EXPECT_EQ(s().PasteValue, 3);
    // No text keeps the last value read; "Вставить" is then disabled.
    EXPECT_EQ(PreparePaste(core().machine, std::nullopt), PasteCheck::NoText);
    EXPECT_EQ(s().PasteValue, 3);
}

TEST_F(PasteTest, PasteEndsTypingAndLiftsTheStack) {
    Press("9 UP 1 2");
    const double lastX = s().LastX;
    ASSERT_EQ(PreparePaste(core().machine, " 7,5 "), PasteCheck::Number);
    // The stack holds X = 12 and Y = 9 here. The lift moves them to Y and Z, and 7.5 takes X.
    PasteX(core().machine);
    EXPECT_EQ(s().X, 7.5);
    EXPECT_EQ(s().Y, 12);
    EXPECT_EQ(s().Z, 9);
    EXPECT_EQ(s().LastX, lastX);
    // esDone makes the next digit lift the stack, so the 1 typed below sends 7.5 to Y. In
    // esReplace, as after UP, the digit would overwrite it.
    EXPECT_EQ(s().EntryState, esDone);
    EXPECT_EQ(LineX(), "7,5");
    EXPECT_EQ(LineY(), "12");
    Press("1");  // a new number, the pasted one moves up
    EXPECT_EQ(s().Y, 7.5);
    EXPECT_EQ(LineX(), "1");
}

TEST_F(PasteTest, PasteDropsAPendingPrefix) {
    const struct {
        int line;
        const char* prefix;
    } rows[] = {
        {__LINE__, "F"},
        {__LINE__, "P"},
        {__LINE__, "IP"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        MemoryMachine fresh;
        // Registers get 100 to 113, values that no key or paste here produces, so a stray store or
        // recall is visible.
        for (int i = 0; i < 14; ++i) fresh.machine.state.Mem[static_cast<std::size_t>(i)] = 100 + i;
        const auto mem = fresh.machine.state.Mem;
        FindKey("5")->press(fresh.machine);
        FindKey(row.prefix)->press(fresh.machine);
        ASSERT_EQ(PreparePaste(fresh.machine, "8"), PasteCheck::Number);
        PasteX(fresh.machine);
        // Had the prefix survived, the 3 pressed below would store the pasted 8 in register 3
        // after P, or recall 103 after IP.
        EXPECT_EQ(fresh.machine.state.PrefixMode, pfNone);
        EXPECT_EQ(fresh.machine.state.X, 8);
        EXPECT_EQ(fresh.machine.state.Y, 5);
        EXPECT_EQ(fresh.machine.state.Mem, mem);
        FindKey("3")->press(fresh.machine);  // a plain digit again, no register
        EXPECT_EQ(fresh.machine.state.X, 3);
        EXPECT_EQ(fresh.machine.state.Mem, mem);
    }
}

TEST_F(PasteTest, CopyGivesTheValueNotTheLine) {
    Press("1 , 5 0");  // typed text, trailing zero and all
    // Typing leaves the trailing zero on the line, while the copy is formatted from X, which is
    // 1.5.
    EXPECT_EQ(CopyText(core().machine), "1,5");
    Press("UP 0 /");
    ASSERT_EQ(LineX(), "ЕГГОГ");
    // The expected text is built from X itself, so the test doesn't fix which number the failed
    // division leaves there.
    EXPECT_EQ(CopyText(core().machine), NumberText(s().X, ","));
    Press("Cx 2 /-/ F 0");  // log of a negative number
    ASSERT_EQ(LineX(), "Error");
    // The failed logarithm keeps its operand in X, so -2 is copied although the line shows a word.
    EXPECT_EQ(CopyText(core().machine), "-2");
}

TEST_F(PasteTest, CopyThenPasteKeepsFifteenDigits) {
    Press("1 UP 3 /");
    const double third = s().X;
    const std::string text = CopyText(core().machine);
    EXPECT_EQ(text, "0,333333333333333");
    ASSERT_EQ(PreparePaste(core().machine, text), PasteCheck::Number);
    PasteX(core().machine);
    // The lift carries the original third up at full precision; only the pasted copy in X is
    // rounded.
    EXPECT_EQ(s().Y, third);
    EXPECT_EQ(s().X, 0.333333333333333);
    // Fifteen digits fall short of the third by about 3.3E-16, roughly six steps between
    // neighbouring doubles of that size, so the two can't compare equal.
    EXPECT_NE(s().X, third);
}

}  // namespace
}  // namespace zv71
