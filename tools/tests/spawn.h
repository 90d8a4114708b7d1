#pragma once
// Runs a program with arguments and standard input, and collects what it
// writes and how it ends.

#include <chrono>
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

// A run on a standard input that never ends, up to its first line of output.
struct FirstLineRun {
    std::string line;      // that line without its line feed; empty when none came
    std::size_t fed = 0;   // the bytes written to standard input by then
    bool stalled = false;  // the program neither read nor wrote for the patience given
    ProgramRun ended;      // how it ended once the pipes were closed; its standard error
};

// Writes unit to the program's standard input over and over, as "yes" does,
// until standard output holds a whole line; then closes both pipes and waits
// for the program. Gives up, killing it, once maxFed bytes have gone in
// without a line or when nothing moves for patience.
FirstLineRun FirstLineOfEndlessInput(const std::string& path, const std::vector<std::string>& args,
                                     const std::string& unit, std::size_t maxFed, std::chrono::milliseconds patience);

}  // namespace zv71::test
