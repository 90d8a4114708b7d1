// Random sessions at the calculator, checked after every step: registers stay
// finite, the state fields keep their values, the lines show what the rules
// say, and a fault leaves the state where the operation stopped. The sessions
// are seeded, so a failure repeats.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/key_session.h"

namespace zv71::test {
namespace {

class SeededSource {
public:
    explicit SeededSource(std::uint64_t seed) : state_(seed) {}
    int Pick(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Done() const { return false; }

private:
    std::uint64_t Next() {  // splitmix64: the same stream on every platform
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

// A source that replays the given picks, for sequences kept as regressions.
class ReplaySource {
public:
    explicit ReplaySource(std::string_view picks) : picks_(picks) {}
    int Pick(int n) { return i_ < picks_.size() ? static_cast<unsigned char>(picks_[i_++]) % n : 0; }
    bool Done() const { return i_ >= picks_.size(); }

private:
    std::string_view picks_;
    std::size_t i_ = 0;
};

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
        MemoryMachine core;
        core.machine.separator = std::string(row.separator);
        std::string_view keys = row.keys;
        while (!keys.empty()) {
            const auto end = keys.find(' ');
            const KeyInfo* key = FindKey(keys.substr(0, end));
            ASSERT_NE(key, nullptr);
            keys.remove_prefix(end == std::string_view::npos ? keys.size() : end + 1);
            const Snapshot before = Take(core);
            try {
                key->press(core.machine);
                ASSERT_EQ(CheckState(core), "") << key->token;
                if (key->token != ",") {
                    ASSERT_EQ(CheckRefreshed(core), "") << key->token;
                }
            } catch (const ProcessorFault&) {
                ASSERT_EQ(CheckFaulted(before, core), "") << key->token;
                ASSERT_EQ(CheckState(core), "") << key->token;
            }
        }
    }
}

}  // namespace
}  // namespace zv71::test
