#include "arguments.h"

#include <algorithm>
#include <cstdint>

#include "code_point.h"
#include "percent.h"
#include "usage.h"
#include "zv71/utf8.h"

namespace zv71::driver {

namespace {

// One visible character that no number text holds but as its separator: "1"
// or "e" would run into the digits or the exponent, a blank would end the
// token, and a hidden one (U+202E) would reorder or vanish from every number
// written with it.
bool IsSeparator(std::string_view text) {
    std::uint32_t cp = 0;
    const std::size_t length = ReadCodePoint(text, cp);
    if (length == 0 || length != text.size()) return false;
    return IsVisibleSymbol(cp) && cp != '+' && cp != '-' && cp != 'E' && cp != 'e';
}

}  // namespace

bool ReadArguments(int argc, char** argv, Arguments& out, std::string& problem) {
    if (std::any_of(argv + 1, argv + argc, [](const char* arg) { return std::string_view(arg) == kHelpOption; })) {
        out.help = true;
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == kTraceOption) {
            out.trace = true;
        } else if (arg.starts_with(kSepOption)) {
            const std::string_view separator = arg.substr(kSepOption.size());
            if (!IsSeparator(separator)) {
                problem = "zv71-keys: bad separator in '" + Shown(arg, 24) +
                          "' (one visible character, not a digit, sign, E, e or blank)";
                return false;
            }
            out.separator = std::string(separator);
        } else if (arg.starts_with("--")) {
            problem = "zv71-keys: unknown option '" + Shown(arg) + "'";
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
