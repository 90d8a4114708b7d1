#pragma once
// The command line: options anywhere among the key tokens.
//
//   zv71-keys [--sep=C] [--trace] [TOKEN ...]
//   zv71-keys --help

#include <string>
#include <string_view>
#include <vector>

#include "command.h"

namespace zv71::driver {

struct Arguments {
    std::string separator = ".";           // the C locale's; --sep=C sets it
    bool trace = false;                    // one state line per token
    bool help = false;                     // --help anywhere: the usage, nothing else
    std::vector<std::string_view> tokens;  // as written, for the trace lines
    std::vector<Command> commands;         // read from tokens, one each
};

// Reads argv[1..argc). On an unknown option or token, or a separator that
// could be taken for part of a number, returns false and puts into problem one
// line naming the first one met.
bool ReadArguments(int argc, char** argv, Arguments& out, std::string& problem);

}  // namespace zv71::driver
