// Key streams from the fuzzer's bytes: every step checked as in the property
// test, a broken rule reported and the run stopped.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "key_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zv71::test::ReplaySource source(std::string_view(reinterpret_cast<const char*>(data), size));
    const char* separator = source.Pick(2) ? "," : ".";
    zv71::test::KeySession session(source, separator);
    const std::string broken = session.Run(4096);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
