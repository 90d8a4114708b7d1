#pragma once
// CoreTest with numbers written whole ("1,49 UP 2000 F XY"), exact double
// comparison, and a check for the processor fault a key must raise.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "core/faults.h"
#include "tests/core_fixture.h"

namespace zv71::test {

// Bit-for-bit equality, so that -0 and 0 differ and NaN would be caught.
inline ::testing::AssertionResult SameDouble(double actual, double expected) {
    if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not "
                                         << ::testing::PrintToString(expected);
}

class KeyedTest : public CoreTest {
protected:
    KeyedTest() { core.machine.separator = ","; }

    // A freshly started machine, for table rows that each begin at start-up.
    // MemoryMachine is rebuilt in place: its machine refers to its own surfaces.
    void Restart() {
        core.~MemoryMachine();
        new (&core) MemoryMachine();
        core.machine.separator = ",";
    }

    // Like Press, but a token made of several digits and commas is typed key
    // by key: "12,5" is "1 2 , 5".
    void Type(std::string_view keys) {
        std::string spelled;
        std::size_t pos = 0;
        while (pos < keys.size()) {
            const std::size_t end = std::min(keys.find(' ', pos), keys.size());
            const std::string_view token = keys.substr(pos, end - pos);
            const bool number = token.size() > 1 && token.find_first_not_of("0123456789,") == std::string_view::npos;
            for (std::size_t i = 0; i < token.size(); ++i) {
                if (number && i > 0) spelled += ' ';
                spelled += token[i];
            }
            spelled += ' ';
            pos = end + 1;
        }
        Press(spelled);
    }

    // Types keys of which the last must raise a processor fault with this
    // message; every key before it must not.
    void TypeFaulting(std::string_view before, std::string_view faultingKey, std::string_view message) {
        Type(before);
        try {
            Type(faultingKey);
        } catch (const ProcessorFault& e) {
            EXPECT_EQ(std::string_view(e.what()), message);
            return;
        }
        ADD_FAILURE() << "no processor fault on " << faultingKey << " after " << before;
    }

    // Sets every display line to a text no refresh writes, to see which
    // lines an operation rewrites.
    void MarkLines() {
        for (auto line : {DisplayLine::LineT, DisplayLine::LineZ, DisplayLine::LineY, DisplayLine::LineX})
            core.display.SetLineText(line, "#");
    }
};

}  // namespace zv71::test
