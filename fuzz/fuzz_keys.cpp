// Key streams from the fuzzer's bytes: every step checked as in the property
// test, a broken rule reported and the run stopped.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/key_session.h"

namespace {

class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int Pick(int n) { return i_ < size_ ? data_[i_++] % n : 0; }
    bool Done() const { return i_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t i_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource source(data, size);
    const char* separator = source.Pick(2) ? "," : ".";
    zv71::test::KeySession session(source, separator);
    const std::string broken = session.Run(4096);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
