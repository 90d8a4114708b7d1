// The fourteen memory registers: "ИП" and "П" with every register key.

#include "keys_test.h"

namespace zv71::test {
namespace {

constexpr int kNoRegister = -1;

// A value no other register holds, so a recall names its register.
double Content(int reg) { return 100.25 + reg; }

void FillRegisters(CalcState& state) {
    for (int reg = 0; reg < 14; ++reg) state.Mem[reg] = Content(reg);
}

struct RecallRow {
    int line;
    const char* key;
    int reg;
};

const RecallRow kRecallRows[] = {
    {__LINE__, "0", 0},     {__LINE__, "1", 1},     {__LINE__, "2", 2},     {__LINE__, "3", 3},
    {__LINE__, "4", 4},     {__LINE__, "5", 5},     {__LINE__, "6", 6},     {__LINE__, "7", 7},
    {__LINE__, "8", 8},     {__LINE__, "9", 9},     {__LINE__, ",", memA},  {__LINE__, "/-/", memB},
    {__LINE__, "VP", memC}, {__LINE__, "Cx", memD}, {__LINE__, "UP", memA},  // a, by either key
};

TEST_F(KeysTest, RecallLiftsTheStackAndEndsTheEntry) {
    for (const RecallRow& row : kRecallRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": IP " << row.key);
        Restart();
        FillRegisters(s());
        Keys("9 UP 8 + 1 UP 2 UP 3");  // X 3 (typed), Y 2, Z 1, T 17, LastX 8
        const Snapshot before = Take();
        Keys("IP");
        Keys(row.key);
        EXPECT_SAME_DOUBLE(s().X, Content(row.reg));
        EXPECT_SAME_DOUBLE(s().Y, 3);
        EXPECT_SAME_DOUBLE(s().Z, 2);
        EXPECT_SAME_DOUBLE(s().T, 1);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        EXPECT_EQ(LineX(), Text(Content(row.reg)));  // no comma, sign or exponent typed
        EXPECT_EQ(s().EntryState, esDone);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_SAME_DOUBLE(s().FractionWeight, 1.0);
        EXPECT_SAME_DOUBLE(s().ExponentValue, 0.0);
        EXPECT_EQ(s().Mem, before.state.Mem);
        EXPECT_EQ(s().ParamPair, 0);  // memory registers are not circuit parameters
        ExpectUpperLinesShowStack();
    }
}

struct StoreRow {
    int line;
    const char* key;
    int reg;  // kNoRegister: nothing may be stored
    double x, y, z, t;
    const char* lineX;
    EntryState entry;
};

const StoreRow kStoreRows[] = {
    {__LINE__, "0", 0, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "1", 1, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "2", 2, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "3", 3, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "4", 4, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "5", 5, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "6", 6, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "7", 7, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "8", 8, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, "9", 9, 4.5, 2, 1, 17, "4,5", esDone},
    {__LINE__, ",", memA, 4.5, 2, 1, 17, "4,5", esDone},              // no second comma typed
    {__LINE__, "/-/", memB, 4.5, 2, 1, 17, "4,5", esDone},            // X not negated
    {__LINE__, "VP", memC, 4.5, 2, 1, 17, "4,5", esDone},             // no exponent started
    {__LINE__, "Cx", memD, 4.5, 2, 1, 17, "4,5", esDone},             // X not cleared
    {__LINE__, "UP", kNoRegister, 4.5, 4.5, 2, 1, "4,5", esReplace},  // a plain lift
};

TEST_F(KeysTest, StoreCopiesXAndEndsTheEntry) {
    for (const StoreRow& row : kStoreRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": P " << row.key);
        Restart();
        FillRegisters(s());
        Keys("9 UP 8 + 1 UP 2 UP 4 , 5");  // X 4.5 (typed), Y 2, Z 1, T 17, LastX 8
        const Snapshot before = Take();
        Keys("P");
        Keys(row.key);
        auto expected = before.state.Mem;
        if (row.reg != kNoRegister) expected[row.reg] = 4.5;
        EXPECT_EQ(s().Mem, expected);
        EXPECT_SAME_DOUBLE(s().X, row.x);
        EXPECT_SAME_DOUBLE(s().Y, row.y);
        EXPECT_SAME_DOUBLE(s().Z, row.z);
        EXPECT_SAME_DOUBLE(s().T, row.t);
        EXPECT_SAME_DOUBLE(s().LastX, 8);
        EXPECT_EQ(LineX(), row.lineX);
        EXPECT_EQ(s().EntryState, row.entry);
        EXPECT_EQ(s().PrefixMode, pfNone);
        EXPECT_EQ(s().ParamPair, 0);
        ExpectUpperLinesShowStack();
    }
}

// A later prefix key replaces a pending one: only the last decides.
struct PrefixRow {
    int line;
    const char* keys;  // pressed after 6 has been typed
    const char* lineX;
    double mem3;
};

const PrefixRow kPrefixRows[] = {
    {__LINE__, "F P 3", "6", 6},  // a store, not eˣ
    {__LINE__, "IP P 3", "6", 6},
    {__LINE__, "P IP 3", "103,25", Content(3)},  // a recall; nothing stored
    {__LINE__, "F IP 3", "103,25", Content(3)},
    {__LINE__, "P F Cx 3", "63", Content(3)},              // everything cancelled, typing goes on
    {__LINE__, "P F 0", "0,778151250383644", Content(3)},  // lg 6
    {__LINE__, "IP F F 0", "0,778151250383644", Content(3)},
};

TEST_F(KeysTest, LaterPrefixReplacesAnEarlierOne) {
    for (const PrefixRow& row : kPrefixRows) {
        SCOPED_TRACE(::testing::Message() << "row at line " << row.line << ": 6 " << row.keys);
        Restart();
        FillRegisters(s());
        Keys("6");
        Keys(row.keys);
        EXPECT_EQ(LineX(), row.lineX);
        EXPECT_SAME_DOUBLE(s().Mem[3], row.mem3);
        EXPECT_EQ(s().PrefixMode, pfNone);
    }
}

TEST_F(KeysTest, RecallAtStartShowsZero) {
    Keys("IP 7");
    EXPECT_SAME_DOUBLE(s().X, 0);
    EXPECT_SAME_DOUBLE(s().Y, 0);
    EXPECT_EQ(LineX(), "0");
    EXPECT_EQ(s().EntryState, esDone);
}

TEST_F(KeysTest, RecalledValueTakesPartInTheNextOperation) {
    s().Mem[4] = 3;
    Keys("1 2 IP 4 +");
    EXPECT_SAME_DOUBLE(s().X, 15);
    EXPECT_SAME_DOUBLE(s().LastX, 3);
}

TEST_F(KeysTest, RecallAfterLiftLiftsAgain) {
    s().Mem[1] = 8;
    Keys("5 UP IP 1");
    EXPECT_SAME_DOUBLE(s().X, 8);
    EXPECT_SAME_DOUBLE(s().Y, 5);
    EXPECT_SAME_DOUBLE(s().Z, 5);
}

TEST_F(KeysTest, StoredNumberIsClosed) {
    // The next digit starts a new number and lifts the stored one.
    Keys("1 2 P 3 5");
    EXPECT_SAME_DOUBLE(s().Mem[3], 12);
    EXPECT_SAME_DOUBLE(s().X, 5);
    EXPECT_SAME_DOUBLE(s().Y, 12);

    // A comma after the store is ignored: the number is no longer open.
    Restart();
    Keys("1 , 5 P ,");
    EXPECT_SAME_DOUBLE(s().Mem[memA], 1.5);
    EXPECT_EQ(LineX(), "1,5");
    Keys(", 7");
    EXPECT_SAME_DOUBLE(s().X, 7);
    EXPECT_SAME_DOUBLE(s().Y, 1.5);
}

TEST_F(KeysTest, TypedNumberComesBackBitForBit) {
    Keys("1 2 3 , 4 5 6 VP /-/ 7");
    const double typed = s().X;
    Keys("P 8 P /-/ Cx IP 8 IP /-/");
    EXPECT_SAME_DOUBLE(s().X, typed);
    EXPECT_SAME_DOUBLE(s().Y, typed);
    EXPECT_SAME_DOUBLE(s().Z, 0);
    EXPECT_SAME_DOUBLE(s().Mem[8], typed);
    EXPECT_SAME_DOUBLE(s().Mem[memB], typed);
    EXPECT_EQ(LineX(), Text(typed));
}

TEST_F(KeysTest, StoreAfterARefusalStoresTheNumberNotTheWord) {
    Keys("7 UP 0 /");
    ASSERT_EQ(LineX(), "ЕГГОГ");
    Keys("P");
    EXPECT_EQ(LineX(), "0");  // the prefix key's refresh already replaced the word
    Keys("3");
    EXPECT_SAME_DOUBLE(s().Mem[3], 0);
    EXPECT_EQ(LineX(), "0");
    Keys("IP 9");
    EXPECT_SAME_DOUBLE(s().Y, 0);
}

}  // namespace
}  // namespace zv71::test
