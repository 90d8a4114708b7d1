#pragma once
// Shared by the key tests: a fixture that can start the core afresh for each
// row of a table, exact comparison of doubles, and a way to press keys that
// records a processor fault instead of letting it end the test.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/faults.h"
#include "core/number_text.h"
#include "tests/core_fixture.h"

namespace zv71::test {

inline std::string ShowDouble(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return text;
}

// Equal bit for bit: tells -0 from 0 and the last bit of a rounding.
inline ::testing::AssertionResult SameDouble(const char* actualExpr, const char* expectedExpr,
                                             double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << ShowDouble(actual) << ", expected "
                                         << expectedExpr << " = " << ShowDouble(expected);
}

#define EXPECT_SAME_DOUBLE(actual, expected) \
    EXPECT_PRED_FORMAT2(::zv71::test::SameDouble, actual, expected)

// What pressing a run of keys ended with.
struct Outcome {
    bool threw = false;
    bool processorFault = false;  // the exception was a zv71::ProcessorFault
    FaultKind kind = FaultKind::Overflow;
    std::string what;
    std::string box;  // the text of the error box
};

// The whole visible and stored outcome of a key, to compare with a later one.
struct Snapshot {
    CalcState state;
    std::array<std::string, 4> lines;  // T, Z, Y, X
    MemoryMarkers markers;
};

class KeysTest : public CoreTest {
protected:
    // "," as on a Russian desktop, so a typed "12.5" differs from a finished "12,5".
    KeysTest() { core.machine.separator = ","; }

    // A freshly started calculator, as at program start (degrees).
    void Reset() {
        core.machine.state = CalcState{};
        core.machine.overflowPending = false;
        core.display = MemoryDisplay{};
        core.markers = MemoryMarkers{};
        core.angle.position = 1;
        core.machine.separator = ",";
        StartUp(core.machine);
    }

    // Presses the keys; a fault ends the run and is reported, not thrown.
    Outcome Run(std::string_view keys) {
        Outcome out;
        try {
            Press(keys);
        } catch (const ProcessorFault& fault) {
            out.threw = true;
            out.processorFault = true;
            out.kind = fault.kind();
            out.what = fault.what();
            out.box = ErrorBoxText(fault);
        } catch (const std::exception& e) {
            out.threw = true;
            out.what = e.what();
        }
        return out;
    }

    // Presses keys that must not fail.
    void Keys(std::string_view keys) {
        const Outcome out = Run(keys);
        EXPECT_FALSE(out.threw) << "keys \"" << keys << "\" threw: " << out.what;
    }

    Snapshot Take() const { return {core.machine.state, core.display.lines, core.markers}; }

    std::string Text(double v) const { return NumberText(v, ","); }

    // The T, Z and Y lines show the stack: a refresh ran after the last change.
    void ExpectUpperLinesShowStack() {
        EXPECT_EQ(Line(DisplayLine::LineT), Text(s().T));
        EXPECT_EQ(Line(DisplayLine::LineZ), Text(s().Z));
        EXPECT_EQ(LineY(), Text(s().Y));
    }
};

}  // namespace zv71::test
