#pragma once
// A started-up core with remembered surfaces, and a way to press keys by token.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/keys.h"
#include "core/memory_surfaces.h"

namespace zv71::test {

class CoreTest : public ::testing::Test {
protected:
    // Presses the keys named by space-separated tokens (see keys.h), e.g.
    // "1 2 , 5 UP 3 +". "deg" and "rad" set the angle switch.
    void Press(std::string_view tokens);

    CalcState& s() { return core.machine.state; }
    const std::string& Line(DisplayLine line) const { return core.display.Line(line); }
    const std::string& LineX() const { return Line(DisplayLine::LineX); }
    const std::string& LineY() const { return Line(DisplayLine::LineY); }

    MemoryMachine core;
};

inline void CoreTest::Press(std::string_view tokens) {
    while (!tokens.empty()) {
        const auto start = tokens.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        tokens.remove_prefix(start);
        const auto end = tokens.find(' ');
        const std::string_view token = tokens.substr(0, end);
        tokens.remove_prefix(end == std::string_view::npos ? tokens.size() : end);
        if (token == "deg") { core.angle.position = 1; continue; }
        if (token == "rad") { core.angle.position = 0; continue; }
        const KeyInfo* key = FindKey(token);
        ASSERT_NE(key, nullptr) << "unknown key token " << token;
        key->press(core.machine);
    }
}

}  // namespace zv71::test
