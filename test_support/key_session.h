#pragma once
// A random session at the calculator: keys with their prefixes, the angle
// switch, copy, paste of valid and broken texts, and the register listing, all
// chosen by a source of small numbers (a seeded generator in the property
// test, the fuzzer's bytes in the fuzz target). Every step is checked against
// key_invariants.h; the first broken rule ends the session.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "key_invariants.h"
#include "split_mix.h"
#include "tokens.h"
#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/keys.h"
#include "zv71/listing.h"

namespace zv71::test {

// Picks from a seeded generator.
class SeededSource {
public:
    explicit SeededSource(std::uint64_t seed) : rng_(seed) {}
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    bool Done() const { return false; }

private:
    SplitMix64 rng_;
};

// Replays the given picks, a byte each: the fuzzer's input, or a sequence kept
// as a regression.
class ReplaySource {
public:
    explicit ReplaySource(std::string_view picks) : picks_(picks) {}
    int Pick(int n) { return i_ < picks_.size() ? static_cast<unsigned char>(picks_[i_++]) % n : 0; }
    bool Done() const { return i_ >= picks_.size(); }

private:
    std::string_view picks_;
    std::size_t i_ = 0;
};

// Keys by weight: digits, the exponent and the prefixes often, so that long
// numbers, large exponents and faults come up in short sessions.
inline constexpr std::string_view kKeyWeights[][2] = {
    {"0", "3"},  {"1", "4"},  {"2", "3"},  {"3", "3"},  {"4", "2"},   {"5", "3"},  {"6", "2"},
    {"7", "2"},  {"8", "2"},  {"9", "4"},  {",", "4"},  {"/-/", "3"}, {"VP", "5"}, {"Cx", "2"},
    {"F", "7"},  {"IP", "3"}, {"P", "3"},  {"+", "3"},  {"-", "3"},   {"*", "4"},  {"/", "3"},
    {"XY", "2"}, {"UP", "4"}, {"Om", "2"}, {"Gn", "2"}, {"Fd", "2"},  {"Hz", "2"}, {"W", "2"},
};

// The picks that make a session press these keys one after another, or
// nothing when a token is not among kKeyWeights.
inline std::optional<std::string> PicksForKeys(std::string_view keys) {
    std::string picks;
    for (const std::string_view token : SplitTokens(keys)) {
        int offset = 0;
        const auto row = std::find_if(std::begin(kKeyWeights), std::end(kKeyWeights), [&](const auto& r) {
            if (r[0] == token) return true;
            offset += r[1][0] - '0';
            return false;
        });
        if (row == std::end(kKeyWeights)) return std::nullopt;
        picks += '\0';  // a key press, the first action of Step
        picks += static_cast<char>(offset);
    }
    return picks;
}

struct PasteCase {
    std::string text;
    std::optional<bool> accepted;  // what the conversion must say, when it is sure
};

template <typename Source>
class KeySession {
public:
    // source.Pick(n) gives a number in [0, n); source.Done() ends the session.
    KeySession(Source& source, std::string separator) : source_(source), core_(std::move(separator)) {}

    // Runs up to maxSteps steps; returns the first broken rule with the steps
    // that led to it, or an empty string.
    std::string Run(int maxSteps) {
        for (int i = 0; i < maxSteps && !source_.Done(); ++i) {
            std::string broken = Step();
            if (!broken.empty()) return broken + "\n  after: " + log_;
        }
        return {};
    }

    const MemoryMachine& core() const { return core_; }

    // The session so far as the headless driver's tokens: the same keys,
    // switch moves, copies, pastes and listings, for running it elsewhere.
    const std::string& DriverTokens() const { return driverTokens_; }

private:
    std::string Step() {
        const int action = source_.Pick(40);
        if (action < 34) return PressKey();
        if (action < 35) return SwitchAngle();
        if (action < 36) return Copy();
        if (action < 39) return Paste();
        return Listing();
    }

    const KeyInfo& ChooseKey() {
        int total = 0;
        for (const auto& row : kKeyWeights) total += row[1][0] - '0';
        int pick = source_.Pick(total);
        for (const auto& row : kKeyWeights) {
            pick -= row[1][0] - '0';
            if (pick < 0) return *FindKey(row[0]);
        }
        return *FindKey("0");
    }

    std::string PressKey() {
        const KeyInfo& key = ChooseKey();
        Log(key.token);
        Emit(key.token);
        const Snapshot before = Take(core_);
        const bool idleComma =
            key.token == "," && before.state.PrefixMode == pfNone && before.state.EntryState != esInteger;
        try {
            key.press(core_.machine);
        } catch (const ProcessorFault& fault) {
            Log(std::string("{") + fault.what() + "}");
            std::string broken = CheckFaulted(before, core_);
            return broken.empty() ? CheckState(core_) : broken;
        }
        if (idleComma) {
            if (!StateDifference(before.state, core_.machine.state).empty() || before.lines != core_.display.lines)
                return "a comma outside integer entry changed something";
            return CheckState(core_);
        }
        std::string broken = CheckState(core_);
        return broken.empty() ? CheckRefreshed(core_) : broken;
    }

    std::string SwitchAngle() {
        core_.angle.position = core_.angle.position == 0 ? 1 : 0;
        Log(core_.angle.position ? "deg" : "rad");
        Emit(core_.angle.position ? "deg" : "rad");
        return {};
    }

    std::string Copy() {
        Log("copy");
        Emit("copy");
        const Snapshot before = Take(core_);
        const std::string text = CopyText(core_.machine);
        if (text != NumberText(core_.machine.state.X, core_.machine.separator)) return "copy is not NumberText of X";
        return Unchanged(before, "copy");
    }

    std::string Listing() {
        Log("listing");
        Emit("regs");
        const Snapshot before = Take(core_);
        const std::string text = RegisterListing(core_.machine.state, core_.machine.separator);
        int lines = 1;
        for (char c : text) lines += c == '\n';
        if (lines != 19 || text.back() == '\n') return "the listing is not nineteen lines";
        return Unchanged(before, "the listing");
    }

    std::string Paste() {
        const PasteCase pasteCase = ChoosePasteText();
        std::optional<std::string> clipboard;
        if (source_.Pick(8) != 0) clipboard = pasteCase.text;
        Log(clipboard ? "paste'" + *clipboard + "'" : "paste-nothing");
        const Snapshot before = Take(core_);
        const PasteCheck check = PreparePaste(core_.machine, clipboard);
        if (check == PasteCheck::NotNumber) {
            if (!clipboard) return "no clipboard text, yet a conversion error";
            EmitPaste(*clipboard);
            if (pasteCase.accepted == true) return "a valid text was refused";
            if (ConvertErrorBoxText(*clipboard) != "'" + *clipboard + "' is not a valid floating point value.")
                return "wrong conversion message: " + ConvertErrorBoxText(*clipboard);
            return Unchanged(before, "a refused paste");
        }
        if (!clipboard) {
            Emit("nopaste");
            return check == PasteCheck::Number ? "paste enabled without text" : Unchanged(before, "an empty clipboard");
        }
        if (check != PasteCheck::Number) return "a converted text left paste disabled";
        if (pasteCase.accepted == false) return "a broken text was accepted";
        const auto expected = ParseNumberText(*clipboard, core_.machine.separator);
        if (!expected || !Same(*expected, core_.machine.state.PasteValue)) return "PasteValue is not the text's value";
        CalcState withPaste = before.state;
        withPaste.PasteValue = core_.machine.state.PasteValue;
        if (!StateDifference(withPaste, core_.machine.state).empty() || before.lines != core_.display.lines)
            return "preparing the paste changed more than PasteValue";
        if (source_.Pick(4) == 0) return {};  // the menu closed without a choice
        Log("paste-x");
        EmitPaste(*clipboard);
        const CalcState prepared = core_.machine.state;
        PasteX(core_.machine);
        const CalcState& s = core_.machine.state;
        if (!Same(s.X, prepared.PasteValue) || !Same(s.Y, prepared.X) || !Same(s.Z, prepared.Y) ||
            !Same(s.T, prepared.Z))
            return "the paste did not lift the stack and put PasteValue into X";
        if (s.EntryState != esDone || s.PrefixMode != pfNone) return "the paste did not finish the entry";
        std::string broken = CheckState(core_);
        return broken.empty() ? CheckRefreshed(core_) : broken;
    }

    std::string Unchanged(const Snapshot& before, std::string_view what) {
        const std::string field = StateDifference(before.state, core_.machine.state);
        if (!field.empty()) return std::string(what) + " changed " + field;
        if (before.lines != core_.display.lines) return std::string(what) + " changed a display line";
        return {};
    }

    std::string Digits(int count) {
        std::string digits;
        for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + source_.Pick(10));
        return digits;
    }

    // A text of the paste grammar, then perhaps one change that breaks it.
    PasteCase ChoosePasteText() {
        const std::string& sep = core_.machine.separator;
        if (source_.Pick(6) == 0) {
            // What "Копировать" would have put there: a number's own text.
            const CalcState& s = core_.machine.state;
            const double values[] = {s.X, s.Y, s.LastX, s.Mem[static_cast<std::size_t>(source_.Pick(14))]};
            const double value = values[source_.Pick(4)];
            // The largest doubles round, at 15 digits, to a text beyond the range.
            const bool inRange = std::fabs(value) < 1.797693134862315e308;
            return {NumberText(value, sep), inRange ? std::optional<bool>(true) : std::nullopt};
        }
        PasteCase c;
        c.text.append(static_cast<std::size_t>(source_.Pick(3)), ' ');
        const int sign = source_.Pick(4);
        if (sign == 1) c.text += '-';
        if (sign == 2) c.text += '+';
        const int intDigits = source_.Pick(13);
        c.text += Digits(intDigits);
        const int fracDigits = intDigits == 0 || source_.Pick(2) ? 1 + source_.Pick(8) : 0;
        if (fracDigits || source_.Pick(4) == 0) c.text += sep + Digits(fracDigits);
        bool sure = true;
        if (source_.Pick(3) == 0) {
            c.text += source_.Pick(2) ? 'E' : 'e';
            const int expSign = source_.Pick(3);
            if (expSign == 1) c.text += '-';
            if (expSign == 2) c.text += '+';
            const std::string digits = Digits(1 + source_.Pick(3));
            c.text += digits;
            sure = std::stoi(digits) <= 290;  // beyond, the value may leave the double range
        }
        c.text.append(static_cast<std::size_t>(source_.Pick(3)), ' ');
        if (sure) c.accepted = true;

        switch (source_.Pick(12)) {
        case 0: c.text.insert(static_cast<std::size_t>(source_.Pick(static_cast<int>(c.text.size()) + 1)), "\t"); break;
        case 1: c.text.insert(static_cast<std::size_t>(source_.Pick(static_cast<int>(c.text.size()) + 1)), "\n"); break;
        case 2: c.text.insert(static_cast<std::size_t>(source_.Pick(static_cast<int>(c.text.size()) + 1)), "x"); break;
        case 3: c.text = sign ? "-" : ""; break;
        case 4: c.text += sep + "5" + sep + "5"; break;                           // a second separator
        case 5: c.text = "1" + std::string(sep == "," ? "." : ",") + "5"; break;  // the other separator
        case 6: c.text = "12E"; break;                                            // an exponent without digits
        case 7: c.text = "1 000"; break;                                          // a thousands separator
        default: return c;
        }
        c.accepted = false;
        return c;
    }

    void Log(std::string_view step) {
        if (log_.size() > 1200) log_.erase(0, log_.size() - 800);  // the last steps are the telling ones
        log_ += ' ';
        log_ += step;
    }

    void Emit(std::string_view token) {
        if (!driverTokens_.empty()) driverTokens_ += ' ';
        driverTokens_ += token;
    }

    // paste= with every byte but letters and digits as %XX.
    void EmitPaste(std::string_view text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string token = "paste=";
        for (const char c : text) {
            const auto b = static_cast<unsigned char>(c);
            if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
                token += c;
            } else {
                token += '%';
                token += kHex[b >> 4];
                token += kHex[b & 15];
            }
        }
        Emit(token);
    }

    Source& source_;
    MemoryMachine core_;
    std::string log_;
    std::string driverTokens_;
};

}  // namespace zv71::test
