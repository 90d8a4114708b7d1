// The circuit keys: their registers, the markers of the two quantities entered
// last, the solver and the conversion to and from angular frequency.

#include <cmath>
#include <string>

#include "extended.h"
#include "keys_test.h"

namespace zv71::test {
namespace {

const Extended kTwoPi = 6.283185307179586;
const Extended kOneOverPi = Extended(1) / 3.141592653589793;  // to 64 bits

struct MarkerRow {
    int line;
    const char* keys;
    const char* r;
    const char* l;
    const char* c;
    const char* f;
    int newest, older, pair;
};

const MarkerRow kMarkerRows[] = {
    {__LINE__, "", " R", " L", " C", " f", 0, 0, 0},
    // The first entry stars its own marker and leaves the others as they started.
    {__LINE__, "Gn", " R", "L*", " C", " f", bitL, 0, bitL},
    {__LINE__, "Gn Gn", " R", "L*", " C", " f", bitL, 0, bitL},
    {__LINE__, "IP Gn", " R", "L*", " C", " f", bitL, 0, bitL},  // a recall marks too
    {__LINE__, "P Hz", " R", " L", " C", "f*", bitF, 0, bitF},
    // From the second different entry on: two starred, two bare letters.
    {__LINE__, "Gn Fd", "R", "L*", "C*", "f", bitC, bitL, bitL | bitC},
    {__LINE__, "Gn Fd Fd", "R", "L*", "C*", "f", bitC, bitL, bitL | bitC},
    {__LINE__, "Gn Fd IP Fd", "R", "L*", "C*", "f", bitC, bitL, bitL | bitC},
    {__LINE__, "Gn Fd Gn", "R", "L*", "C*", "f", bitL, bitC, bitL | bitC},  // the older becomes newest
    {__LINE__, "Gn Fd Gn Fd", "R", "L*", "C*", "f", bitC, bitL, bitL | bitC},
    // A third quantity drops the older one.
    {__LINE__, "Gn Fd Om", "R*", "L", "C*", "f", bitR, bitC, bitR | bitC},
    {__LINE__, "Gn Fd Gn Om", "R*", "L*", "C", "f", bitR, bitL, bitR | bitL},
    {__LINE__, "Hz IP Om", "R*", "L", "C", "f*", bitR, bitF, bitR | bitF},
    {__LINE__, "Gn Fd Om Hz", "R*", "L", "C", "f*", bitF, bitR, bitR | bitF},
    {__LINE__, "Gn Fd Om Hz Gn", "R", "L*", "C", "f*", bitL, bitF, bitL | bitF},
    // The solver and the conversion mark nothing.
    {__LINE__, "Om F Gn", "R*", " L", " C", " f", bitR, 0, bitR},
    {__LINE__, "Gn Fd F Hz", "R", "L*", "C*", "f", bitC, bitL, bitL | bitC},
    {__LINE__, "Gn W F W", " R", "L*", " C", " f", bitL, 0, bitL},
    // Storing a solver result marks it like any store.
    {__LINE__, "Gn Fd F Hz Hz", "R", "L", "C*", "f*", bitF, bitC, bitC | bitF},
};

TEST_F(KeysTest, MarkersFollowTheLastTwoQuantities) {
    for (const MarkerRow& row : kMarkerRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.keys);
        Restart();
        Keys("2");
        Keys(row.keys);
        EXPECT_EQ(core().markers.r, row.r);
        EXPECT_EQ(core().markers.l, row.l);
        EXPECT_EQ(core().markers.c, row.c);
        EXPECT_EQ(core().markers.f, row.f);
        EXPECT_EQ(s().NewestParam, row.newest);
        EXPECT_EQ(s().OlderParam, row.older);
        EXPECT_EQ(s().ParamPair, row.pair);
    }
}

TEST_F(KeysTest, CircuitKeyStoresWithoutLifting) {
    struct Row {
        int line;
        const char* prefix;
        const char* key;
        double CalcState::*reg;
    };
    const Row rows[] = {
        {__LINE__, "", "Om", &CalcState::ParamR},  {__LINE__, "", "Gn", &CalcState::ParamL},
        {__LINE__, "", "Fd", &CalcState::ParamC},  {__LINE__, "", "Hz", &CalcState::ParamF},
        {__LINE__, "P", "Om", &CalcState::ParamR}, {__LINE__, "P", "Hz", &CalcState::ParamF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.prefix << " " << row.key);
        Restart();
        Keys("9 UP 8 + 1 2 , 5");  // X 12.5 (typed), Y 17, LastX 8
        const Snapshot before = Take();
        Keys(row.prefix);
        Keys(row.key);
        EXPECT_SAME_DOUBLE(s().*row.reg, 12.5);
        EXPECT_SAME_DOUBLE(s().X, 12.5);
        EXPECT_SAME_DOUBLE(s().Y, 17);
        EXPECT_SAME_DOUBLE(s().Z, 0);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        EXPECT_EQ(LineX(), "12,5");
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_EQ(s().Mem, before.state.Mem);
    }
}

TEST_F(KeysTest, CircuitKeyRecallsAfterRecallPrefix) {
    // R never stored: the recall gives 0 and still marks R.
    Keys("7 IP Om");
    EXPECT_SAME_DOUBLE(s().X, 0);
    EXPECT_SAME_DOUBLE(s().Y, 7);
    EXPECT_EQ(core().markers.r, "R*");
    EXPECT_EQ(s().NewestParam, bitR);

    Restart();
    Keys("9 UP 8 + 0 , 2 5 Fd 3 IP Fd");
    EXPECT_SAME_DOUBLE(s().X, 0.25);
    EXPECT_SAME_DOUBLE(s().Y, 3);
    EXPECT_SAME_DOUBLE(s().Z, 0.25);
    EXPECT_SAME_DOUBLE(s().LastX, 8);
    EXPECT_EQ(LineX(), "0,25");
    EXPECT_EQ(s().EntryState, esDone);
}

enum class Key { R, L, C, F };

const char* Token(Key key) {
    switch (key) {
    case Key::R: return "Om";
    case Key::L: return "Gn";
    case Key::C: return "Fd";
    case Key::F: return "Hz";
    }
    return "";
}

struct Circuit {
    double r, l, c, f;
};

// The solver's formulas, step by step in the order they are evaluated: the
// intermediates extended, the argument of the root and the base of the square
// rounded to double, the result rounded once. The root and the square, like
// every library function, hand back their result in extended precision.
double Solve(Key key, int pair, Circuit p) {
    const Extended r = p.r, l = p.l, c = p.c, f = p.f;
    Extended t = 0;
    auto square = [](Extended base) {
        const Extended b = static_cast<double>(base);
        return b * b;
    };
    auto root = [](Extended arg) { return ext::Sqrt(static_cast<double>(arg)); };
    switch (key) {
    case Key::R:
        if (pair == 3) {
            t = kTwoPi * c;
            t = t * f;
            return static_cast<double>(1 / t);
        }
        if (pair == 5) {
            t = kTwoPi * l;
            return static_cast<double>(t * f);
        }
        if (pair == 6) {
            t = l / c;
            return static_cast<double>(root(t));
        }
        break;
    case Key::L:
        if (pair == 3) {
            t = kTwoPi * f;
            t = square(t);
            t = t * c;
            return static_cast<double>(1 / t);
        }
        if (pair == 9) {
            t = kTwoPi * f;
            return static_cast<double>(r / t);
        }
        if (pair == 10) {
            t = r * r;
            return static_cast<double>(t * c);
        }
        break;
    case Key::C:
        if (pair == 5) {
            t = kTwoPi * f;
            t = square(t);
            t = t * l;
            return static_cast<double>(1 / t);
        }
        if (pair == 9) {
            t = kTwoPi * r;
            t = t * f;
            return static_cast<double>(1 / t);
        }
        if (pair == 12) {
            t = r * r;
            return static_cast<double>(l / t);
        }
        break;
    case Key::F:
        if (pair == 6) {
            t = l * c;
            t = root(t);
            t = t * kTwoPi;
            return static_cast<double>(1 / t);
        }
        if (pair == 10) {
            t = kTwoPi * r;
            t = t * c;
            return static_cast<double>(1 / t);
        }
        if (pair == 12) {
            t = kTwoPi * l;
            return static_cast<double>(r / t);
        }
        break;
    }
    return NAN;
}

constexpr double kUnmarked = 12345;  // in the registers the formula must not read

struct SolverRow {
    int line;
    Key key;
    Key first, second;  // stored in this order
    Circuit values;
    const char* lineX;  // nullptr: the text is not the point of the row
};

// Most values give a different last bit when the formula is evaluated in
// doubles or in another order (2π·(C·f), √L/√C, ...).
const SolverRow kSolverRows[] = {
    {__LINE__, Key::R, Key::C, Key::F, {kUnmarked, kUnmarked, 4.7e-6, 440}, nullptr},
    {__LINE__, Key::R, Key::F, Key::L, {kUnmarked, 0.01, kUnmarked, 60}, nullptr},
    {__LINE__, Key::R, Key::L, Key::C, {kUnmarked, 0.01, 2.2e-8, kUnmarked}, nullptr},
    {__LINE__, Key::R, Key::C, Key::L, {kUnmarked, 0.01, 0.000001, kUnmarked}, "100"},
    {__LINE__, Key::R, Key::L, Key::C, {kUnmarked, 0.01, 4.7e-6, kUnmarked}, nullptr},  // L / C rounded first
    {__LINE__, Key::R, Key::C, Key::L, {kUnmarked, 0.047, 3.3e-7, kUnmarked}, nullptr},
    {__LINE__, Key::L, Key::F, Key::C, {kUnmarked, kUnmarked, 4.7e-6, 60}, nullptr},
    {__LINE__, Key::L, Key::R, Key::F, {100, kUnmarked, kUnmarked, 60}, nullptr},
    {__LINE__, Key::L, Key::C, Key::R, {4.7, kUnmarked, 0.000001, kUnmarked}, nullptr},
    {__LINE__, Key::C, Key::L, Key::F, {kUnmarked, 0.68, kUnmarked, 50}, nullptr},
    {__LINE__, Key::C, Key::F, Key::R, {100, kUnmarked, kUnmarked, 440}, nullptr},
    {__LINE__, Key::C, Key::R, Key::L, {4.7, 0.01, kUnmarked, kUnmarked}, nullptr},
    {__LINE__, Key::C, Key::L, Key::R, {100, 0.01, kUnmarked, kUnmarked}, "1E-6"},
    {__LINE__, Key::F, Key::L, Key::C, {kUnmarked, 0.033, 4.7e-6, kUnmarked}, nullptr},
    {__LINE__, Key::F, Key::C, Key::L, {kUnmarked, 0.01, 0.000001, kUnmarked}, "1591,54943091895"},
    {__LINE__, Key::F, Key::L, Key::C, {kUnmarked, 0.0047, 4.7e-6, kUnmarked}, nullptr},  // the root kept extended
    {__LINE__, Key::F, Key::R, Key::C, {100, kUnmarked, 0.001, kUnmarked}, nullptr},
    {__LINE__, Key::F, Key::L, Key::R, {100, 0.01, kUnmarked, kUnmarked}, "1591,54943091895"},
};

double Value(const Circuit& p, Key key) {
    switch (key) {
    case Key::R: return p.r;
    case Key::L: return p.l;
    case Key::C: return p.c;
    case Key::F: return p.f;
    }
    return NAN;
}

int Bit(Key key) {
    switch (key) {
    case Key::R: return bitR;
    case Key::L: return bitL;
    case Key::C: return bitC;
    case Key::F: return bitF;
    }
    return 0;
}

class SolverTest : public KeysTest {
protected:
    // Puts the values into the registers; only first and second are entered
    // by their keys, so only they are marked.
    void Enter(const Circuit& p, Key first, Key second) {
        s().ParamR = p.r;
        s().ParamL = p.l;
        s().ParamC = p.c;
        s().ParamF = p.f;
        s().X = Value(p, first);
        Keys(Token(first));
        s().X = Value(p, second);
        Keys(Token(second));
    }
};

TEST_F(SolverTest, FormulasComputeInTheirOwnOrder) {
    for (const SolverRow& row : kSolverRows) {
        const int pair = Bit(row.first) | Bit(row.second);
        SCOPED_TRACE(::testing::Message()
                     << "row at line " << row.line << ": F " << Token(row.key) << " with pair " << pair);
        Restart();
        Enter(row.values, row.first, row.second);
        Keys("9 UP 8 + 7 , 5");  // X 7.5 (typed), Y 17, LastX 8
        const Snapshot before = Take();
        Keys("F");
        Keys(Token(row.key));
        EXPECT_SAME_DOUBLE(s().X, Solve(row.key, pair, row.values));
        EXPECT_SAME_DOUBLE(s().Y, 7.5);
        EXPECT_SAME_DOUBLE(s().Z, 17);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        if (row.lineX != nullptr) {
            EXPECT_EQ(LineX(), row.lineX);
        }
        EXPECT_EQ(LineX(), Text(s().X));
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        // The result is not a parameter: no register, no mark.
        EXPECT_SAME_DOUBLE(s().ParamR, row.values.r);
        EXPECT_SAME_DOUBLE(s().ParamL, row.values.l);
        EXPECT_SAME_DOUBLE(s().ParamC, row.values.c);
        EXPECT_SAME_DOUBLE(s().ParamF, row.values.f);
        EXPECT_EQ(s().ParamPair, pair);
        EXPECT_EQ(core().markers.r, before.markers.r);
        EXPECT_EQ(core().markers.l, before.markers.l);
        EXPECT_EQ(core().markers.c, before.markers.c);
        EXPECT_EQ(core().markers.f, before.markers.f);
        ExpectUpperLinesShowStack();
    }
}

// Each key computes nothing without a pair, and nothing from a pair that
// holds its own quantity; the prefix is still used up and the entry ended.
struct NothingRow {
    int line;
    const char* key;
    const char* marks;
};

const NothingRow kNothingRows[] = {
    {__LINE__, "Om", ""},   {__LINE__, "Om", "Om"},    {__LINE__, "Om", "Gn"},    {__LINE__, "Om", "Fd"},
    {__LINE__, "Om", "Hz"}, {__LINE__, "Om", "Om Hz"}, {__LINE__, "Om", "Fd Om"}, {__LINE__, "Om", "Om Gn"},
    {__LINE__, "Gn", ""},   {__LINE__, "Gn", "Gn"},    {__LINE__, "Gn", "Om"},    {__LINE__, "Gn", "Fd"},
    {__LINE__, "Gn", "Hz"}, {__LINE__, "Gn", "Gn Hz"}, {__LINE__, "Gn", "Fd Gn"}, {__LINE__, "Gn", "Om Gn"},
    {__LINE__, "Fd", ""},   {__LINE__, "Fd", "Fd"},    {__LINE__, "Fd", "Om"},    {__LINE__, "Fd", "Gn"},
    {__LINE__, "Fd", "Hz"}, {__LINE__, "Fd", "Fd Hz"}, {__LINE__, "Fd", "Gn Fd"}, {__LINE__, "Fd", "Om Fd"},
    {__LINE__, "Hz", ""},   {__LINE__, "Hz", "Hz"},    {__LINE__, "Hz", "Om"},    {__LINE__, "Hz", "Gn"},
    {__LINE__, "Hz", "Fd"}, {__LINE__, "Hz", "Fd Hz"}, {__LINE__, "Hz", "Hz Gn"}, {__LINE__, "Hz", "Om Hz"},
};

TEST_F(KeysTest, PairsWithoutAFormulaComputeNothing) {
    for (const NothingRow& row : kNothingRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.marks << " then F " << row.key);
        Restart();
        Keys("3");
        Keys(row.marks);
        Keys("Cx 9 UP 8 + 7 , 5");
        const Snapshot before = Take();
        Keys("F");
        Keys(row.key);
        EXPECT_SAME_DOUBLE(s().X, 7.5);
        EXPECT_SAME_DOUBLE(s().Y, 17);
        EXPECT_SAME_DOUBLE(s().Z, before.state.Z);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        EXPECT_EQ(LineX(), "7,5");
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_EQ(s().ParamPair, before.state.ParamPair);
        EXPECT_EQ(core().markers.r, before.markers.r);
        EXPECT_EQ(core().markers.l, before.markers.l);
        EXPECT_EQ(core().markers.c, before.markers.c);
        EXPECT_EQ(core().markers.f, before.markers.f);
    }
}

// An exponent out of range leaves "Error" and esError with the entry still
// open; a solve that finds no formula ends that entry like any other key.
struct OpenErrorRow {
    int line;
    const char* key;
    const char* marks;
};

const OpenErrorRow kOpenErrorRows[] = {
    {__LINE__, "Hz", ""},
    {__LINE__, "Om", "Gn"},     // one quantity marked
    {__LINE__, "Fd", "Fd Hz"},  // the pair holds the key's own quantity
    {__LINE__, "Gn", "Om Gn"},
};

TEST_F(KeysTest, NoFormulaEndsAnOpenEntryError) {
    for (const OpenErrorRow& row : kOpenErrorRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": " << row.marks << " then F " << row.key);
        Restart();
        Keys("3");
        Keys(row.marks);
        Keys("Cx 5 UP 1 VP 3 0 9");
        ASSERT_EQ(s().EntryState, esError);
        ASSERT_EQ(LineX(), "Error");
        Keys("F");
        Keys(row.key);
        EXPECT_SAME_DOUBLE(s().X, 10);  // ten times the mantissa
        EXPECT_SAME_DOUBLE(s().Y, 5);
        EXPECT_EQ(LineX(), "10");
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        ExpectUpperLinesShowStack();
        Keys("2");
        EXPECT_SAME_DOUBLE(s().Y, 10);
        EXPECT_EQ(LineX(), "2");
    }
}

// The mended fault: when the root or the square fails, the formula runs on
// with the value the function handed back, and "Error" stays on the X line.
struct FailedFormulaRow {
    int line;
    Key key;
    Key first, second;
    Circuit values;
    double x;  // what the formula left
};

const FailedFormulaRow kFailedFormulaRows[] = {
    // clang-format off
    // √(L/C) of a negative: X keeps L / C.
    {__LINE__, Key::R, Key::L, Key::C, {kUnmarked, -1, 4, kUnmarked}, -0.25},
    // 1 / (2π·√(L·C)) of a negative: X is 1 / ((L·C)·2π).
    {__LINE__, Key::F, Key::C, Key::L, {kUnmarked, -1, 4, kUnmarked},
     static_cast<double>(1 / (static_cast<Extended>(-4.0) * kTwoPi))},
    {__LINE__, Key::F, Key::L, Key::C, {kUnmarked, 0.01, -0.000001, kUnmarked},
     static_cast<double>(1 / (static_cast<Extended>(static_cast<double>(static_cast<Extended>(0.01) * -0.000001)) * kTwoPi))},
    // (2π·f)² beyond the range of the power function: the base comes back.
    {__LINE__, Key::L, Key::C, Key::F, {kUnmarked, kUnmarked, 0.000001, 1e299},
     static_cast<double>(1 / (static_cast<Extended>(static_cast<double>(kTwoPi * 1e299)) * 0.000001))},
    {__LINE__, Key::C, Key::F, Key::L, {kUnmarked, 0.01, kUnmarked, 1e-300},
     static_cast<double>(1 / (static_cast<Extended>(static_cast<double>(kTwoPi * 1e-300)) * 0.01))},
    // clang-format on
};

TEST_F(SolverTest, FailedRootOrSquareLeavesErrorShowing) {
    for (const FailedFormulaRow& row : kFailedFormulaRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": F " << Token(row.key));
        Restart();
        Enter(row.values, row.first, row.second);
        Keys("9 UP 8 + 7 , 5");
        Keys("F");
        Keys(Token(row.key));
        EXPECT_EQ(LineX(), "Error");
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().Y, 7.5);
        EXPECT_SAME_DOUBLE(s().Z, 17);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        ExpectUpperLinesShowStack();
        // Closed like any failed function: the next digit pushes X.
        Keys("2");
        EXPECT_EQ(LineX(), "2");
        EXPECT_SAME_DOUBLE(s().Y, row.x);
    }
}

TEST_F(SolverTest, FaultLeavesTheSolverPending) {
    // C = 0 with f: 1 / (2π·0·f) divides by zero after the lift.
    Enter({kUnmarked, kUnmarked, 0, 50}, Key::C, Key::F);
    Keys("1 0 0");
    const Snapshot before = Take();
    Keys("F");
    const Outcome out = Run("Om");
    ASSERT_TRUE(out.processorFault);
    EXPECT_EQ(out.kind, FaultKind::DivisionByZero);
    EXPECT_STREQ(out.what.c_str(), "Floating point division by zero");
    EXPECT_SAME_DOUBLE(s().X, 100);
    EXPECT_SAME_DOUBLE(s().Y, 100);
    EXPECT_SAME_DOUBLE(s().Z, before.state.Y);
    EXPECT_EQ(s().PrefixMode, pfF);
    EXPECT_EQ(s().EntryState, esInteger);  // nothing after the division ran
    EXPECT_EQ(core().display.lines, before.lines);

    // F is still pending: the next key is a second function.
    Keys("0");
    EXPECT_SAME_DOUBLE(s().X, 2);  // lg 100
    EXPECT_SAME_DOUBLE(s().LastX, 100);
    EXPECT_EQ(LineX(), "2");
    EXPECT_EQ(s().PrefixMode, pfNone);

    // And the same key again faults again, once more after a lift.
    Restart();
    Enter({kUnmarked, 0, 0, kUnmarked}, Key::L, Key::C);
    Keys("5 F");
    const Outcome again = Run("Om");
    ASSERT_TRUE(again.processorFault);
    EXPECT_EQ(again.kind, FaultKind::InvalidOperation);
    EXPECT_STREQ(again.what.c_str(), "Invalid floating point operation");
    const Outcome third = Run("Om");
    ASSERT_TRUE(third.processorFault);
    EXPECT_EQ(third.kind, FaultKind::InvalidOperation);
    EXPECT_SAME_DOUBLE(s().X, 5);
    EXPECT_SAME_DOUBLE(s().Y, 5);
    EXPECT_SAME_DOUBLE(s().Z, 5);
    EXPECT_EQ(s().PrefixMode, pfF);
}

struct OmegaRow {
    int line;
    const char* keys;  // after 50 has been typed
    double x, lastX;
    const char* lineX;
};

const double kOmega50 = static_cast<double>(kTwoPi * 50);

const OmegaRow kOmegaRows[] = {
    {__LINE__, "W", kOmega50, 50, "314,159265358979"},
    {__LINE__, "IP W", kOmega50, 50, "314,159265358979"},  // the prefix is only used up
    {__LINE__, "P W", kOmega50, 50, "314,159265358979"},
    {__LINE__, "W F W", static_cast<double>(static_cast<Extended>(kOmega50) * 0.5 * kOneOverPi), kOmega50, "50"},
    {__LINE__, "F W", static_cast<double>(static_cast<Extended>(50) * 0.5 * kOneOverPi), 50, "7,95774715459477"},
};

TEST_F(KeysTest, OmegaConvertsBothWays) {
    for (const OmegaRow& row : kOmegaRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": 50 " << row.keys);
        Restart();
        Keys("4 Hz 9 UP 5 0");  // X 50 (typed), Y 9, f marked
        const Snapshot before = Take();
        Keys(row.keys);
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().LastX, row.lastX);
        EXPECT_SAME_DOUBLE(s().Y, 9);  // no lift
        EXPECT_EQ(LineX(), row.lineX);
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_EQ(s().Mem, before.state.Mem);
        EXPECT_SAME_DOUBLE(s().ParamF, 4);
        EXPECT_EQ(s().ParamPair, bitF);
        EXPECT_EQ(core().markers.f, "f*");
    }
}

}  // namespace
}  // namespace zv71::test
