#pragma once
// Whitespace-separated tokens read from a stream a block at a time, so that a
// stream of any length runs in bounded memory: a token grows only until it
// is one byte longer than the most allowed.

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>

#include "command.h"

namespace zv71::driver {

class TokenStream {
public:
    // Reads from in. When tee is given, every byte read is also written to it,
    // so that the same tokens can be read a second time from there.
    explicit TokenStream(std::FILE* in, std::FILE* tee = nullptr, std::size_t maxToken = kMaxTokenBytes)
        : in_(in), tee_(tee), maxToken_(maxToken) {}

    // The next token into token; false at the end of the input or on a fault.
    // A token longer than maxToken comes back cut to maxToken + 1 bytes, which
    // tells it apart; reading ends there.
    bool Next(std::string& token);

    // Whether reading, or copying to the tee, failed.
    bool Failed() const { return failed_; }
    // The errno of that failure (0 when none was given).
    int Error() const { return error_; }

    // The bytes read from in so far, a block at a time.
    std::size_t BytesRead() const { return read_; }
    // Nothing read from now on is copied to the tee.
    void StopTee() { tee_ = nullptr; }

private:
    bool Fill();

    std::FILE* in_;
    std::FILE* tee_;
    std::size_t maxToken_;
    std::array<char, std::size_t{64} * 1024> buffer_{};
    std::size_t pos_ = 0, end_ = 0;
    std::size_t read_ = 0;
    bool finished_ = false;  // the end of the input or a fault was met
    bool failed_ = false;
    int error_ = 0;
    bool overlong_ = false;  // a token was cut: nothing more is read
};

// The blanks between tokens: the C locale's white space, whatever the locale.
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace zv71::driver
