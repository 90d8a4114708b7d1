#pragma once
// Surfaces that only remember what the core wrote: for the driver, the tests
// and the benchmarks, which run the core without a window.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "zv71/machine.h"
#include "zv71/surfaces.h"

namespace zv71 {

class MemoryDisplay : public DisplayLines {
public:
    void SetLineText(DisplayLine line, std::string_view text) override { lines[Index(line)] = text; }
    std::string LineText(DisplayLine line) const override { return lines[Index(line)]; }
    void AppendLineText(DisplayLine line, std::string_view text) override { lines[Index(line)] += text; }
    const std::string& Line(DisplayLine line) const { return lines[Index(line)]; }

    std::array<std::string, 4> lines;  // T, Z, Y, X

private:
    static int Index(DisplayLine line) { return static_cast<int>(line); }
};

class MemoryMarkers : public ParamMarkers {
public:
    void SetMarkerText(int bit, std::string_view text) override {
        switch (bit) {
        case 8: r = text; break;
        case 4: l = text; break;
        case 2: c = text; break;
        case 1: f = text; break;
        default: break;
        }
    }
    std::string r = " R", l = " L", c = " C", f = " f";  // the initial texts
};

class MemoryAngleSwitch : public AngleSwitchPosition {
public:
    int Position() const override { return position; }
    int position = 1;  // starts in degrees
};

// A machine with its own remembered surfaces, started up with this separator,
// so every line is written with it from the start.
struct MemoryMachine {
    explicit MemoryMachine(std::string separator = ".") {
        machine.separator = std::move(separator);
        StartUp(machine);
    }
    // The machine refers to the surfaces beside it.
    MemoryMachine(const MemoryMachine&) = delete;
    MemoryMachine& operator=(const MemoryMachine&) = delete;

    MemoryDisplay display;
    MemoryMarkers markers;
    MemoryAngleSwitch angle;
    Machine machine{display, markers, angle};
};

}  // namespace zv71
