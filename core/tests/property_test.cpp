// Random sessions at the calculator, checked after every step: registers stay
// finite, the state fields keep their values, the lines show what the rules
// say, and a fault leaves the state where the operation stopped. The sessions
// are seeded, so a failure repeats.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "key_session.h"

namespace zv71::test {
namespace {

TEST(PropertyTest, RandomSessionsKeepTheInvariants) {
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededSource source(seed);
        KeySession session(source, seed % 2 ? "," : ".");
        const std::string broken = session.Run(1500);
        ASSERT_EQ(broken, "");
    }
}

// Key sequences that once broke a rule, replayed step by step.
TEST(PropertyTest, KnownSequencesKeepTheInvariants) {
    struct Row {
        int line;
        std::string_view separator;
        std::string_view keys;
    };
    const Row rows[] = {
        {__LINE__, ",", "9 9 9 VP 3 0 8 UP 9 *"},            // overflow on storing the product
        {__LINE__, ",", "1 VP 3 0 8 F * F *"},               // x² twice, F still pending after the fault
        {__LINE__, ".", "0 / F / 1 F VP"},                   // refusals, then the parallel guard
        {__LINE__, ",", "5 VP 3 0 8"},                       // product overflow during exponent entry
        {__LINE__, ",", "1 VP 3 0 9 , 5 /-/ VP 2"},          // exponent out of range, then more typing
        {__LINE__, ".", "2 Om 3 Gn F Fd F Hz 0 Om F Gn W"},  // the solver with a zero parameter
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const std::optional<std::string> picks = PicksForKeys(row.keys);
        ASSERT_TRUE(picks.has_value()) << "a key the sessions never press";
        ReplaySource source(*picks);
        KeySession session(source, std::string(row.separator));
        EXPECT_EQ(session.Run(1000), "");
        EXPECT_TRUE(source.Done());
        // The session pressed these keys and no others.
        MemoryMachine direct;
        direct.machine.separator = std::string(row.separator);
        for (const std::string_view token : SplitTokens(row.keys)) {
            try {
                FindKey(token)->press(direct.machine);
            } catch (const ProcessorFault&) {}
        }
        EXPECT_EQ(StateDifference(direct.machine.state, session.core().machine.state), "");
        EXPECT_EQ(direct.display.lines, session.core().display.lines);
    }
}

}  // namespace
}  // namespace zv71::test
