#include "zv71/keys.h"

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
constexpr KeyBranch kStoreCAfterCut = AfterExponentCut<StoreMemory<memC>>;
constexpr KeyBranch kRecallCAfterCut = AfterExponentCut<RecallMemory<memC>>;

// The whole keyboard, one row a key; the window places each key by its token
// (ui/layout_table.cpp). A key that ignores a prefix names its plain branch
// there; the closing step of every branch clears the prefix. The driver reads
// blank-separated tokens, so a face with a blank in it ("→ ω") has an alias
// without the blank. The comment that ends a row names the key's operation.
// clang-format off
constexpr KeyInfo kKeys[] = {
//   token  face   alias  first          no prefix                 after "F"             after "П"                 after "ИП"                  operation
    {"0",   "0",   "",    TagDigit<0>,   DigitEntry,               DecimalLogarithm,     StoreMemory<0>,           RecallMemory<0>},        // DigitKey
    {"1",   "1",   "",    TagDigit<1>,   DigitEntry,               PowerOfTen,           StoreMemory<1>,           RecallMemory<1>},        // DigitKey
    {"2",   "2",   "",    TagDigit<2>,   DigitEntry,               PowerOfTwo,           StoreMemory<2>,           RecallMemory<2>},        // DigitKey
    {"3",   "3",   "",    TagDigit<3>,   DigitEntry,               Exponential,          StoreMemory<3>,           RecallMemory<3>},        // DigitKey
    {"4",   "4",   "",    TagDigit<4>,   DigitEntry,               ArcSine,              StoreMemory<4>,           RecallMemory<4>},        // DigitKey
    {"5",   "5",   "",    TagDigit<5>,   DigitEntry,               ArcCosine,            StoreMemory<5>,           RecallMemory<5>},        // DigitKey
    {"6",   "6",   "",    TagDigit<6>,   DigitEntry,               ArcTangent,           StoreMemory<6>,           RecallMemory<6>},        // DigitKey
    {"7",   "7",   "",    TagDigit<7>,   DigitEntry,               Sine,                 StoreMemory<7>,           RecallMemory<7>},        // DigitKey
    {"8",   "8",   "",    TagDigit<8>,   DigitEntry,               Cosine,               StoreMemory<8>,           RecallMemory<8>},        // DigitKey
    {"9",   "9",   "",    TagDigit<9>,   DigitEntry,               Tangent,              StoreMemory<9>,           RecallMemory<9>},        // DigitKey
    {",",   ",",   "",    nullptr,       CommaEntry,               BinaryLogarithm,      StoreMemory<memA>,        RecallMemory<memA>},     // CommaKey
    {"/-/", "/–/", "",    nullptr,       SignEntry,                NaturalLogarithm,     StoreMemory<memB>,        RecallMemory<memB>},     // SignKey
    {"VP",  "ВП",  "",    nullptr,       ExponentEntry,            kParallelAfterCut,    kStoreCAfterCut,          kRecallCAfterCut},       // ExponentKey
    {"Cx",  "Cx",  "",    nullptr,       ClearEntry,               CancelF,              StoreMemory<memD>,        RecallMemory<memD>},     // ClearKey
    {"F",   "F",   "",    nullptr,       SetPrefix<pfF>,           SetPrefix<pfF>,       SetPrefix<pfF>,           SetPrefix<pfF>},         // FKey
    {"IP",  "ИП",  "",    nullptr,       SetPrefix<pfRecall>,      SetPrefix<pfRecall>,  SetPrefix<pfRecall>,      SetPrefix<pfRecall>},    // RecallKey
    {"P",   "П",   "",    nullptr,       SetPrefix<pfStore>,       SetPrefix<pfStore>,   SetPrefix<pfStore>,       SetPrefix<pfStore>},     // StoreKey
    {"+",   "+",   "",    nullptr,       Add,                      PushPi,               Add,                      Add},                    // AddKey
    {"-",   "—",   "",    nullptr,       Subtract,                 SquareRoot,           Subtract,                 Subtract},               // SubtractKey
    {"*",   "×",   "",    nullptr,       Multiply,                 Square,               Multiply,                 Multiply},               // MultiplyKey
    {"/",   "÷",   "",    AcceptDivisor, Quotient,                 Reciprocal,           Quotient,                 Quotient},               // DivideKey
    {"XY",  "XY",  "",    nullptr,       Swap,                     Power,                Swap,                     Swap},                   // SwapKey
    {"UP",  "↑",   "",    nullptr,       Lift,                     RotateStack,          Lift,                     RecallMemory<memA>},     // LiftKey
    {"Om",  "Ом",  "",    nullptr,       StoreParameter<bitR>,     SolveFor<bitR>,       StoreParameter<bitR>,     RecallParameter<bitR>},  // ResistanceKey
    {"Gn",  "Гн",  "",    nullptr,       StoreParameter<bitL>,     SolveFor<bitL>,       StoreParameter<bitL>,     RecallParameter<bitL>},  // InductanceKey
    {"Fd",  "Ф",   "",    nullptr,       StoreParameter<bitC>,     SolveFor<bitC>,       StoreParameter<bitC>,     RecallParameter<bitC>},  // CapacitanceKey
    {"Hz",  "Гц",  "",    nullptr,       StoreParameter<bitF>,     SolveFor<bitF>,       StoreParameter<bitF>,     RecallParameter<bitF>},  // FrequencyKey
    {"W",   "→ ω", "→ω",  nullptr,       ToAngularFrequency,       ToFrequency,          ToAngularFrequency,       ToAngularFrequency},     // OmegaKey
};
// clang-format on

// The window hands a face's data() on as a C string.
consteval bool FacesEndInNul() {
    for (const KeyInfo& key : kKeys)
        if (key.face.data()[key.face.size()] != '\0') return false;
    return true;
}
static_assert(FacesEndInNul());

// Keys() promises the digits first, in order.
consteval bool DigitsFirstInOrder() {
    for (int d = 0; d < 10; ++d) {
        const char digit[] = {static_cast<char>('0' + d), '\0'};
        if (kKeys[d].token != digit) return false;
    }
    return true;
}
static_assert(DigitsFirstInOrder());

}  // namespace

std::span<const KeyInfo> Keys() { return kKeys; }

const KeyInfo* FindKey(std::string_view tokenOrFace) {
    for (const KeyInfo& key : kKeys) {
        const std::string_view spelled = key.alias.empty() ? key.face : key.alias;
        if (key.token == tokenOrFace || spelled == tokenOrFace) return &key;
    }
    return nullptr;
}

}  // namespace zv71
