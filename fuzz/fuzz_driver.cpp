// The driver's command line from the fuzzer's bytes: options, tokens of every
// kind and of any length up to past the token limit, read as arguments and as
// a blank-separated stream. A refusal must be one short plain line; an
// accepted command line must run and give one line; the stream must never
// hold a token more than a byte past the limit.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "arguments.h"
#include "command.h"
#include "session.h"
#include "state_json.h"
#include "token_stream.h"

namespace {

using zv71::driver::kMaxTokenBytes;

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

// A length that is mostly small, at times long, around the token limit or
// past it.
std::size_t Length(ByteSource& in) {
    switch (in.Pick(32)) {
    case 0: return kMaxTokenBytes - 8 + static_cast<std::size_t>(in.Pick(16));
    case 1: return static_cast<std::size_t>(in.Pick(64)) << 12;
    case 2:
    case 3: return static_cast<std::size_t>(in.Pick(200));
    default: return static_cast<std::size_t>(in.Pick(8));
    }
}

// Some bytes given by the fuzzer, stretched to the length by repeating them.
std::string Filler(ByteSource& in) {
    std::string unit;
    for (int n = 1 + in.Pick(4); n > 0; --n) unit += in.Byte();
    const std::size_t length = Length(in);
    std::string out = unit;
    while (out.size() < length) out += out;
    out.resize(length);
    return out;
}

std::string Token(ByteSource& in) {
    static const char* const kWords[] = {"1",    ",",       "/-/",  "VP",      "Cx",     "F",       "IP",
                                         "P",    "+",       "*",    "/",       "UP",     "Om",      "Gn",
                                         "Fd",   "Hz",      "W",    "ИП",      "↑",      "deg",     "rad",
                                         "copy", "nopaste", "regs", "--trace", "--help", "--sep=,", "--sep=."};
    switch (in.Pick(6)) {
    case 0:
    case 1: return kWords[in.Pick(std::size(kWords))];
    case 2: return "paste=" + Filler(in);
    case 3: return "--sep=" + Filler(in);
    case 4: return "--" + Filler(in);
    default: return Filler(in);
    }
}

// One line of plain text: no line break, no control byte, valid UTF-8 (the
// driver's own escapes guarantee it), short whatever the token's length.
void CheckProblem(const std::string& problem) {
    if (problem.empty() || problem.size() > 400) Broken("problem length", problem);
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

void CheckStream(const std::vector<std::string>& words, ByteSource& in) {
    static const char kBlanks[] = " \t\n\r\v\f";
    std::string text;
    for (const std::string& w : words) {
        text += w;
        for (int n = 1 + in.Pick(3); n > 0; --n) text += kBlanks[in.Pick(6)];
    }
    std::FILE* file = fmemopen(text.data(), text.size(), "r");
    if (file == nullptr) return;
    zv71::driver::TokenStream stream(file);
    std::string token;
    while (stream.Next(token)) {
        if (token.size() > kMaxTokenBytes + 1) Broken("stream token past the cut", token.substr(0, 100));
        if (token.size() > kMaxTokenBytes && stream.Next(token)) Broken("stream read on past a cut token", token);
    }
    if (stream.Failed()) Broken("stream failed", "");
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource in(data, size);
    std::vector<std::string> words;
    std::size_t total = 0;
    while (!in.Done() && words.size() < 32 && total < 2 * kMaxTokenBytes) {
        words.push_back(Token(in));
        total += words.back().size();
    }
    CheckArguments(words);
    CheckStream(words, in);
    return 0;
}
