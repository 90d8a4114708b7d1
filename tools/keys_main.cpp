// zv71-keys: runs key tokens through the calculator core without a window and
// prints the state as JSON. Exit status 0, 2 on an unknown token or option
// (nothing on standard output then), 1 when standard input or output fails.

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "arguments.h"
#include "command.h"
#include "session.h"
#include "state_json.h"
#include "token_stream.h"

namespace zv71::driver {
namespace {

constexpr int kBadInput = 2;
constexpr int kIoFailure = 1;

int Refuse(const std::string& problem) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return kBadInput;
}

int IoFailure(const char* what) {
    std::fprintf(stderr, "zv71-keys: %s\n", what);
    return kIoFailure;
}

void Emit(const std::string& line) { std::fwrite(line.data(), 1, line.size(), stdout); }

int Finish() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return IoFailure("cannot write standard output");
    return 0;
}

int RunArguments(Session& s, const Arguments& args) {
    StateWriter writer;
    std::optional<std::string> lastError;
    for (std::size_t i = 0; i < args.commands.size(); ++i) {
        std::optional<std::string> error = Run(s, args.commands[i]);
        if (args.trace) {
            Emit(writer.Line(s, error, &args.tokens[i]));
        } else if (error) {
            lastError = std::move(error);
        }
    }
    if (!args.trace) Emit(writer.Line(s, lastError, nullptr));
    return Finish();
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
    if (tokens.Failed()) return IoFailure("cannot read standard input");
    Emit(StateWriter().Line(s, lastError, nullptr));
    return Finish();
}

// Two passes: every token is checked before the first line goes out, so that
// a bad token leaves standard output empty without holding the output (or the
// tokens) in memory. The second pass rereads standard input when it can seek,
// else a copy of it spooled to a temporary file during the first.
int RunStdinTraced(Session& s) {
    errno = 0;
    const off_t start = ftello(stdin);
    if (start < 0 && errno != ESPIPE) return IoFailure("cannot read standard input");
    std::FILE* spool = nullptr;
    if (start < 0) {
        spool = std::tmpfile();
        if (spool == nullptr) return IoFailure("cannot create a temporary file for --trace");
    }
    std::string token, problem;
    Command command;
    {
        TokenStream check(stdin, spool);
        while (check.Next(token)) {
            if (!ReadCommand(token, command, problem)) return Refuse(problem);
        }
        if (check.Failed()) return IoFailure(spool ? "cannot read standard input or spool it" : "cannot read standard input");
    }
    std::FILE* replay = stdin;
    if (spool != nullptr) {
        if (std::fflush(spool) != 0 || std::fseek(spool, 0, SEEK_SET) != 0) return IoFailure("cannot reread the spooled input");
        replay = spool;
    } else if (fseeko(stdin, start, SEEK_SET) != 0) {
        return IoFailure("cannot reread standard input");
    }
    TokenStream tokens(replay);
    StateWriter writer;
    while (tokens.Next(token)) {
        // Only a file changed between the passes can fail here.
        if (!ReadCommand(token, command, problem)) return Refuse(problem);
        const std::optional<std::string> error = Run(s, command);
        const std::string_view shown = token;
        Emit(writer.Line(s, error, &shown));
    }
    if (tokens.Failed()) return IoFailure("cannot reread standard input");
    return Finish();
}

int Main(int argc, char** argv) {
    Arguments args;
    std::string problem;
    if (!ReadArguments(argc, argv, args, problem)) return Refuse(problem);
    Session session(args.separator);
    if (!args.commands.empty()) return RunArguments(session, args);
    return args.trace ? RunStdinTraced(session) : RunStdin(session);
}

}  // namespace
}  // namespace zv71::driver

int main(int argc, char** argv) { return zv71::driver::Main(argc, argv); }
