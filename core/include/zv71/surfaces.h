#pragma once
// The three surfaces through which the core shows its results. The user of the
// core (the window, the driver, a test) implements them; the core never learns
// what is behind them. Texts are UTF-8.

#include <string>
#include <string_view>

namespace zv71 {

enum class DisplayLine { LineT, LineZ, LineY, LineX };

class DisplayLines {
public:
    virtual ~DisplayLines() = default;
    // Replaces the whole text of a line; the line shows it at once. Called by
    // the core for every line on each refresh, and for the X line while a
    // number is typed or an error word is shown.
    virtual void SetLineText(DisplayLine line, std::string_view text) = 0;
    // The text the line holds now, exactly as last set. The core reads back
    // only the X line: while a number is typed it is the only record of how.
    virtual std::string LineText(DisplayLine line) const = 0;
    // Puts text at the end of a line, as SetLineText of the line's text and
    // text would. Each digit typed comes this way, so that a surface that
    // keeps its text growable makes a long number cost each digit only its
    // own text; the default rewrites the whole line.
    virtual void AppendLineText(DisplayLine line, std::string_view text) {
        SetLineText(line, LineText(line).append(text));
    }
};

class ParamMarkers {
public:
    virtual ~ParamMarkers() = default;
    // Sets the marker above a circuit key; bit is 8 (R), 4 (L), 2 (C) or 1 (f).
    // A marker the core does not set keeps its text: it is never read back.
    virtual void SetMarkerText(int bit, std::string_view text) = 0;
};

class AngleSwitchPosition {
public:
    virtual ~AngleSwitchPosition() = default;
    // The angle switch position now: 0 is radians, anything else degrees. Read
    // at every digit key press, never otherwise.
    virtual int Position() const = 0;
};

}  // namespace zv71
