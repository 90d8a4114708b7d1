// The driver's command line from the fuzzer's bytes: options, tokens of every
// kind and of any length up to past the token limit, read as arguments and as
// a blank-separated stream, and the whole run of zv71-keys on streams in
// memory (standard input seekable or not). A refusal must be one short plain
// line and leave the output empty; an accepted command line must run and give
// one line, or one a token with --trace; the stream must never hold a token
// more than a byte past the limit.

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "arguments.h"
#include "command.h"
#include "driver.h"
#include "session.h"
#include "state_json.h"
#include "token_stream.h"
#include "unseekable_stream.h"

namespace {

using zv71::driver::kMaxTokenBytes;

constexpr char kBlanks[] = " \t\n\r\v\f";

class ByteSource {
public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int Pick(int n) { return i_ < size_ ? data_[i_++] % n : 0; }
    char Byte() { return i_ < size_ ? static_cast<char>(data_[i_++]) : 'x'; }
    bool Done() const { return i_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t i_ = 0;
};

[[noreturn]] void Broken(const char* rule, std::string_view detail) {
    std::fprintf(stderr, "broken rule: %s: %.200s\n", rule, std::string(detail).c_str());
    std::abort();
}

// A length that is mostly small, at times long, rarely around the token limit
// or past it: a run with a token of a mebibyte costs as much as a hundred
// without, so a command line holds one such token at most (longLeft), and
// only about one length in 2 000 is long: a byte of 254 or 255 alone, which
// the fuzzer's mutations write often, would make every thirtieth run a long
// one and most of the time theirs. 0, which the bytes give once they run out,
// is short.
std::size_t Length(ByteSource& in, bool& longLeft) {
    const int pick = in.Pick(256);
    if (pick >= 254 && longLeft && in.Pick(16) == 7) {
        longLeft = false;
        if (pick == 255) return kMaxTokenBytes - 8 + static_cast<std::size_t>(in.Pick(16));
        return static_cast<std::size_t>(in.Pick(64)) << 12;
    }
    if (pick >= 192) return static_cast<std::size_t>(in.Pick(200));
    return static_cast<std::size_t>(in.Pick(8));
}

// Some bytes given by the fuzzer, stretched to the length by repeating them.
std::string Filler(ByteSource& in, bool& longLeft) {
    std::string unit;
    for (int n = 1 + in.Pick(4); n > 0; --n) unit += in.Byte();
    const std::size_t length = Length(in, longLeft);
    std::string out = unit;
    while (out.size() < length) out += out;
    out.resize(length);
    return out;
}

std::string Token(ByteSource& in, bool& longLeft) {
    static const char* const kWords[] = {"1",    ",",       "/-/",  "VP",      "Cx",     "F",       "IP",
                                         "P",    "+",       "*",    "/",       "UP",     "Om",      "Gn",
                                         "Fd",   "Hz",      "W",    "ИП",      "↑",      "deg",     "rad",
                                         "copy", "nopaste", "regs", "--trace", "--help", "--sep=,", "--sep=."};
    switch (in.Pick(6)) {
    case 0:
    case 1: return kWords[in.Pick(std::size(kWords))];
    case 2: return "paste=" + Filler(in, longLeft);
    case 3: return "--sep=" + Filler(in, longLeft);
    case 4: return "--" + Filler(in, longLeft);
    default: return Filler(in, longLeft);
    }
}

// One line of plain text: no line break, no control byte, valid UTF-8 (the
// driver's own escapes guarantee it), short whatever the token's length.
void CheckProblem(const std::string& problem) {
    if (problem.empty() || problem.size() > 120) Broken("problem length", problem);
    for (const char c : problem) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) Broken("control byte in problem", problem);
    }
    try {
        (void)nlohmann::json(problem).dump();
    } catch (const nlohmann::json::exception&) {
        Broken("problem not UTF-8", problem);
    }
}

void CheckArguments(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    std::string program = "zv71-keys";
    argv.push_back(program.data());
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    zv71::driver::Arguments args;
    std::string problem;
    if (!zv71::driver::ReadArguments(static_cast<int>(argv.size()), argv.data(), args, problem)) {
        CheckProblem(problem);
        return;
    }
    if (args.help) return;
    for (const std::string_view token : args.tokens) {
        if (token.size() > kMaxTokenBytes) Broken("token past the limit accepted", token.substr(0, 100));
    }
    zv71::driver::Session session(args.separator);
    zv71::driver::StateWriter writer;
    std::optional<std::string> last;
    for (const zv71::driver::Command& command : args.commands) {
        if (auto error = zv71::driver::Run(session, command)) last = std::move(error);
    }
    const std::string line = writer.Line(session, last, nullptr);
    if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) Broken("not one line", line);
}

// --trace's spool, in memory: a temporary file for each run would cost more
// than the run. One buffer serves every run.
std::FILE* Spool() {
    struct Cursor {
        std::string* bytes;
        std::size_t at;
    };
    static std::string bytes;
    bytes.clear();
    const cookie_io_functions_t io{
        .read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
            auto* c = static_cast<Cursor*>(cookie);
            const std::size_t n = c->at < c->bytes->size() ? std::min(size, c->bytes->size() - c->at) : 0;
            c->bytes->copy(buffer, n, c->at);
            c->at += n;
            return static_cast<ssize_t>(n);
        },
        .write = [](void* cookie, const char* buffer, std::size_t size) -> ssize_t {
            auto* c = static_cast<Cursor*>(cookie);
            if (c->bytes->size() < c->at + size) c->bytes->resize(c->at + size);
            c->bytes->replace(c->at, size, buffer, size);
            c->at += size;
            return static_cast<ssize_t>(size);
        },
        .seek =
            [](void* cookie, off64_t* offset, int whence) {
                auto* c = static_cast<Cursor*>(cookie);
                const off64_t base = whence == SEEK_SET   ? 0
                                     : whence == SEEK_CUR ? static_cast<off64_t>(c->at)
                                                          : static_cast<off64_t>(c->bytes->size());
                if (base + *offset < 0) {
                    errno = EINVAL;
                    return -1;
                }
                c->at = static_cast<std::size_t>(base + *offset);
                *offset = base + *offset;
                return 0;
            },
        .close =
            [](void* cookie) {
                delete static_cast<Cursor*>(cookie);
                return 0;
            },
    };
    return fopencookie(new Cursor{&bytes, 0}, "w+", io);
}

// Both with the library's memchr, which the coverage does not instrument: a
// token of a mebibyte would otherwise cost a traced call or more per byte.
std::size_t Lines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) ++lines;
    return lines;
}

bool HasBlank(const std::string& text) {
    return std::any_of(kBlanks, kBlanks + std::strlen(kBlanks),
                       [&](char blank) { return text.find(blank) != std::string::npos; });
}

// The whole run: the options as arguments, the tokens as arguments or as
// standard input.
void CheckRun(const std::vector<std::string>& words, bool fromInput, bool seekable) {
    std::string program = "zv71-keys", input;
    std::vector<char*> argv{program.data()};
    std::size_t tokens = 0;
    const std::string* overlong = nullptr;
    bool trace = false, help = false;
    for (const std::string& w : words) {
        trace = trace || w == "--trace";
        help = help || w == "--help";
        const bool option = w.starts_with("--");
        if (option || !fromInput) {
            argv.push_back(const_cast<char*>(w.c_str()));
        } else if (!w.empty() && !HasBlank(w)) {
            input += w + ' ';  // a token that the stream reads back as it is
        } else {
            continue;
        }
        if (option) continue;
        ++tokens;
        // An argument ends at its first zero byte; the stream reads them all.
        if ((fromInput ? w.size() : std::strlen(w.c_str())) > kMaxTokenBytes) overlong = &w;
    }
    std::FILE* stdinFile =
        seekable ? fmemopen(input.data(), input.size() + 1, "r") : zv71::test::UnseekableStream(input);
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    std::FILE* spool = Spool();
    if (stdinFile == nullptr || out == nullptr || err == nullptr || spool == nullptr) std::abort();
    const int status =
        zv71::driver::RunDriver(static_cast<int>(argv.size()), argv.data(), {stdinFile, out, err, spool});
    std::fclose(stdinFile);
    std::fclose(out);
    std::fclose(err);
    std::fclose(spool);
    const std::string outLines(outText, outSize), errLine(errText, errSize);
    std::free(outText);
    std::free(errText);
    if (status == 2) {
        if (!outLines.empty()) Broken("output after a refusal", outLines.substr(0, 200));
        if (errLine.empty() || errLine.back() != '\n') Broken("refusal not one line", errLine);
        CheckProblem(errLine.substr(0, errLine.size() - 1));
        return;
    }
    if (status != 0) Broken("run failed in memory", errLine);
    if (!errLine.empty()) Broken("message on success", errLine);
    if (help) return;
    if (overlong != nullptr) Broken("token past the limit accepted", overlong->substr(0, 100));
    const std::size_t expected = trace ? tokens : 1;
    if (Lines(outLines) != expected || (!outLines.empty() && outLines.back() != '\n'))
        Broken("wrong count of lines", outLines.substr(0, 200));
}

// The stream's cut, checked at a length that short tokens pass too: at the
// driver's own limit every long token would be scanned to the end here, and
// the run below checks that limit on the same bytes.
constexpr std::size_t kStreamCut = 128;

// gaps: the blanks after each word.
void CheckStream(const std::vector<std::string>& words, const std::vector<std::string>& gaps) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += words[i] + gaps[i];
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    if (file == nullptr) return;
    zv71::driver::TokenStream stream(file, nullptr, kStreamCut);
    std::string token;
    while (stream.Next(token)) {
        if (token.size() > kStreamCut + 1) Broken("stream token past the cut", token.substr(0, 100));
        if (token.size() > kStreamCut && stream.Next(token)) Broken("stream read on past a cut token", token);
    }
    if (stream.Failed()) Broken("stream failed", "");
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource in(data, size);
    // The kind of run comes first: taken after the words, it would be left
    // to the bytes that a short input no longer has.
    const int mode = in.Pick(4);
    std::vector<std::string> words, gaps;
    bool longLeft = true;
    while (!in.Done() && words.size() < 32) {
        words.push_back(Token(in, longLeft));
        std::string& gap = gaps.emplace_back();
        for (int n = 1 + in.Pick(3); n > 0; --n) gap += kBlanks[in.Pick(6)];
    }
    const bool fromInput = (mode & 1) != 0;
    // A run on arguments reads them as CheckArguments does: once is enough.
    if (fromInput) CheckArguments(words);
    CheckStream(words, gaps);
    CheckRun(words, fromInput, (mode & 2) == 0);
    return 0;
}
