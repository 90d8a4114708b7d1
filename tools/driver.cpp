// The whole run of zv71-keys on given streams: the program's main calls it on
// the standard ones, the fuzz target on streams in memory.

#include "driver.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "arguments.h"
#include "command.h"
#include "session.h"
#include "state_json.h"
#include "token_stream.h"
#include "usage.h"

namespace zv71::driver {
namespace {

int Refuse(const Streams& io, const std::string& problem) {
    std::fprintf(io.err, "%s\n", problem.c_str());
    return kBadInput;
}

// error: the errno of the failure, 0 when there is none to tell.
int IoFailure(const Streams& io, const char* what, int error) {
    if (error != 0) {
        std::fprintf(io.err, "zv71-keys: %s: %s\n", what, std::strerror(error));
    } else {
        std::fprintf(io.err, "zv71-keys: %s\n", what);
    }
    return kIoFailure;
}

// Standard output. A reader that has gone away (EPIPE; SIGPIPE is ignored)
// ends the run at once and quietly; any other failure is reported.
class Output {
public:
    explicit Output(const Streams& io) : io_(io) {}

    bool Emit(std::string_view line) {
        if (std::fwrite(line.data(), 1, line.size(), io_.out) == line.size()) return true;
        error_ = errno;
        return false;
    }

    int Finish() {
        errno = 0;
        if (std::fflush(io_.out) != 0 || std::ferror(io_.out)) {
            if (error_ == 0) error_ = errno;
            return Failed();
        }
        return kDone;
    }

    int Failed() const { return error_ == EPIPE ? kDone : IoFailure(io_, "cannot write standard output", error_); }

private:
    const Streams& io_;
    int error_ = 0;
};

int RunArguments(const Streams& io, Session& s, const Arguments& args) {
    Output output(io);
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
int RunStdin(const Streams& io, Session& s) {
    TokenStream tokens(io.in);
    std::string token, problem;
    Command command;
    std::optional<std::string> lastError;
    while (tokens.Next(token)) {
        if (!ReadCommand(token, command, problem)) return Refuse(io, problem);
        if (std::optional<std::string> error = Run(s, command)) lastError = std::move(error);
    }
    if (tokens.Failed()) return IoFailure(io, "cannot read standard input", tokens.Error());
    Output output(io);
    if (!output.Emit(StateWriter().Line(s, lastError, nullptr))) return output.Failed();
    return output.Finish();
}

// Closed at the end of the run: the driver also runs many times in one
// process (the fuzz target), where each spool would hold a descriptor.
struct CloseFile {
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

// Two passes: the tokens are checked before the first line goes out, so that
// a bad token leaves standard output empty without holding the output (or the
// tokens) in memory. The second pass rereads standard input when it can seek,
// else a copy of it spooled during the first, to a temporary file unless the
// caller gives the spool. A pipe may never end: its spool stops past
// kTraceLookAheadBytes, the tokens checked by then are traced from there, and
// the rest of the stream as it comes.
int RunStdinTraced(const Streams& io, Session& s) {
    errno = 0;
    const off_t start = ftello(io.in);
    if (start < 0 && errno != ESPIPE) return IoFailure(io, "cannot read standard input", errno);
    std::unique_ptr<std::FILE, CloseFile> ownSpool;
    std::FILE* spool = nullptr;
    if (start < 0) {
        spool = io.spool;
        if (spool == nullptr) {
            ownSpool.reset(std::tmpfile());
            if (!ownSpool) return IoFailure(io, "cannot create a temporary file for --trace", errno);
            spool = ownSpool.get();
        }
    }
    std::string token, problem;
    Command command;
    TokenStream check(io.in, spool);
    std::size_t checked = 0;
    bool spoolFull = false;
    while (!spoolFull && check.Next(token)) {
        if (!ReadCommand(token, command, problem)) return Refuse(io, problem);
        ++checked;
        spoolFull = spool != nullptr && check.BytesRead() > kTraceLookAheadBytes;
    }
    if (check.Failed()) {
        return IoFailure(io, spool != nullptr ? "cannot read standard input or spool it" : "cannot read standard input",
                         check.Error());
    }
    std::FILE* replay = io.in;
    if (spool != nullptr) {
        if (std::fflush(spool) != 0 || std::fseek(spool, 0, SEEK_SET) != 0) {
            return IoFailure(io, "cannot reread the spooled input", errno);
        }
        replay = spool;
    } else if (fseeko(io.in, start, SEEK_SET) != 0) {
        return IoFailure(io, "cannot reread standard input", errno);
    }
    StateWriter writer;
    Output output(io);
    // At most most tokens of from; nullopt when the run goes on. A bad token
    // here is one of a file changed between the passes, or one met past the
    // spool.
    const auto trace = [&](TokenStream& from, std::size_t most) -> std::optional<int> {
        for (std::size_t n = 0; n < most && from.Next(token); ++n) {
            if (!ReadCommand(token, command, problem)) return Refuse(io, problem);
            const std::optional<std::string> error = Run(s, command);
            const std::string_view shown = token;
            if (!output.Emit(writer.Line(s, error, &shown))) return output.Failed();
        }
        return std::nullopt;
    };
    {
        TokenStream tokens(replay);
        if (const std::optional<int> status = trace(tokens, spoolFull ? checked : SIZE_MAX)) return *status;
        if (tokens.Failed()) return IoFailure(io, "cannot reread standard input", tokens.Error());
    }
    if (spoolFull) {
        check.StopTee();
        ownSpool.reset();  // its disk back at once: the trace may run for ever
        if (const std::optional<int> status = trace(check, SIZE_MAX)) return *status;
        if (check.Failed()) return IoFailure(io, "cannot read standard input", check.Error());
    }
    return output.Finish();
}

}  // namespace

int RunDriver(int argc, char** argv, const Streams& io) {
    Arguments args;
    std::string problem;
    if (!ReadArguments(argc, argv, args, problem)) return Refuse(io, problem);
    if (args.help) {
        Output output(io);
        if (!output.Emit(kUsage)) return output.Failed();
        return output.Finish();
    }
    Session session(args.separator);
    if (!args.commands.empty()) return RunArguments(io, session, args);
    return args.trace ? RunStdinTraced(io, session) : RunStdin(io, session);
}

}  // namespace zv71::driver
