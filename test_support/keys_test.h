#pragma once
// The fixture of the key tests: a started-up core with remembered surfaces,
// restarted afresh for each row of a table, keys pressed by token, processor
// faults recorded instead of ending the test, and exact comparison of doubles.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "doubles.h"
#include "expect_double.h"
#include "key_invariants.h"
#include "zv71/faults.h"
#include "zv71/memory_surfaces.h"
#include "zv71/number_text.h"

namespace zv71::test {

// What pressing a run of keys ended with.
struct Outcome {
    bool threw = false;
    bool processorFault = false;  // the exception was a zv71::ProcessorFault
    FaultKind kind = FaultKind::Overflow;
    std::string what;
    std::string box;  // the text of the error box
};

class KeysTest : public ::testing::Test {
protected:
    // "," as on a Russian desktop, so a typed "12.5" differs from a finished "12,5".
    KeysTest() { Restart(); }

    // A freshly started calculator, as at program start (degrees).
    void Restart();

    // Presses the keys named by space-separated tokens (see keys.h), e.g.
    // "1 2 , 5 UP 3 +"; a number written whole, "12,5", is typed key by key.
    // "deg" and "rad" set the angle switch. A fault is thrown on.
    void Press(std::string_view keys);

    // Presses the keys; a fault ends the run and is reported, not thrown.
    Outcome Run(std::string_view keys);

    // Presses keys that must not fail.
    void Keys(std::string_view keys);

    // Presses one key, which must raise a processor fault with this message.
    void ExpectFault(std::string_view key, std::string_view message);

    // Sets every display line to a text no refresh writes, to see which
    // lines an operation rewrites.
    void MarkLines();

    // The T, Z and Y lines show the stack: a refresh ran after the last change.
    void ExpectUpperLinesShowStack();

    MemoryMachine& core() { return *core_; }
    const MemoryMachine& core() const { return *core_; }
    CalcState& s() { return core_->machine.state; }
    const std::string& Line(DisplayLine line) const { return core_->display.Line(line); }
    const std::string& LineX() const { return Line(DisplayLine::LineX); }
    const std::string& LineY() const { return Line(DisplayLine::LineY); }
    Snapshot Take() const { return test::Take(*core_); }
    std::string Text(double v) const { return NumberText(v, ","); }

private:
    std::unique_ptr<MemoryMachine> core_;
};

}  // namespace zv71::test
