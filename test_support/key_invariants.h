#pragma once
// What must hold after every key, whatever keys came before: shared by the
// property test and the key-stream fuzzer. Each check returns the first broken
// rule as text, or an empty string.

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "doubles.h"
#include "zv71/calc_state.h"
#include "zv71/memory_surfaces.h"
#include "zv71/number_parse.h"
#include "zv71/number_text.h"

namespace zv71::test {

inline constexpr std::string_view kRefusedWord = "ЕГГОГ";
inline constexpr std::string_view kErrorWord = "Error";

// The whole visible and stored outcome of a key, to compare with a later one.
struct Snapshot {
    CalcState state;
    std::array<std::string, 4> lines;  // T, Z, Y, X
    MemoryMarkers markers;
};

inline Snapshot Take(const MemoryMachine& core) { return {core.machine.state, core.display.lines, core.markers}; }

// Converts to any field's type, so that an aggregate takes as many of it as it
// has fields.
struct AnyField {
    template <class T>
    operator T() const;  // NOLINT(google-explicit-constructor): only ever unevaluated
};

template <class Aggregate, class... Taken>
consteval std::size_t FieldCount() {
    if constexpr (requires { Aggregate{Taken{}..., AnyField{}}; }) {
        return FieldCount<Aggregate, Taken..., AnyField>();
    } else {
        return sizeof...(Taken);
    }
}

// Field by field, doubles by their bits, so that -0 and 0 differ.
inline std::string StateDifference(const CalcState& a, const CalcState& b) {
    static_assert(FieldCount<CalcState>() == 24,
                  "CalcState's fields changed: compare each new one in StateDifference, then count it here");
    if (a.PrefixMode != b.PrefixMode) return "PrefixMode";
    if (a.EntryState != b.EntryState) return "EntryState";
    if (a.DigitTag != b.DigitTag) return "DigitTag";
    if (a.ExponentNegative != b.ExponentNegative) return "ExponentNegative";
    const std::pair<const char*, double CalcState::*> doubles[] = {
        {"X", &CalcState::X},
        {"Y", &CalcState::Y},
        {"Z", &CalcState::Z},
        {"T", &CalcState::T},
        {"LastX", &CalcState::LastX},
        {"FractionWeight", &CalcState::FractionWeight},
        {"ExponentValue", &CalcState::ExponentValue},
        {"PiValue", &CalcState::PiValue},
        {"PasteValue", &CalcState::PasteValue},
        {"ParamR", &CalcState::ParamR},
        {"ParamL", &CalcState::ParamL},
        {"ParamC", &CalcState::ParamC},
        {"ParamF", &CalcState::ParamF},
        {"AngleFactor", &CalcState::AngleFactor},
    };
    for (const auto& [name, field] : doubles)
        if (!Same(a.*field, b.*field)) return name;
    for (std::size_t i = 0; i < a.Mem.size(); ++i)
        if (!Same(a.Mem[i], b.Mem[i])) return "Mem" + std::to_string(i);
    if (a.ParamPair != b.ParamPair || a.OlderParam != b.OlderParam || a.NewestParam != b.NewestParam)
        return "circuit markers";
    if (a.ExponentCut != b.ExponentCut) return "ExponentCut";
    if (a.OverflowPending != b.OverflowPending) return "OverflowPending";
    return {};
}

// The text NumberText gives for some double.
inline bool IsNumberText(std::string_view text, std::string_view separator) {
    if (text == "0") return true;
    const auto value = ParseNumberText(text, separator);
    return value && NumberText(*value, separator) == text;
}

// Digits as typed, with "." for the comma.
inline bool IsTypedMantissa(std::string_view text) {
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && digit && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// A mantissa (as typed, or the number's text once "ВП" finished it), " E",
// and the exponent's text, "-0" while a negative exponent has no digits yet.
inline bool IsTypedExponent(std::string_view text, std::string_view separator) {
    const auto cut = text.rfind(" E");
    if (cut == std::string_view::npos) return false;
    const std::string_view mantissa = text.substr(0, cut), exponent = text.substr(cut + 2);
    if (!IsTypedMantissa(mantissa) && !IsNumberText(mantissa, separator)) return false;
    if (exponent == "-0") return true;
    const auto value = ParseNumberText(exponent, separator);
    return value && std::trunc(*value) == *value && NumberText(*value, separator) == exponent;
}

// Rules on the state and the lines alone, true after any key, faults included.
inline std::string CheckState(const MemoryMachine& core) {
    const CalcState& s = core.machine.state;
    const std::string_view sep = core.machine.separator;
    if (s.OverflowPending) return "an overflow is still pending after the key";
    for (double v : {s.X, s.Y, s.Z, s.T, s.LastX, s.PasteValue, s.ParamR, s.ParamL, s.ParamC, s.ParamF})
        if (!std::isfinite(v)) return "a stack or circuit register is not finite";
    for (double v : s.Mem)
        if (!std::isfinite(v)) return "a memory register is not finite";
    switch (s.PrefixMode) {
    case pfNone:
    case pfF:
    case pfRecall:
    case pfStore: break;
    default: return "PrefixMode out of range";
    }
    switch (s.EntryState) {
    case esDone:
    case esReplace:
    case esInteger:
    case esFraction:
    case esExponent:
    case esError: break;
    default: return "EntryState out of range";
    }
    if (s.DigitTag < 0 || s.DigitTag > 9) return "DigitTag out of range";
    if (!Same(s.PiValue, kPiValue)) return "PiValue changed";
    if (s.AngleFactor != 0 && s.AngleFactor != 1.0 && s.AngleFactor != 180 / kPiValue) return "AngleFactor";

    const std::string& x = core.display.Line(DisplayLine::LineX);
    if (x == kRefusedWord || x == kErrorWord || IsNumberText(x, sep) || IsTypedMantissa(x) || IsTypedExponent(x, sep))
        return {};
    return "X line \"" + x + "\" is no number's text, typed text or error word";
}

// After a key that completed: every line the refresh writes shows its register.
inline std::string CheckRefreshed(const MemoryMachine& core) {
    const CalcState& s = core.machine.state;
    const std::string_view sep = core.machine.separator;
    if (core.display.Line(DisplayLine::LineT) != NumberText(s.T, sep)) return "T line is not NumberText of T";
    if (core.display.Line(DisplayLine::LineZ) != NumberText(s.Z, sep)) return "Z line is not NumberText of Z";
    if (core.display.Line(DisplayLine::LineY) != NumberText(s.Y, sep)) return "Y line is not NumberText of Y";
    const std::string& x = core.display.Line(DisplayLine::LineX);
    if (s.EntryState == esDone || s.EntryState == esReplace) {
        if (x != kRefusedWord && x != kErrorWord && x != NumberText(s.X, sep))
            return "X line \"" + x + "\" is neither NumberText of X nor an error word";
    } else if (s.EntryState == esInteger || s.EntryState == esFraction) {
        if (!IsTypedMantissa(x)) return "X line \"" + x + "\" is not typed digits";
    } else if (s.EntryState == esExponent) {
        if (!IsTypedExponent(x, sep)) return "X line \"" + x + "\" is not a typed exponent";
    }
    return {};
}

// After a key that ended in a processor fault: the operation stopped where the
// fault arose. The failed value is not stored, what ran before stands, no line
// is refreshed and the prefix stays pending.
inline std::string CheckFaulted(const Snapshot& before, const MemoryMachine& core) {
    const CalcState& a = before.state;
    const CalcState& s = core.machine.state;
    if (s.PrefixMode != a.PrefixMode) return "a fault changed PrefixMode";
    if (s.EntryState != a.EntryState && s.EntryState != esDone && s.EntryState != esError)
        return "a fault left an unexpected EntryState";
    for (int i = 0; i < 3; ++i)
        if (core.display.lines[static_cast<std::size_t>(i)] != before.lines[static_cast<std::size_t>(i)])
            return "a fault rewrote the T, Z or Y line";
    const std::string& x = core.display.Line(DisplayLine::LineX);
    const bool typing = a.PrefixMode == pfNone && (a.EntryState == esInteger || a.EntryState == esFraction);
    if (x != before.lines[3] && !typing && x != kErrorWord) return "a fault rewrote the X line";
    // An exponent digit or sign that overflows leaves X at the bare mantissa.
    const bool exponentTyping = a.PrefixMode == pfNone && a.EntryState == esExponent;
    const long double mantissa = std::pow(10.0L, static_cast<long double>(a.ExponentValue)) * s.X;
    const bool bareMantissa = exponentTyping && std::fabs(mantissa - a.X) <= 1e-12L * std::fabs(a.X);
    if (!Same(s.X, a.X) && !Same(s.X, a.Y) && !bareMantissa) return "a fault stored a new X";
    const bool unmoved = Same(s.Y, a.Y) && Same(s.Z, a.Z) && Same(s.T, a.T);
    const bool dropped = Same(s.Y, a.Z) && Same(s.Z, a.T) && Same(s.T, a.T);
    const bool lifted = Same(s.Y, a.X) && Same(s.Z, a.Y) && Same(s.T, a.Z);
    if (!unmoved && !dropped && !lifted) return "a fault left the stack neither moved, dropped nor lifted";
    if (!Same(s.LastX, a.LastX) && !Same(s.LastX, a.X)) return "a fault set LastX to something other than X";
    for (std::size_t i = 0; i < s.Mem.size(); ++i)
        if (!Same(s.Mem[i], a.Mem[i])) return "a fault changed a memory register";
    if (!Same(s.PasteValue, a.PasteValue)) return "a fault changed PasteValue";
    return {};
}

}  // namespace zv71::test
