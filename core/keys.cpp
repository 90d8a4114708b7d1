#include "keys.h"

#include <array>

namespace zv71 {
namespace {

template <int D>
void Digit(Machine& m) {
    DigitKey(m, D);
}

// clang-format off
constexpr KeyInfo kKeys[] = {
    {"0", "0", Digit<0>},
    {"1", "1", Digit<1>},
    {"2", "2", Digit<2>},
    {"3", "3", Digit<3>},
    {"4", "4", Digit<4>},
    {"5", "5", Digit<5>},
    {"6", "6", Digit<6>},
    {"7", "7", Digit<7>},
    {"8", "8", Digit<8>},
    {"9", "9", Digit<9>},
    {",", ",", CommaKey},
    {"/-/", "/–/", SignKey},
    {"VP", "ВП", ExponentKey},
    {"Cx", "Cx", ClearKey},
    {"F", "F", FKey},
    {"IP", "ИП", RecallKey},
    {"P", "П", StoreKey},
    {"+", "+", AddKey},
    {"-", "—", SubtractKey},
    {"*", "×", MultiplyKey},
    {"/", "÷", DivideKey},
    {"XY", "XY", SwapKey},
    {"UP", "↑", LiftKey},
    {"Om", "Ом", ResistanceKey},
    {"Gn", "Гн", InductanceKey},
    {"Fd", "Ф", CapacitanceKey},
    {"Hz", "Гц", FrequencyKey},
    {"W", "→ω", OmegaKey},
};
// clang-format on

}  // namespace

std::span<const KeyInfo> Keys() { return kKeys; }

const KeyInfo* FindKey(std::string_view tokenOrFace) {
    for (const KeyInfo& key : kKeys)
        if (key.token == tokenOrFace || key.face == tokenOrFace) return &key;
    return nullptr;
}

}  // namespace zv71
