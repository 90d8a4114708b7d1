#pragma once
// One run of zv71-keys: its command line carried out on three streams.
// Exit status 0, 2 on an unknown or too long token or a bad option (nothing
// on out then), 1 when in or out fails. A reader of out that goes away early
// (EPIPE, with SIGPIPE ignored) ends the run quietly with 0.

#include <cstdio>

namespace zv71::driver {

struct Streams {
    std::FILE* in;   // the tokens, when the arguments hold none
    std::FILE* out;  // the JSON lines, or the usage
    std::FILE* err;  // one line for a refusal or a failure
    // Where --trace copies an in that cannot seek, to read it again: empty,
    // open for reading and writing, left open. nullptr: a temporary file of
    // the run's own.
    std::FILE* spool = nullptr;
};

// Runs the command line argv[1..argc) and returns the exit status. Throws
// std::bad_alloc when memory runs out.
int RunDriver(int argc, char** argv, const Streams& io);

}  // namespace zv71::driver
