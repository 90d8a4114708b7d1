#pragma once
// The machine state: one plain record, owned by whoever runs the core.

#include <array>
#include <cstdint>

namespace zv71 {

enum PrefixMode : std::int32_t {
    pfNone = 0,
    pfF = 2,       // the next key does its second function
    pfRecall = 3,  // the next register key recalls ("ИП")
    pfStore = 4,   // the next register key stores ("П")
};

enum EntryState : std::int32_t {
    esDone = 0,      // X holds a result; a digit lifts the stack and starts a number
    esReplace = 1,   // after "Cx" or the lift key; a digit replaces X
    esInteger = 2,   // integer digits are being typed
    esFraction = 3,  // fraction digits are being typed
    esExponent = 4,  // exponent digits are being typed
    esError = 5,     // a math error was flagged during this operation
};

// Parameter bits of the circuit registers; also the argument of SetMarkerText.
enum ParamBit : std::uint8_t {
    bitF = 1,
    bitC = 2,
    bitL = 4,
    bitR = 8,
};

// Index of the memory registers a-d after the ten numbered ones.
enum MemIndex : int { memA = 10, memB = 11, memC = 12, memD = 13 };

inline constexpr double kPiValue = 3.141592653589793;

struct CalcState {
    zv71::PrefixMode PrefixMode = pfNone;
    zv71::EntryState EntryState = esDone;
    std::int32_t DigitTag = 0;
    bool ExponentNegative = false;
    double X = 0, Y = 0, Z = 0, T = 0;
    double LastX = 0;
    std::uint8_t ParamPair = 0, OlderParam = 0, NewestParam = 0;
    double FractionWeight = 1.0;
    double ExponentValue = 0;
    double PiValue = kPiValue;
    std::int32_t ExponentCut = 0;
    std::array<double, 14> Mem{};  // 0-9, then a, b, c, d (see MemIndex)
    double PasteValue = 0;
    double ParamR = 0, ParamL = 0, ParamC = 0, ParamF = 0;
    double AngleFactor = 0;
    // Not a register: a result too large for a double was not stored, and its
    // overflow fault is still to be raised at the operation's next
    // floating-point step, as the processor would.
    bool OverflowPending = false;
};

}  // namespace zv71
