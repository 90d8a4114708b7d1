/*
 * Defines the keyboard as a constant table in which a row binds a key's token and face to one
 * whole operation per pending prefix. A press runs the row's first step, if it has one, then reads
 * the prefix and calls the branch in that column. Callers reach a row by walking Keys, by text
 * through FindKey at run time, or by the named functions, whose rows, the digits' apart, are
 * looked up during compilation. The table holds no changing state: the prefix and the operands
 * live in the Machine passed in, where a prefix key leaves its mark for the next press.
 */
#include "keys.h"

#include <cstddef>

#include "arithmetic.h"
#include "circuit.h"
#include "entry.h"
#include "functions.h"
#include "registers.h"
#include "stack.h"

namespace zv71 {
namespace {

// Under a prefix "ВП" measures the exponent cut before its branch.
constexpr KeyBranch kParallelAfterCut = AfterExponentCut<ParallelResistance>;
// The cut is wrapped round the prefixed branches and is not the row's first step, because a first
// step runs on every press and would come before the plain ExponentEntry too.
constexpr KeyBranch kStoreCAfterCut = AfterExponentCut<StoreMemory<memC>>;
constexpr KeyBranch kRecallCAfterCut = AfterExponentCut<RecallMemory<memC>>;

// The whole keyboard, one row a key; the window places each key by its token
// (ui/layout_table.cpp). A key that ignores a prefix names its plain branch
// there; the closing step of every branch clears the prefix. The driver reads
// blank-separated tokens, so a face with a blank in it ("→ ω") has an alias
// without the blank.
// clang-format off
constexpr KeyInfo kKeys[] = {
//   token  face   alias  first          no prefix                 after "F"             after "П"                 after "ИП"
    {"0",   "0",   "",    TagDigit<0>,   DigitEntry,               DecimalLogarithm,     StoreMemory<0>,           RecallMemory<0>},
    {"1",   "1",   "",    TagDigit<1>,   DigitEntry,               PowerOfTen,           StoreMemory<1>,           RecallMemory<1>},
    {"2",   "2",   "",    TagDigit<2>,   DigitEntry,               PowerOfTwo,           StoreMemory<2>,           RecallMemory<2>},
    {"3",   "3",   "",    TagDigit<3>,   DigitEntry,               Exponential,          StoreMemory<3>,           RecallMemory<3>},
    {"4",   "4",   "",    TagDigit<4>,   DigitEntry,               ArcSine,              StoreMemory<4>,           RecallMemory<4>},
    {"5",   "5",   "",    TagDigit<5>,   DigitEntry,               ArcCosine,            StoreMemory<5>,           RecallMemory<5>},
    {"6",   "6",   "",    TagDigit<6>,   DigitEntry,               ArcTangent,           StoreMemory<6>,           RecallMemory<6>},
    {"7",   "7",   "",    TagDigit<7>,   DigitEntry,               Sine,                 StoreMemory<7>,           RecallMemory<7>},
    {"8",   "8",   "",    TagDigit<8>,   DigitEntry,               Cosine,               StoreMemory<8>,           RecallMemory<8>},
    {"9",   "9",   "",    TagDigit<9>,   DigitEntry,               Tangent,              StoreMemory<9>,           RecallMemory<9>},
    {",",   ",",   "",    nullptr,       CommaEntry,               BinaryLogarithm,      StoreMemory<memA>,        RecallMemory<memA>},
    {"/-/", "/–/", "",    nullptr,       SignEntry,                NaturalLogarithm,     StoreMemory<memB>,        RecallMemory<memB>},
    {"VP",  "ВП",  "",    nullptr,       ExponentEntry,            kParallelAfterCut,    kStoreCAfterCut,          kRecallCAfterCut},
    {"Cx",  "Cx",  "",    nullptr,       ClearEntry,               CancelF,              StoreMemory<memD>,        RecallMemory<memD>},
    {"F",   "F",   "",    nullptr,       SetPrefix<pfF>,           SetPrefix<pfF>,       SetPrefix<pfF>,           SetPrefix<pfF>},
    {"IP",  "ИП",  "",    nullptr,       SetPrefix<pfRecall>,      SetPrefix<pfRecall>,  SetPrefix<pfRecall>,      SetPrefix<pfRecall>},
    {"P",   "П",   "",    nullptr,       SetPrefix<pfStore>,       SetPrefix<pfStore>,   SetPrefix<pfStore>,       SetPrefix<pfStore>},
    {"+",   "+",   "",    nullptr,       Add,                      PushPi,               Add,                      Add},
    {"-",   "—",   "",    nullptr,       Subtract,                 SquareRoot,           Subtract,                 Subtract},
    {"*",   "×",   "",    nullptr,       Multiply,                 Square,               Multiply,                 Multiply},
    {"/",   "÷",   "",    AcceptDivisor, Quotient,                 Reciprocal,           Quotient,                 Quotient},
    {"XY",  "XY",  "",    nullptr,       Swap,                     Power,                Swap,                     Swap},
    {"UP",  "↑",   "",    nullptr,       Lift,                     RotateStack,          Lift,                     RecallMemory<memA>},
    {"Om",  "Ом",  "",    nullptr,       StoreParameter<bitR>,     SolveFor<bitR>,       StoreParameter<bitR>,     RecallParameter<bitR>},
    {"Gn",  "Гн",  "",    nullptr,       StoreParameter<bitL>,     SolveFor<bitL>,       StoreParameter<bitL>,     RecallParameter<bitL>},
    {"Fd",  "Ф",   "",    nullptr,       StoreParameter<bitC>,     SolveFor<bitC>,       StoreParameter<bitC>,     RecallParameter<bitC>},
    {"Hz",  "Гц",  "",    nullptr,       StoreParameter<bitF>,     SolveFor<bitF>,       StoreParameter<bitF>,     RecallParameter<bitF>},
    {"W",   "→ ω", "→ω",  nullptr,       ToAngularFrequency,       ToFrequency,          ToAngularFrequency,       ToAngularFrequency},
};
// clang-format on

// The window hands a face's data() on as a C string.
consteval bool FacesEndInNul() {
    // size() leaves out the terminator, so this reads the byte just past the view: "ВП" is four
    // bytes and index 4 must be NUL. A face cut from the middle of a longer literal would find
    // another character there and fail.
    for (const KeyInfo& key : kKeys)
        if (key.face.data()[key.face.size()] != '\0') return false;
    return true;
}
// Stops the build on a bad face. Tokens and aliases are not checked, so use them with their sizes
// and not as C strings.
static_assert(FacesEndInNul());

// Finds a row while compiling, so the named functions below pay nothing for the search at run
// time.
consteval const KeyInfo& Row(std::string_view token) {
    for (const KeyInfo& key : kKeys)
        if (key.token == token) return key;
    // A throw cannot be part of a constant evaluation, so a token that is missing from the table
    // or misspelled becomes a compile error and nothing is ever thrown.
    throw "no key with this token";
}

}  // namespace

// The span views a static table, so it and pointers to its rows stay valid for the whole run. Row
// order matters: DigitKey takes the digit as the index, so 0 to 9 must stay first, and a 10 would
// press the comma.
std::span<const KeyInfo> Keys() { return kKeys; }

const KeyInfo* FindKey(std::string_view tokenOrFace) {
    // The comparison is of bytes and the first match wins, so a new token or face must not equal
    // one in another row. An alias replaces its face here: "→ω" finds the row of "W", while "→ ω"
    // finds nothing.
    for (const KeyInfo& key : kKeys) {
        const std::string_view spelled = key.alias.empty() ? key.face : key.alias;
        if (key.token == tokenOrFace || spelled == tokenOrFace) return &key;
    }
    // Empty text ends here too, since no row has an empty token or face; callers must test for
    // nullptr.
    return nullptr;
}

// The key operations by name; the digit indexes the table's first ten rows.
void DigitKey(Machine& m, int digit) { kKeys[static_cast<std::size_t>(digit)].press(m); }
void CommaKey(Machine& m) { Row(",").press(m); }
void SignKey(Machine& m) { Row("/-/").press(m); }
void ExponentKey(Machine& m) { Row("VP").press(m); }
void ClearKey(Machine& m) { Row("Cx").press(m); }
// The prefix keys name the same step in all four columns, so the last one pressed wins: "П" and
// then "F" leaves F pending.
void FKey(Machine& m) { Row("F").press(m); }
void RecallKey(Machine& m) { Row("IP").press(m); }
void StoreKey(Machine& m) { Row("P").press(m); }
// The name tells the plain branch only; the pending prefix still decides, so after "F" this pushes
// π and adds nothing.
void AddKey(Machine& m) { Row("+").press(m); }
void SubtractKey(Machine& m) { Row("-").press(m); }
void MultiplyKey(Machine& m) { Row("*").press(m); }
// AcceptDivisor runs before the prefix is looked at, so it guards the reciprocal as well as the
// quotient.
void DivideKey(Machine& m) { Row("/").press(m); }
void SwapKey(Machine& m) { Row("XY").press(m); }
// After "ИП" this recalls register a, as the comma does, but after "П" it still lifts: in the
// table only the comma stores into a.
void LiftKey(Machine& m) { Row("UP").press(m); }
void ResistanceKey(Machine& m) { Row("Om").press(m); }
void InductanceKey(Machine& m) { Row("Gn").press(m); }
void CapacitanceKey(Machine& m) { Row("Fd").press(m); }
void FrequencyKey(Machine& m) { Row("Hz").press(m); }
void OmegaKey(Machine& m) { Row("W").press(m); }

}  // namespace zv71
