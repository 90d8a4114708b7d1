#pragma once
// Runs a program with arguments and standard input, and collects what it
// writes and how it ends.

#include <string>
#include <vector>

namespace zv71::test {

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

enum class Input {
    Pipe,  // standard input is a pipe fed with the text (not seekable)
    File,  // standard input is a regular file holding the text (seekable)
};

// Extra environment entries ("NAME=value") are added to the test's own.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::string& input = {}, Input kind = Input::Pipe,
                      const std::vector<std::string>& environment = {});

}  // namespace zv71::test
