#pragma once
// One run of zv71-keys: its command line carried out on three streams, with
// the exit statuses of usage.h.

#include <cstddef>
#include <cstdio>

namespace zv71::driver {

// How far --trace on an in that cannot seek checks ahead of its first line.
// A stream that ends within it is checked whole first, as a file is, so that
// a bad token leaves out empty; a longer one, an endless one among them, is
// traced from there on as it comes, in bounded memory and disk, and a bad
// token met later ends the trace with the lines before it already written.
inline constexpr std::size_t kTraceLookAheadBytes = std::size_t{16} << 20;

struct Streams {
    std::FILE* in;   // the tokens, when the arguments hold none
    std::FILE* out;  // the JSON lines, or the usage
    std::FILE* err;  // one line for a refusal or a failure
    // Where --trace copies an in that cannot seek, to read it again: at most
    // kTraceLookAheadBytes, the rest of a token that runs past them and a
    // block. Empty, open for reading and writing, left open. nullptr: a
    // temporary file of the run's own.
    std::FILE* spool = nullptr;
};

// Runs the command line argv[1..argc) and returns the exit status. Throws
// std::bad_alloc when memory runs out.
int RunDriver(int argc, char** argv, const Streams& io);

}  // namespace zv71::driver
