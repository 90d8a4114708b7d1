#pragma once
// Runs a program with arguments and standard input, and collects what it
// writes and how it ends.

#include <cstddef>
#include <string>
#include <vector>

namespace zv71::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally
    int signal = 0;     // the signal that ended it, 0 when it exited
    long peakKiB = 0;   // its peak resident memory
    std::string out;
    std::string err;
};

enum class Input {
    Pipe,  // standard input is a pipe fed with the text (not seekable)
    File,  // standard input is a regular file holding the text (seekable)
};

enum class Output {
    Pipe,        // standard output is collected
    ClosedPipe,  // a pipe whose reader has gone away before the start
    Full,        // /dev/full: every write fails with ENOSPC
    Closed,      // no standard output at all: descriptor 1 is closed
    File,        // a regular file, read back into out when the program ends
};

struct RunOptions {
    Input input = Input::Pipe;
    Output output = Output::Pipe;
    std::vector<std::string> environment{};  // extra "NAME=value" entries
    std::size_t addressSpace = 0;            // RLIMIT_AS in bytes, 0 for none
    std::size_t fileSize = 0;                // RLIMIT_FSIZE in bytes, 0 for none
};

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      const RunOptions& options);

inline ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                             const std::string& input = {}, Input kind = Input::Pipe) {
    return RunProgram(path, args, input, RunOptions{.input = kind});
}

}  // namespace zv71::test
