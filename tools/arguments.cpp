#include "arguments.h"

namespace zv71::driver {

namespace {

constexpr std::string_view kSepOption = "--sep=";

}  // namespace

bool ReadArguments(int argc, char** argv, Arguments& out, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--trace") {
            out.trace = true;
        } else if (arg.starts_with(kSepOption) && arg.size() > kSepOption.size()) {
            out.separator = std::string(arg.substr(kSepOption.size()));
        } else if (arg.starts_with("--")) {
            problem = "zv71-keys: unknown option '" + Printable(arg) + "'";
            return false;
        } else {
            Command command;
            if (!ReadCommand(arg, command, problem)) return false;
            out.tokens.push_back(arg);
            out.commands.push_back(std::move(command));
        }
    }
    return true;
}

}  // namespace zv71::driver
