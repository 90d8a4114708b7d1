#pragma once
// The command line: options anywhere among the key tokens.
//
//   zv71-keys [--sep=S] [--trace] [TOKEN ...]

#include <string>
#include <string_view>
#include <vector>

#include "command.h"

namespace zv71::driver {

struct Arguments {
    std::string separator = ".";  // the C locale's; --sep=S sets it
    bool trace = false;           // one state line per token
    std::vector<std::string_view> tokens;  // as written, for the trace lines
    std::vector<Command> commands;         // read from tokens, one each
};

// Reads argv[1..argc). On an unknown option or token, returns false and puts
// into problem one line naming the first one met.
bool ReadArguments(int argc, char** argv, Arguments& out, std::string& problem);

}  // namespace zv71::driver
