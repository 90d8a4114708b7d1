/*
 * Turns token strings into key presses on a machine the fixture owns, and records what those
 * presses throw. Keys and ExpectFault both go through Run, which wraps Press in the handlers.
 * Machine state carries over from one call to the next until Restart replaces the machine.
 */
#include "keys_test.h"

#include <exception>

#include "tokens.h"
#include "zv71/keys.h"

namespace zv71::test {

// The old machine is destroyed here, so a reference obtained earlier from core() must not be used
// afterwards.
void KeysTest::Restart() { core_ = std::make_unique<MemoryMachine>(","); }

void KeysTest::Press(std::string_view keys) {
    auto press = [this](std::string_view token) {
        const KeyInfo* key = FindKey(token);
        if (key == nullptr) {
            // ADD_FAILURE does not end the test, so false makes Press drop the remaining tokens;
            // Run still reports no throw.
            ADD_FAILURE() << "unknown key token " << token;
            return false;
        }
        key->press(core_->machine);
        return true;
    };
    for (const std::string_view token : SplitTokens(keys)) {
        if (token == "deg") {
            core_->angle.position = 1;
        } else if (token == "rad") {
            core_->angle.position = 0;
        } else if (IsWholeNumber(token)) {
            // "12,5" becomes four presses, each character looked up as its own token.
            for (std::size_t i = 0; i < token.size(); ++i)
                if (!press(token.substr(i, 1))) return;
        } else if (!press(token)) {
            return;
        }
    }
}

Outcome KeysTest::Run(std::string_view keys) {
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
        // kind keeps its default, Overflow, so it means something only when processorFault is set.
        out.threw = true;
        out.what = e.what();
    }
    return out;
}

void KeysTest::Keys(std::string_view keys) {
    const Outcome out = Run(keys);
    EXPECT_FALSE(out.threw) << "keys \"" << keys << "\" threw: " << out.what;
}

void KeysTest::ExpectFault(std::string_view key, std::string_view message) {
    const Outcome out = Run(key);
    EXPECT_TRUE(out.processorFault) << "no processor fault on " << key << "; threw: " << out.threw << " " << out.what;
    EXPECT_EQ(out.what, message);
}

void KeysTest::MarkLines() {
    for (auto line : {DisplayLine::LineT, DisplayLine::LineZ, DisplayLine::LineY, DisplayLine::LineX})
        core_->display.SetLineText(line, "#");
}

void KeysTest::ExpectUpperLinesShowStack() {
    EXPECT_EQ(Line(DisplayLine::LineT), Text(s().T));
    EXPECT_EQ(Line(DisplayLine::LineZ), Text(s().Z));
    EXPECT_EQ(LineY(), Text(s().Y));
}

}  // namespace zv71::test
