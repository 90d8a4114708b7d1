// Prints random sessions as the headless driver's input, one per line: the
// separator option, then the tokens. Running the same lines through the
// driver of another build or architecture shows whether it computes alike.
//   zv71_session_stream FIRST_SEED COUNT [STEPS]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "key_session.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FIRST_SEED COUNT [STEPS]\n", argv[0]);
        return 2;
    }
    const unsigned long long first = std::strtoull(argv[1], nullptr, 10);
    const unsigned long long count = std::strtoull(argv[2], nullptr, 10);
    const int steps = argc > 3 ? std::atoi(argv[3]) : 300;
    for (unsigned long long seed = first; seed < first + count; ++seed) {
        zv71::test::SeededSource source(seed);
        const std::string separator = seed % 2 ? "," : ".";
        zv71::test::KeySession session(source, separator);
        // A broken rule ends the session early; what ran so far is still a stream.
        session.Run(steps);
        std::printf("--sep=%s %s\n", separator.c_str(), session.DriverTokens().c_str());
    }
    return 0;
}
