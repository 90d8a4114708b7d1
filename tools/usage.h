#pragma once
// What zv71-keys says of itself: its options, its exit statuses and the usage
// that --help prints. The manual page, docs/man/zv71-keys.1.scd, lists the
// same options and statuses; a test holds it to these.

#include <string_view>

#include "command.h"

namespace zv71::driver {

inline constexpr std::string_view kSepOption = "--sep=";  // followed by the separator
inline constexpr std::string_view kTraceOption = "--trace";
inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kOptions[] = {kSepOption, kTraceOption, kHelpOption};

// Done, also when the reader of standard output goes away early (EPIPE, with
// SIGPIPE ignored): the run then ends quietly.
inline constexpr int kDone = 0;
// Standard input or output failed, or memory ran out.
inline constexpr int kIoFailure = 1;
// An unknown or too long token or a bad option: nothing on standard output
// then, but for a trace of a pipe already under way (kTraceLookAheadBytes).
inline constexpr int kBadInput = 2;
inline constexpr int kExitStatuses[] = {kDone, kIoFailure, kBadInput};

inline constexpr std::string_view kUsage =
    "Usage: zv71-keys [--sep=C] [--trace] [TOKEN ...]\n"
    "Runs key tokens through the calculator without its window and prints its\n"
    "state as one line of JSON. Without tokens among the arguments, reads them\n"
    "from standard input, separated by blanks.\n"
    "\n"
    "  --sep=C   the decimal separator of the number texts, \".\" by default: one\n"
    "            character (one UTF-8 code point), not a digit, \"+\", \"-\", \"E\",\n"
    "            \"e\" or a blank\n"
    "  --trace   one line per token, the token first\n"
    "  --help    this text\n"
    "\n"
    "Tokens: the keys 0-9 , /-/ VP Cx F IP P + - * / XY UP Om Gn Fd Hz W (or\n"
    "their face labels); deg, rad; copy; paste=TEXT (TEXT with %XX escapes,\n"
    "%25 for \"%\"); nopaste; regs.\n"
    "One token holds at most 1048576 bytes (1 MiB), paste= text included.\n"
    "\n"
    "Exit status: 0 done (also when the reader of standard output goes away);\n"
    "2 an unknown or too long token or a bad option, with nothing on standard\n"
    "output; 1 reading or writing failed, or memory ran out.\n";

static_assert(kMaxTokenBytes == 1048576, "the usage text states the limit");

}  // namespace zv71::driver
