// The three roads a failure takes: a refusal ("ЕГГОГ"), a math function's
// error ("Error"), and a processor fault that abandons the operation where it
// stands. Each row gives the whole state the failing key leaves behind.

#include <cmath>

#include "extended.h"
#include "keys_test.h"

namespace zv71::test {
namespace {

enum class Road {
    Refused,        // "ЕГГОГ"; the operation did nothing else
    MathError,      // "Error" from the function
    StandingError,  // an error left by number entry: the X line keeps what entry made of it
    Fault,          // a ProcessorFault; no line rewritten
};

enum class Field { X, Y, Z, T, LastX };

// A register afterwards: the value one of the registers had just before the
// failing key, or a value of its own.
struct Expect {
    bool was;
    Field field;
    double value;
};
constexpr Expect Was(Field field) { return {true, field, 0}; }
constexpr Expect Is(double value) { return {false, Field::X, value}; }

double Get(const CalcState& s, Field field) {
    switch (field) {
    case Field::X: return s.X;
    case Field::Y: return s.Y;
    case Field::Z: return s.Z;
    case Field::T: return s.T;
    case Field::LastX: return s.LastX;
    }
    return NAN;
}

constexpr Field X = Field::X, Y = Field::Y, Z = Field::Z, T = Field::T, LastX = Field::LastX;

struct RoadRow {
    int line;
    const char* setup;
    const char* prefix;  // pressed after the setup; the state is taken after it
    const char* key;     // the failing key
    Road road;
    FaultKind fault;  // for Road::Fault
    const char* message;
    Expect x, y, z, t, lastX;
    EntryState entry;
    PrefixMode prefixAfter;
};

constexpr FaultKind kOverflow = FaultKind::Overflow;
constexpr FaultKind kDivision = FaultKind::DivisionByZero;
constexpr FaultKind kInvalid = FaultKind::InvalidOperation;
constexpr const char* kOverflowText = "Floating point overflow";
constexpr const char* kDivisionText = "Floating point division by zero";
constexpr const char* kInvalidText = "Invalid floating point operation";

const RoadRow kRoadRows[] = {
    // clang-format off
    // A refusal: nothing moves, LastX gets X, the operation is closed, and the
    // fraction weight the lift kept stays.
    {__LINE__, "6 UP 1 2 , 5 UP 0", "IP", "/", Road::Refused, {}, nullptr, Is(0), Was(Y), Was(Z), Was(T),
     Is(0), esDone, pfNone},
    // Math errors. The digit functions put the argument back; √ and xʸ keep
    // what the function returned, its first argument, and xʸ stays dropped.
    {__LINE__, "5 UP 1 , 5", "F", "4", Road::MathError, {}, nullptr, Was(X), Was(Y), Was(Z), Was(T), Was(X),
     esDone, pfNone},
    {__LINE__, "5 UP 0", "F", "/-/", Road::MathError, {}, nullptr, Was(X), Was(Y), Was(Z), Was(T), Was(X),
     esDone, pfNone},
    {__LINE__, "5 UP 4 /-/", "F", "-", Road::MathError, {}, nullptr, Is(-4), Was(Y), Was(Z), Was(T), Is(-4),
     esDone, pfNone},
    {__LINE__, "7 UP 5 UP 0 UP 0", "F", "XY", Road::MathError, {}, nullptr, Is(0), Was(Z), Was(T), Was(T),
     Is(0), esDone, pfNone},  // zero to the power zero
    {__LINE__, "7 UP 8 /-/ UP 0 , 5", "F", "XY", Road::MathError, {}, nullptr, Is(-8), Was(Z), Was(T),
     Was(T), Was(X), esDone, pfNone},
    {__LINE__, "7 UP 8 /-/ UP 0 , 3 3 3 3", "F", "XY", Road::MathError, {}, nullptr, Is(-8), Was(Z), Was(T),
     Was(T), Was(X), esDone, pfNone},
    {__LINE__, "7 UP 1 0 UP 4 0 0", "F", "XY", Road::MathError, {}, nullptr, Is(10), Was(Z), Was(T), Was(T),
     Is(400), esDone, pfNone},  // 10 to the 400th, by logarithms
    // The solver's root of a negative: the formula's value stays, "Error" shows.
    {__LINE__, "1 /-/ Gn 4 Fd 7", "F", "Om", Road::MathError, {}, nullptr, Is(-0.25), Was(X), Was(Y), Was(Z),
     Was(LastX), esDone, pfNone},
    // An exponent out of range during entry leaves esError standing: the next
    // function finds it after its own call and is closed as failed.
    {__LINE__, "5 UP 1 VP 3 0 9", "F", "7", Road::StandingError, {}, nullptr, Was(X), Was(Y), Was(Z), Was(T),
     Was(X), esDone, pfNone},
    {__LINE__, "5 UP 1 VP 3 0 9", "F", ",", Road::StandingError, {}, nullptr, Was(X), Was(Y), Was(Z), Was(T),
     Was(X), esDone, pfNone},
    // Overflow on storing: the result is dropped, the steps before stand, the
    // closing refresh is where the fault surfaces, so the prefix stays.
    {__LINE__, "3 UP 1 VP 2 0 0 UP 1 VP 2 0 0", "", "*", Road::Fault, kOverflow, kOverflowText, Was(Y), Was(Z),
     Was(T), Was(T), Was(X), esDone, pfNone},
    {__LINE__, "3 UP 1 VP 2 0 0 UP 1 VP 2 0 0", "IP", "*", Road::Fault, kOverflow, kOverflowText, Was(Y),
     Was(Z), Was(T), Was(T), Was(X), esDone, pfRecall},
    {__LINE__, "3 UP 1 VP 2 0 0 UP 1 VP 2 0 0", "P", "*", Road::Fault, kOverflow, kOverflowText, Was(Y),
     Was(Z), Was(T), Was(T), Was(X), esDone, pfStore},
    {__LINE__, "3 UP 1 , 7 VP 3 0 8 UP", "", "+", Road::Fault, kOverflow, kOverflowText, Was(Y), Was(Z),
     Was(T), Was(T), Was(X), esDone, pfNone},
    {__LINE__, "1 , 7 VP 3 0 8 UP 1 , 7 VP 3 0 8", "P", "+", Road::Fault, kOverflow, kOverflowText, Was(Y),
     Was(Z), Was(T), Was(T), Was(X), esDone, pfStore},
    {__LINE__, "1 , 7 VP 3 0 8 UP 1 , 7 /-/ VP 3 0 8", "", "-", Road::Fault, kOverflow, kOverflowText, Was(Y),
     Was(Z), Was(T), Was(T), Was(X), esDone, pfNone},
    {__LINE__, "1 , 7 /-/ VP 3 0 8 UP 1 , 7 VP 3 0 8", "", "-", Road::Fault, kOverflow, kOverflowText, Was(Y),
     Was(Z), Was(T), Was(T), Was(X), esDone, pfNone},  // towards minus infinity
    {__LINE__, "1 VP 2 0 0 UP 1 VP /-/ 2 0 0", "", "/", Road::Fault, kOverflow, kOverflowText, Was(Y), Was(Z),
     Was(T), Was(T), Was(X), esDone, pfNone},
    {__LINE__, "5 UP 1 VP 2 0 0", "F", "*", Road::Fault, kOverflow, kOverflowText, Was(X), Was(Y), Was(Z),
     Was(T), Was(X), esDone, pfF},
    {__LINE__, "1 VP /-/ 3 0 8 UP 1 0 0 /", "F", "/", Road::Fault, kOverflow, kOverflowText, Was(X), Was(Y),
     Was(Z), Was(T), Was(X), esDone, pfF},  // 1 / 1E-310
    {__LINE__, "5 UP 1 , 4 9 UP 2 0 0 0", "F", "XY", Road::Fault, kOverflow, kOverflowText, Was(Y), Was(Z),
     Was(T), Was(T), Was(X), esDone, pfF},  // multiplied out, no error report
    {__LINE__, "1 VP 3 0 0 UP 9 , 9 9 9 9 9 9 9 9 9 9 9 9 9 9 /-/ VP 2 9 9", "F", "VP", Road::Fault, kOverflow,
     kOverflowText, Was(Y), Was(Z), Was(T), Was(T), Was(X), esDone, pfF},  // nearly cancelling resistances
    {__LINE__, "5 UP 1 VP 3 0 8", "P", "W", Road::Fault, kOverflow, kOverflowText, Was(X), Was(Y), Was(Z),
     Was(T), Was(X), esDone, pfStore},
    {__LINE__, "1 VP 3 0 0 Gn 1 VP 1 0 Hz 7", "F", "Om", Road::Fault, kOverflow, kOverflowText, Was(X),
     Was(X), Was(Y), Was(Z), Was(LastX), esDone, pfF},  // 2π·L·f
    // Division by zero and invalid operations stop at once: the entry state
    // and the prefix are as they were, the lift before them stands.
    {__LINE__, "0 Fd 5 0 Hz 7", "F", "Om", Road::Fault, kDivision, kDivisionText, Was(X), Was(X), Was(Y),
     Was(Z), Was(LastX), esInteger, pfF},  // 1 / (2π·0·f)
    {__LINE__, "0 Gn 0 Fd 7", "F", "Om", Road::Fault, kInvalid, kInvalidText, Was(X), Was(X), Was(Y), Was(Z),
     Was(LastX), esInteger, pfF},  // √(0 / 0)
    {__LINE__, "0 Om 0 Hz 7", "F", "Gn", Road::Fault, kInvalid, kInvalidText, Was(X), Was(X), Was(Y), Was(Z),
     Was(LastX), esInteger, pfF},  // 0 / (2π·0)
    {__LINE__, "0 Om 0 Fd 7 UP", "F", "Hz", Road::Fault, kDivision, kDivisionText, Was(X), Was(X), Was(Y),
     Was(Z), Was(LastX), esReplace, pfF},  // 1 / (2π·0·0)
    // clang-format on
};

double Expected(const Expect& e, const CalcState& before) { return e.was ? Get(before, e.field) : e.value; }

TEST_F(KeysTest, EachFailureLeavesItsOwnState) {
    for (const RoadRow& row : kRoadRows) {
        SCOPED_TRACE(::testing::Message()
                     << "row at line " << row.line << ": " << row.setup << " | " << row.prefix << " " << row.key);
        Restart();
        Keys(row.setup);
        Keys(row.prefix);
        const Snapshot before = Take();
        const Outcome out = Run(row.key);

        if (row.road == Road::Fault) {
            EXPECT_TRUE(out.processorFault) << "no zv71::ProcessorFault; threw: " << out.threw << " " << out.what;
            EXPECT_EQ(out.kind, row.fault);
            EXPECT_EQ(out.what, row.message);
            EXPECT_EQ(out.box, std::string(row.message) + ".");
            EXPECT_EQ(core().display.lines, before.lines) << "a display line was rewritten";
        } else {
            EXPECT_FALSE(out.threw) << out.what;
            switch (row.road) {
            case Road::Refused: EXPECT_EQ(LineX(), "ЕГГОГ"); break;
            case Road::MathError: EXPECT_EQ(LineX(), "Error"); break;
            default: EXPECT_EQ(LineX(), before.lines[3]); break;
            }
            ExpectUpperLinesShowStack();
        }
        EXPECT_SAME_DOUBLE(s().X, Expected(row.x, before.state));
        EXPECT_SAME_DOUBLE(s().Y, Expected(row.y, before.state));
        EXPECT_SAME_DOUBLE(s().Z, Expected(row.z, before.state));
        EXPECT_SAME_DOUBLE(s().T, Expected(row.t, before.state));
        EXPECT_SAME_DOUBLE(s().LastX, Expected(row.lastX, before.state));
        EXPECT_EQ(s().EntryState, row.entry);
        EXPECT_EQ(s().PrefixMode, row.prefixAfter);
        // Nothing else is touched, the scratch values of entry included.
        EXPECT_SAME_DOUBLE(s().FractionWeight, before.state.FractionWeight);
        EXPECT_SAME_DOUBLE(s().ExponentValue, before.state.ExponentValue);
        EXPECT_EQ(s().ExponentNegative, before.state.ExponentNegative);
        EXPECT_EQ(s().Mem, before.state.Mem);
        EXPECT_SAME_DOUBLE(s().ParamR, before.state.ParamR);
        EXPECT_SAME_DOUBLE(s().ParamL, before.state.ParamL);
        EXPECT_SAME_DOUBLE(s().ParamC, before.state.ParamC);
        EXPECT_SAME_DOUBLE(s().ParamF, before.state.ParamF);
        EXPECT_EQ(s().ParamPair, before.state.ParamPair);

        // The calculator carries on: the next key is handled normally.
        const Outcome next = Run("Cx");
        EXPECT_FALSE(next.threw) << "the key after the failure threw: " << next.what;
    }
}

TEST_F(KeysTest, OverflowFaultKeepsTheOperandsForTheNextKey) {
    // After the fault the operation is not redone: X still holds the former Y
    // and a plain addition works on it.
    Keys("5 UP 2 VP 2 0 0 UP 1 VP 2 0 0");
    ASSERT_TRUE(Run("*").processorFault);
    const double base = s().X;
    Keys("/");
    EXPECT_SAME_DOUBLE(s().X, static_cast<double>(Extended(5) / base));
    EXPECT_EQ(LineX(), Text(s().X));
    EXPECT_EQ(s().EntryState, esDone);
}

TEST_F(KeysTest, StandingErrorKeepsTheRootOfTheArgument) {
    // √ keeps what the function returned even when the mark was not its own.
    Keys("5 UP 1 VP 3 0 9");
    ASSERT_EQ(s().EntryState, esError);
    const double argument = s().X;
    const std::string line = LineX();
    Keys("F -");
    EXPECT_SAME_DOUBLE(s().X, std::sqrt(argument));
    EXPECT_SAME_DOUBLE(s().LastX, argument);
    EXPECT_EQ(LineX(), line);
    EXPECT_EQ(s().EntryState, esDone);
}

TEST_F(KeysTest, ErrorWordGivesWayToTheNextRefresh) {
    struct Row {
        int line;
        const char* fail;
        const char* next;
        const char* lineX;
    };
    const Row rows[] = {
        {__LINE__, "7 UP 0 /", "IP", "0"},  // a prefix key's refresh in esDone
        {__LINE__, "7 UP 0 /", "UP", "0"},     {__LINE__, "7 UP 0 /", "Cx", "0"},
        {__LINE__, "4 /-/ F -", "/-/", "4"},   {__LINE__, "4 /-/ F -", "P 2", "-4"},
        {__LINE__, "4 /-/ F -", ",", "Error"},  // a comma outside typing does nothing at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.fail << " | " << row.next);
        Restart();
        Keys(row.fail);
        Keys(row.next);
        EXPECT_EQ(LineX(), row.lineX);
    }
}

}  // namespace
}  // namespace zv71::test
