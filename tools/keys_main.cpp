// zv71-keys: runs key tokens through the calculator core without a window and
// prints the state as JSON. Exit status 0, 2 on an unknown or too long token or
// a bad option (nothing on standard output then), 1 when standard input or
// output fails or memory runs out. A reader that goes away early (| head)
// ends the run quietly with 0.

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "arguments.h"
#include "command.h"
#include "percent.h"
#include "session.h"
#include "state_json.h"
#include "token_stream.h"

namespace zv71::driver {
namespace {

constexpr int kBadInput = 2;
constexpr int kIoFailure = 1;

constexpr const char* kUsage =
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

int Refuse(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kBadInput;
}

// error: the errno of the failure, 0 when there is none to tell.
int IoFailure(const char* what, int error) {
    if (error != 0) {
        std::fprintf(stderr, "zv71-keys: %s: %s\n", what, std::strerror(error));
    } else {
        std::fprintf(stderr, "zv71-keys: %s\n", what);
    }
    return kIoFailure;
}

// Standard output. A reader that has gone away (EPIPE; SIGPIPE is ignored)
// ends the run at once and quietly; any other failure is reported.
class Output {
public:
    bool Emit(const std::string& line) {
        if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size()) return true;
        error_ = errno;
        return false;
    }

    int Finish() {
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            if (error_ == 0) error_ = errno;
            return Failed();
        }
        return 0;
    }

    int Failed() const { return error_ == EPIPE ? 0 : IoFailure("cannot write standard output", error_); }

private:
    int error_ = 0;
};

int RunArguments(Session& s, const Arguments& args) {
    Output output;
    StateWriter writer;
    std::optional<std::string> lastError;
    for (std::size_t i = 0; i < args.commands.size(); ++i) {
        std::optional<std::string> error = Run(s, args.commands[i]);
        if (args.trace) {
            if (!output.Emit(writer.Line(s, error, &args.tokens[i]))) return output.Failed();
        } else if (error) {
            lastError = std::move(error);
        }
    }
    if (!args.trace && !output.Emit(writer.Line(s, lastError, nullptr))) return output.Failed();
    return output.Finish();
}

// One pass: nothing is printed before the end, so a bad token midway still
// leaves standard output empty.
int RunStdin(Session& s) {
    TokenStream tokens(stdin);
    std::string token, problem;
    Command command;
    std::optional<std::string> lastError;
    while (tokens.Next(token)) {
        if (!ReadCommand(token, command, problem)) return Refuse(problem);
        if (std::optional<std::string> error = Run(s, command)) lastError = std::move(error);
    }
    if (tokens.Failed()) return IoFailure("cannot read standard input", tokens.Error());
    Output output;
    if (!output.Emit(StateWriter().Line(s, lastError, nullptr))) return output.Failed();
    return output.Finish();
}

// Two passes: every token is checked before the first line goes out, so that
// a bad token leaves standard output empty without holding the output (or the
// tokens) in memory. The second pass rereads standard input when it can seek,
// else a copy of it spooled to a temporary file during the first.
int RunStdinTraced(Session& s) {
    errno = 0;
    const off_t start = ftello(stdin);
    if (start < 0 && errno != ESPIPE) return IoFailure("cannot read standard input", errno);
    std::FILE* spool = nullptr;
    if (start < 0) {
        spool = std::tmpfile();
        if (spool == nullptr) return IoFailure("cannot create a temporary file for --trace", errno);
    }
    std::string token, problem;
    Command command;
    {
        TokenStream check(stdin, spool);
        while (check.Next(token)) {
            if (!ReadCommand(token, command, problem)) return Refuse(problem);
        }
        if (check.Failed()) {
            return IoFailure(spool != nullptr ? "cannot read standard input or spool it" : "cannot read standard input",
                             check.Error());
        }
    }
    std::FILE* replay = stdin;
    if (spool != nullptr) {
        if (std::fflush(spool) != 0 || std::fseek(spool, 0, SEEK_SET) != 0) {
            return IoFailure("cannot reread the spooled input", errno);
        }
        replay = spool;
    } else if (fseeko(stdin, start, SEEK_SET) != 0) {
        return IoFailure("cannot reread standard input", errno);
    }
    TokenStream tokens(replay);
    StateWriter writer;
    Output output;
    while (tokens.Next(token)) {
        // Only a file changed between the passes can fail here.
        if (!ReadCommand(token, command, problem)) return Refuse(problem);
        const std::optional<std::string> error = Run(s, command);
        const std::string_view shown = token;
        if (!output.Emit(writer.Line(s, error, &shown))) return output.Failed();
    }
    if (tokens.Failed()) return IoFailure("cannot reread standard input", tokens.Error());
    return output.Finish();
}

// A standard descriptor that the caller left closed is taken by /dev/null,
// opened the other way round: no file opened later (the --trace spool) can
// take its number and swallow what is meant for it, and using it still fails.
bool HoldClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held < 0) return false;
        if (held != fd) {
            const bool moved = dup2(held, fd) == fd;
            close(held);
            if (!moved) return false;
        }
    }
    return true;
}

int Main(int argc, char** argv) {
    if (!HoldClosedStandardDescriptors()) return IoFailure("cannot hold a closed standard descriptor", errno);
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit then fails the write with EFBIG, which is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    Arguments args;
    std::string problem;
    if (!ReadArguments(argc, argv, args, problem)) return Refuse(problem);
    if (args.help) {
        Output output;
        if (!output.Emit(kUsage)) return output.Failed();
        return output.Finish();
    }
    Session session(args.separator);
    if (!args.commands.empty()) return RunArguments(session, args);
    return args.trace ? RunStdinTraced(session) : RunStdin(session);
}

// Whatever escapes ends the run with one line and status 1, never an abort.
int Fail(const std::exception* e) {
    std::string line = "zv71-keys: ";
    try {
        line += e != nullptr ? Shown(e->what()) : "unexpected failure";
    } catch (...) {
        line += "out of memory";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return kIoFailure;
}

}  // namespace
}  // namespace zv71::driver

int main(int argc, char** argv) {
    try {
        return zv71::driver::Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("zv71-keys: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& e) {
        return zv71::driver::Fail(&e);
    } catch (...) {
        return zv71::driver::Fail(nullptr);
    }
}
