// zv71-keys from the outside: arguments and standard input in, exit status,
// JSON and standard error out.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "spawn.h"

namespace zv71::test {
namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

// The driver and its arguments as a command. A cross build starts it through
// the launcher its tests run under: a foreign program cannot be exec'd.
#ifdef ZV71_KEYS_LAUNCHER
const Args kKeysCommand = {ZV71_KEYS_LAUNCHER, ZV71_KEYS_PATH};
#else
const Args kKeysCommand = {ZV71_KEYS_PATH};
#endif
#ifdef ZV71_KEYS_EMULATED
constexpr bool kEmulated = true;
#else
constexpr bool kEmulated = false;
#endif

// The arguments of kKeysCommand's program: what follows it there, then ARGS.
Args KeysArguments(const Args& args) {
    Args all(kKeysCommand.begin() + 1, kKeysCommand.end());
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

ProgramRun RunKeys(const Args& args, const std::string& input, const RunOptions& options) {
    return RunProgram(kKeysCommand.front(), KeysArguments(args), input, options);
}

ProgramRun Keys(const Args& args, const std::string& input = {}, Input kind = Input::Pipe) {
    return RunKeys(args, input, RunOptions{.input = kind});
}

// Empty output gives an empty vector, so callers check the size before they index. A line that is
// not valid JSON makes parse throw, which fails the test.
std::vector<json> JsonLines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(json::parse(line));
    return lines;
}

// One field of a state: a JSON pointer and the value it must hold.
struct Field {
    const char* pointer;
    // Calculator numbers are expected as strings, such as "12.5", because the driver writes them
    // as text. A nullptr here stands for JSON null.
    json expected;
};

void ExpectFields(const json& state, const std::vector<Field>& fields) {
    for (const Field& f : fields) {
        // A pointer that leads nowhere yields "<missing>" instead of an exception, so the failure
        // names the field. A member that is present but null still compares as null, which keeps
        // the two cases apart.
        EXPECT_EQ(state.value(json::json_pointer(f.pointer), json("<missing>")), f.expected) << f.pointer;
    }
}

// Line indexes matter to WithLines: 0 to 13 are the memory cells, with a at 10 and d at 13, 14 is
// the blank line, and 15 to 18 are R, L, C and f. The text has no line feed at its end.
constexpr const char* kStartListing =
    "0: 0\n1: 0\n2: 0\n3: 0\n4: 0\n5: 0\n6: 0\n7: 0\n8: 0\n9: 0\n"
    "a: 0\nb: 0\nc: 0\nd: 0\n\nR: 0\nL: 0\nC: 0\nf : 0";

// The listing with some of its lines (counted from 0) replaced.
std::string WithLines(const std::string& listing, const std::vector<std::pair<int, std::string>>& changes) {
    std::vector<std::string> lines;
    std::istringstream stream(listing);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    // An index outside the listing makes at throw, so a mistyped row fails instead of writing out
    // of bounds.
    for (const auto& [index, text] : changes) lines.at(static_cast<std::size_t>(index)) = text;
    std::string out;
    // A line feed goes before each line once out holds text, so none is left at the end, as in
    // kStartListing. This relies on the first line not being empty; the blank line at index 14 is
    // kept because out is filled by then.
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// Runs without --trace print one state after the last token. In the second regs row, 2.5 is stored
// in cell 5 and -1 in cell a before the listing is taken; the -1 stored in cell 0 afterwards
// appears in /mem/0 but not in the listing. In the overflow rows 1e200 times 1e200 would be 1e400,
// beyond the largest double of about 1.8e308, so x keeps 1e200, which 17 digits write as
// 9.9999999999999997e+199.
TEST(KeysDriver, FinalState) {
    const struct {
        // Each row carries its own source line, and SCOPED_TRACE prints it on failure, since the
        // loop's line alone would not tell which row failed.
        int line;
        Args args;
        std::vector<Field> fields;
    } rows[] = {
        // clang-format off
        {__LINE__, {"--sep=,", "1", "2", ",", "5", "/-/", "copy"},
         {{"/x", "-12.5"}, {"/clipboard", "-12,5"}, {"/lines/X", "-12,5"}, {"/entry", "esDone"}, {"/error", nullptr}, {"/listing", nullptr}}},
        // options anywhere, the last --sep= wins
        {__LINE__, {"--sep=;", "1", ",", "5", "copy", "--sep=,"}, {{"/x", "1.5"}, {"/clipboard", "1,5"}}},
        // one character of several bytes
        {__LINE__, {"--sep=\u066b", "1", ",", "5", "copy"}, {{"/x", "1.5"}, {"/clipboard", "1\u066b5"}}},
        {__LINE__, {"3", "UP", "4", "+"},
         {{"/x", "7"}, {"/y", "0"}, {"/lastx", "4"}, {"/lines/X", "7"}, {"/entry", "esDone"}, {"/prefix", "pfNone"},
          {"/angle", "deg"}, {"/clipboard", nullptr}}},
        {__LINE__, {}, {{"/lines/T", "0"}, {"/markers/R", " R"}, {"/markers/f", " f"}, {"/mem/13", "0"},
                        {"/param/f", "0"}, {"/error", nullptr}}},
        {__LINE__, {"F"}, {{"/prefix", "pfF"}}},
        {__LINE__, {"P"}, {{"/prefix", "pfStore"}}},
        {__LINE__, {"IP"}, {{"/prefix", "pfRecall"}}},
        {__LINE__, {"rad"}, {{"/angle", "rad"}}},
        {__LINE__, {"rad", "deg"}, {{"/angle", "deg"}}},
        // clipboard keeps the last copy; later keys do not touch it
        {__LINE__, {"5", "copy", "UP", "7", "+"}, {{"/x", "12"}, {"/clipboard", "5"}}},
        {__LINE__, {"regs"}, {{"/listing", kStartListing}}},
        // the listing keeps the text of its moment, with the regional separator
        {__LINE__, {"--sep=,", "2", ",", "5", "P", "5", "1", "/-/", "P", ",", "regs", "P", "0"},
         {{"/listing", WithLines(kStartListing, {{5, "5: 2,5"}, {10, "a: -1"}})}, {"/mem/0", "-1"}}},
        // %.17g: the sign of zero survives, every bit of the double shows
        {__LINE__, {"paste=-0"}, {{"/x", "-0"}, {"/lines/X", "0"}}},
        {__LINE__, {"paste=0.1"}, {{"/x", "0.10000000000000001"}}},
        {__LINE__, {"paste=1.7976931348623157e308"}, {{"/x", "1.7976931348623157e+308"}}},
        // the fault does not stop the run; error is the last one raised
        {__LINE__, {"1", "VP", "2", "0", "0", "UP", "1", "VP", "2", "0", "0", "*"},
         {{"/error", "Floating point overflow."}, {"/x", "9.9999999999999997e+199"}, {"/lastx", "9.9999999999999997e+199"},
          {"/entry", "esDone"}}},
        {__LINE__, {"1", "VP", "2", "0", "0", "UP", "1", "VP", "2", "0", "0", "*", "Cx", "5", "+"},
         {{"/error", "Floating point overflow."}, {"/x", "5"}}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = Keys(row.args);
        // An ASSERT leaves the whole test, so later rows do not run. The size check below must be
        // one too, because lines[0] is read after it.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::vector<json> lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        EXPECT_FALSE(lines[0].contains("token"));
        ExpectFields(lines[0], row.fields);
    }
}

// The escapes are decoded before the calculator sees the text: "%20%2012,5%20%20" becomes "  12,5
// ", its blanks are dropped, and x is 12.5 while the earlier 3 moves to y. Refused text leaves x
// alone and is quoted in the error after decoding, so %25 shows up as a bare percent sign. A
// number beyond the range of a double, such as 1e400, is refused in the same way as malformed
// text.
TEST(KeysDriver, PasteTextIsPercentDecoded) {
    const struct {
        int line;
        Args args;
        std::vector<Field> fields;
    } rows[] = {
        // clang-format off
        {__LINE__, {"--sep=,", "3", "paste=%20%2012,5%20%20"},
         {{"/x", "12.5"}, {"/y", "3"}, {"/entry", "esDone"}, {"/error", nullptr}, {"/clipboard", nullptr}}},
        // a line break is not a blank: the conversion refuses and nothing changes
        {__LINE__, {"--sep=,", "3", "paste=12,5%0A"},
         {{"/x", "3"}, {"/error", "'12,5\n' is not a valid floating point value."}}},
        {__LINE__, {"paste="}, {{"/x", "0"}, {"/error", "'' is not a valid floating point value."}}},
        {__LINE__, {"paste=%25"}, {{"/error", "'%' is not a valid floating point value."}}},
        {__LINE__, {"paste=%c3%A9"}, {{"/error", "'\u00e9' is not a valid floating point value."}}},
        // bytes that are not UTF-8 are replaced, the output still parses
        {__LINE__, {"paste=%ff"}, {{"/error", "'\ufffd' is not a valid floating point value."}}},
        // the clipboard's plain text ends at its first zero byte
        {__LINE__, {"paste=12%00x"}, {{"/x", "12"}, {"/error", nullptr}}},
        {__LINE__, {"paste=%00"}, {{"/x", "0"}, {"/error", "'' is not a valid floating point value."}}},
        {__LINE__, {"paste=1e400"}, {{"/x", "0"}, {"/error", "'1e400' is not a valid floating point value."}}},
        // nopaste only leaves "Вставить" disabled: nothing changes
        {__LINE__, {"paste=5", "nopaste"}, {{"/x", "5"}, {"/y", "0"}, {"/error", nullptr}}},
        {__LINE__, {"nopaste"}, {{"/x", "0"}, {"/entry", "esDone"}, {"/error", nullptr}}},
        {__LINE__, {"F", "paste=2"}, {{"/x", "2"}, {"/prefix", "pfNone"}}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = Keys(row.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<json> lines = JsonLines(run.out);
        ASSERT_EQ(lines.size(), 1u) << run.out;
        ExpectFields(lines[0], row.fields);
    }
}

// Presses the same keys twice, once by their plain tokens and once by the signs on the key faces.
// Tracing both runs compares the state after each key, so a difference that later keys would
// cancel still shows.
TEST(KeysDriver, FaceAliasesPressTheSameKeys) {
    const struct {
        int line;
        Args tokens;
        Args faces;
    } rows[] = {
        // clang-format off
        {__LINE__, {"3", "UP", "4", "*", "2", "/", "1", "-"}, {"3", "↑", "4", "×", "2", "÷", "1", "—"}},
        {__LINE__, {"1", "VP", "2", "/-/"}, {"1", "ВП", "2", "/–/"}},
        {__LINE__, {"7", "P", "3", "IP", "3"}, {"7", "П", "3", "ИП", "3"}},
        {__LINE__, {"1", "Om", "2", "Gn", "3", "Fd", "4", "Hz", "W"}, {"1", "Ом", "2", "Гн", "3", "Ф", "4", "Гц", "→ω"}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        Args tokens = row.tokens, faces = row.faces;
        // The option is added to copies, so row.tokens still counts only keys and its size can be
        // compared with the number of lines.
        tokens.push_back("--trace");
        faces.push_back("--trace");
        const ProgramRun byToken = Keys(tokens), byFace = Keys(faces);
        ASSERT_EQ(byToken.exitCode, 0) << byToken.err;
        ASSERT_EQ(byFace.exitCode, 0) << byFace.err;
        const std::vector<json> a = JsonLines(byToken.out), b = JsonLines(byFace.out);
        ASSERT_EQ(a.size(), row.tokens.size());
        // Equal sizes are required first, because the loop indexes b and row.faces by positions in
        // a.
        ASSERT_EQ(b.size(), a.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(row.faces[i]);
            EXPECT_EQ(b[i]["token"], row.faces[i]);  // the token as written
            json left = a[i], right = b[i];
            // The token is the one member that may differ between the runs, so it is removed
            // before the rest is compared as a whole.
            left.erase("token");
            right.erase("token");
            EXPECT_EQ(left, right);
        }
    }
}

TEST(KeysDriver, TraceGivesOneLinePerTokenWithItsOwnFault) {
    const ProgramRun run = Keys({"--sep=,", "--trace", "1", "2", ",", "5", "UP", "3", "+"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> lines = JsonLines(run.out);
    const std::vector<std::string> tokens = {"1", "2", ",", "5", "UP", "3", "+"};
    ASSERT_EQ(lines.size(), tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) EXPECT_EQ(lines[i]["token"], tokens[i]);
    ExpectFields(lines[0], {{"/x", "1"}, {"/entry", "esInteger"}});
    ExpectFields(lines[4], {{"/x", "12.5"}, {"/y", "12.5"}, {"/entry", "esReplace"}});
    ExpectFields(lines[6], {{"/x", "15.5"}, {"/lines/X", "15,5"}, {"/lastx", "3"}, {"/error", nullptr}});

    const ProgramRun fault =
        Keys({"--trace", "1", "VP", "2", "0", "0", "UP", "1", "VP", "2", "0", "0", "*", "paste=x", "5"});
    ASSERT_EQ(fault.exitCode, 0) << fault.err;
    const std::vector<json> faultLines = JsonLines(fault.out);
    ASSERT_EQ(faultLines.size(), 14u);
    for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(faultLines[i]["error"], nullptr) << i;
    EXPECT_EQ(faultLines[11]["error"], "Floating point overflow.");
    EXPECT_EQ(faultLines[12]["token"], "paste=x");
    EXPECT_EQ(faultLines[12]["error"], "'x' is not a valid floating point value.");
    EXPECT_EQ(faultLines[13]["error"], nullptr);
    EXPECT_EQ(faultLines[13]["x"], "5");
}

// A refused run exits with 2 and writes nothing to standard output, even when valid tokens come
// before the bad one. With --trace this means that the whole input is checked before the first
// state is printed, which is why the rows try it with both a pipe and a file. Inputs that cannot
// be shown as they are must appear in the message in escaped form.
TEST(KeysDriver, BadInputNamesItAndPrintsNothing) {
    const struct {
        int line;
        Args args;
        std::string input;  // standard input, read when args hold no token
        Input kind;
        std::string named;  // what the message must name
    } rows[] = {
        {__LINE__, {"1", "bogus", "2"}, "", Input::Pipe, "'bogus'"},
        {__LINE__, {"1", "--sep="}, "", Input::Pipe, "'--sep='"},  // an empty separator
        {__LINE__, {"--bogus", "1"}, "", Input::Pipe, "'--bogus'"},
        {__LINE__, {"cx"}, "", Input::Pipe, "'cx'"},  // tokens are case-sensitive
        {__LINE__, {"--sep", ",", "1"}, "", Input::Pipe, "'--sep'"},
        {__LINE__, {"--trace=1"}, "", Input::Pipe, "'--trace=1'"},
        {__LINE__, {"--trace", "1", "bogus"}, "", Input::Pipe, "'bogus'"},
        // the token is shown in the form paste= reads: "%" is %25
        {__LINE__, {"paste=%4"}, "", Input::Pipe, "'paste=%254'"},
        {__LINE__, {"paste=%zz1"}, "", Input::Pipe, "'paste=%25zz1'"},
        // control bytes, blanks, layout controls and bytes that are not UTF-8
        // are shown escaped, so the message stays one plain line
        {__LINE__, {"1\n2"}, "", Input::Pipe, "'1%0A2'"},
        {__LINE__, {"\xc2\x9b[31mred"}, "", Input::Pipe, "'%C2%9B[31mred'"},
        {__LINE__, {"\u202e1 2"}, "", Input::Pipe, "'%E2%80%AE1%202'"},
        {__LINE__, {"it's\xff"}, "", Input::Pipe, "'it%27s%FF'"},
        {__LINE__, {"\u0418\u041f\u0418\u041f"}, "", Input::Pipe, "'\u0418\u041f\u0418\u041f'"},
        // a long token is shown by its first 64 bytes
        {__LINE__, {std::string(100'000, 'x')}, "", Input::Pipe, "'" + std::string(64, 'x') + "\u2026'"},
        {__LINE__, {}, "1 " + std::string(10'000'000, 'x'), Input::Pipe, "'" + std::string(64, 'x') + "\u2026'"},
        // the separator must not be taken for part of a number
        {__LINE__, {"--sep=1", "1", ",", "5", "copy"}, "", Input::Pipe, "'--sep=1'"},
        {__LINE__, {"--sep=+"}, "", Input::Pipe, "'--sep=+'"},
        {__LINE__, {"--sep=-"}, "", Input::Pipe, "'--sep=-'"},
        {__LINE__, {"--sep=E"}, "", Input::Pipe, "'--sep=E'"},
        {__LINE__, {"--sep=e"}, "", Input::Pipe, "'--sep=e'"},
        {__LINE__, {"--sep= "}, "", Input::Pipe, "'--sep=%20'"},
        {__LINE__, {"--sep=\t"}, "", Input::Pipe, "'--sep=%09'"},
        {__LINE__, {"--sep=\u00a0"}, "", Input::Pipe, "'--sep=%C2%A0'"},
        {__LINE__, {"--sep=,,"}, "", Input::Pipe, "'--sep=,,'"},
        {__LINE__, {"--sep=\xc3"}, "", Input::Pipe, "'--sep=%C3'"},
        // nor be a character that does not show, nor a digit of another script
        {__LINE__, {"--sep=\u202e"}, "", Input::Pipe, "'--sep=%E2%80%AE'"},
        {__LINE__, {"--sep=\u200b"}, "", Input::Pipe, "'--sep=%E2%80%8B'"},
        {__LINE__, {"--sep=\ufe0f"}, "", Input::Pipe, "'--sep=%EF%B8%8F'"},
        {__LINE__, {"--sep=\u0301"}, "", Input::Pipe, "bad separator in '--sep=\u0301'"},  // shown on the "="
        {__LINE__, {"--sep=\u3164"}, "", Input::Pipe, "'--sep=%E3%85%A4'"},
        {__LINE__, {"--sep=\ue000"}, "", Input::Pipe, "'--sep=%EE%80%80'"},
        {__LINE__, {"--sep=\u0663"}, "", Input::Pipe, "'--sep=\u0663'"},  // ARABIC-INDIC DIGIT THREE
        {__LINE__, {"--sep=\u00bd"}, "", Input::Pipe, "'--sep=\u00bd'"},  // a number too
        // what does not show is never echoed as it is: no token reads as another
        {__LINE__, {}, "1\U000E0041", Input::Pipe, "unknown token '1%F3%A0%81%81'"},
        {__LINE__, {"1\ufe0f"}, "", Input::Pipe, "unknown token '1%EF%B8%8F'"},
        {__LINE__, {}, "1 2 + bogus 3", Input::Pipe, "'bogus'"},
        {__LINE__, {"--trace"}, "1 2 + bogus 3", Input::Pipe, "'bogus'"},
        {__LINE__, {"--trace"}, "1 2 + bogus 3", Input::File, "'bogus'"},
        {__LINE__, {"--trace"}, "1 --trace", Input::Pipe, "'--trace'"},  // no options on standard input
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = Keys(row.args, row.input, row.kind);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
        // The first line feed is also the last byte, so the message is exactly one line. An empty
        // message would pass this comparison, as both sides would be npos, but the search for
        // row.named has already failed on it.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_LT(run.err.size(), 300u);
    }
}

TEST(KeysDriver, ErrorLinesStayShortHoweverTheTextEscapes) {
    const std::string newlines(2000, '\n');
    const std::string tags = [] {
        std::string t;
        for (int i = 0; i < 500; ++i) t += "\U000E0041";
        return t;
    }();
    const Args rows[] = {
        {"x" + newlines},         // every byte three when printed
        {"paste=%4" + newlines},  // the longest message
        {"--sep=" + newlines},   {"--bogus" + tags}, {"paste=%" + tags}, {"--sep=" + tags},
    };
    for (const Args& args : rows) {
        SCOPED_TRACE(args[0].substr(0, 10));
        const ProgramRun run = Keys(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_LE(run.err.size(), 116u) << run.err;
    }
    const std::string stream = "1 " + std::string(1'048'577, '\x01');
    const ProgramRun run = Keys({}, stream);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_LE(run.err.size(), 116u) << run.err;
}

TEST(KeysDriver, OneTokenHoldsAtMostOneMebibyte) {
    constexpr std::size_t kLimit = 1'048'576;
    // The prefix takes 6 bytes and the final digit 1, so kLimit - 7 zeros make a token of exactly
    // 1048576 bytes. Leading zeros keep it a valid number, 5, and the rows that append one more
    // "0" pass the limit by a single byte.
    const std::string longest = "paste=" + std::string(kLimit - 7, '0') + "5";
    const struct {
        int line;
        Args args;
        std::string input;
        Input kind;
        int exitCode;
        std::string named;  // in the message, or "" for none
    } rows[] = {
        {__LINE__, {}, "1 " + longest, Input::Pipe, 0, ""},
        {__LINE__, {"--trace"}, longest + " 2", Input::Pipe, 0, ""},
        {__LINE__, {}, std::string(kLimit, 'x'), Input::Pipe, 2, "unknown token 'xxx"},
        {__LINE__, {}, "1 " + longest + "0", Input::Pipe, 2, "longer than 1048576 bytes"},
        {__LINE__, {"--trace"}, "1 " + longest + "0 2", Input::Pipe, 2, "longer than 1048576 bytes"},
        {__LINE__, {"--trace"}, "1 " + longest + "0 2", Input::File, 2, "longer than 1048576 bytes"},
        {__LINE__, {}, std::string(3 * kLimit, '\0'), Input::Pipe, 2, "'%00%00%00"},
    };
    // A token of exactly kLimit bytes is still read whole: the one made of x is refused as
    // unknown, not as too long. Zero bytes are not blanks, so three mebibytes of them form one
    // overlong token, which the message shows escaped.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = Keys(row.args, row.input, row.kind);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        if (row.exitCode == 0) {
            EXPECT_EQ(run.err, "");
            const std::vector<json> lines = JsonLines(run.out);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back()["error"], nullptr);
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err.substr(0, 200);
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
            EXPECT_LT(run.err.size(), 300u);
        }
    }
}

TEST(KeysDriver, AStreamWithoutBlanksIsRefusedInBoundedMemory) {
    // The stream comes from a pipe of its own, so that the peak measured is
    // the driver's (and the shell's), not that of a copy held here.
    Args shell = {"-c", "head -c 209715200 /dev/zero | \"$@\"", "sh"};
    shell.insert(shell.end(), kKeysCommand.begin(), kKeysCommand.end());
    const ProgramRun run = RunProgram("/bin/sh", shell);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("longer than 1048576 bytes"), std::string::npos);
    EXPECT_LT(run.peakKiB, 100 * 1024);  // a token that grew with the stream would pass 200 MB
}

TEST(KeysDriver, AReaderThatGoesAwayEndsTheRunQuietly) {
    Args many = {"--trace"};
    std::string input;
    for (int i = 0; i < 20'000; ++i) {
        many.push_back(i % 2 ? "+" : "1");
        input += i % 2 ? "+ " : "1 ";
    }
    const struct {
        int line;
        Args args;
        std::string input;
    } rows[] = {
        {__LINE__, many, ""},  {__LINE__, {"--trace"}, input}, {__LINE__, {}, input},
        {__LINE__, {"1"}, ""}, {__LINE__, {"--help"}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun gone = RunKeys(row.args, row.input, RunOptions{.output = Output::ClosedPipe});
        EXPECT_EQ(gone.signal, 0);
        EXPECT_EQ(gone.exitCode, 0);
        EXPECT_EQ(gone.err, "");
        // Any other failure to write is reported.
        const ProgramRun full = RunKeys(row.args, row.input, RunOptions{.output = Output::Full});
        EXPECT_EQ(full.signal, 0);
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_EQ(full.err, "zv71-keys: cannot write standard output: No space left on device\n");
    }
}

TEST(KeysDriver, EveryFailedWriteEndsWithOneLineWhereverTheOutputGoes) {
    std::string tokens;
    for (int i = 0; i < 10'000; ++i) tokens += "1 ";
    const std::string closed = "zv71-keys: cannot write standard output: Bad file descriptor\n";
    const std::string tooLarge = "zv71-keys: cannot write standard output: File too large\n";
    const struct {
        int line;
        Args args;
        Input input;
        Output output;
        std::size_t fileSize;
        std::string err;
    } rows[] = {
        // clang-format off
        {__LINE__, {"--trace"}, Input::Pipe, Output::Closed, 0, closed},  // the spool must not take its place
        {__LINE__, {"--trace"}, Input::File, Output::Closed, 0, closed},
        {__LINE__, {}, Input::Pipe, Output::Closed, 0, closed},
        {__LINE__, {"1", "2", "+"}, Input::Pipe, Output::Closed, 0, closed},
        {__LINE__, {"--trace"}, Input::File, Output::File, 1024, tooLarge},
        {__LINE__, {"--trace"}, Input::Pipe, Output::File, 1024,  // the spool meets the limit first
         "zv71-keys: cannot read standard input or spool it: File too large\n"},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = RunKeys(row.args, row.args.size() > 1 ? "" : tokens,
                                       RunOptions{.input = row.input, .output = row.output, .fileSize = row.fileSize});
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, row.err);
        if (row.fileSize != 0) {
            EXPECT_LE(run.out.size(), row.fileSize);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(KeysDriver, RunningOutOfMemoryEndsWithOneLine) {
    if (kSanitized) GTEST_SKIP() << "the sanitizer's own reservations need more address space than the limits tried";
    // qemu-user does not pass a guest's address-space limit on, and its own
    // translation buffer alone needs more than the limits tried.
    if (kEmulated) GTEST_SKIP() << "under the emulator the limit would be the emulator's";
    // A megabyte of paste text is copied a few times on its way to the output.
    const std::string input = "paste=" + std::string(1'000'000, 'a') + " 1 +";
    const ProgramRun reference = Keys({"--trace"}, input);
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    bool ranOut = false, finished = false;
    for (std::size_t mib = 2; mib <= 64; mib += 2) {
        SCOPED_TRACE(mib);
        const ProgramRun run = RunKeys({"--trace"}, input, RunOptions{.addressSpace = mib << 20});
        ASSERT_EQ(run.signal, 0) << run.err;
        if (run.exitCode == 127) continue;  // too little even to load the program
        if (run.exitCode == 0) {
            finished = true;
            EXPECT_EQ(run.out, reference.out);
        } else {
            ranOut = true;
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err, "zv71-keys: out of memory\n");
        }
    }
    EXPECT_TRUE(ranOut);
    EXPECT_TRUE(finished);
}

// Help takes precedence over the tokens around it: "bogus" would end a normal run with status 2,
// yet this one exits with 0. The size looked for is the limit that OneTokenHoldsAtMostOneMebibyte
// tests, so the two must change together.
TEST(KeysDriver, HelpStatesTheOptionsAndTheLimit) {
    const ProgramRun run = Keys({"1", "--help", "bogus"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* part : {"--sep=C", "--trace", "paste=TEXT", "1048576 bytes", "Exit status"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    }
}

// Feeds the same tokens as arguments and as a stream, and compares the output byte for byte. With
// --trace a pipe has to be spooled to be read twice while a file can be rewound, so both kinds are
// tried in both modes.
TEST(KeysDriver, StandardInputGivesWhatArgumentsGive) {
    const Args tokens = {"1", "2", ",", "5", "UP", "3", "+", "paste=%204", "copy"};
    const std::string blanks[] = {" ", "\t", "\n", "\r\n", "  \v", "\f"};
    std::string input = "\n ";
    // The nine tokens go through the six separators in turn and start over at the seventh. Those
    // of several characters, like the blanks at the front, must not produce empty tokens.
    for (std::size_t i = 0; i < tokens.size(); ++i) input += tokens[i] + blanks[i % std::size(blanks)];
    for (const bool trace : {false, true}) {
        SCOPED_TRACE(trace ? "--trace" : "no --trace");
        Args withTokens = tokens;
        withTokens.push_back("--sep=,");
        Args options = {"--sep=,"};
        if (trace) {
            withTokens.push_back("--trace");
            options.push_back("--trace");
        }
        const ProgramRun expected = Keys(withTokens);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        for (const Input kind : {Input::Pipe, Input::File}) {
            const ProgramRun run = Keys(options, input, kind);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, expected.out);
        }
    }
}

// Without --trace the starting state is printed even when there are no tokens, so a caller gets
// one line for any accepted input.
TEST(KeysDriver, EmptyInput) {
    const ProgramRun plain = Keys({"--sep=,"}, " \n\t ");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::vector<json> lines = JsonLines(plain.out);
    ASSERT_EQ(lines.size(), 1u);
    ExpectFields(lines[0], {{"/x", "0"}, {"/lines/X", "0"}, {"/entry", "esDone"}});

    const ProgramRun traced = Keys({"--trace"}, "");
    EXPECT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_EQ(traced.out, "");  // one line per token, and there are none
}

TEST(KeysDriver, AMillionTokensFromStandardInput) {
    // "1 +" adds one each time: the result counts the pairs that ran.
    constexpr int kPairs = 500'000;
    std::string input;
    // Each pair is the four bytes "1 +\n", two million bytes in all.
    input.reserve(kPairs * 4);
    for (int i = 0; i < kPairs; ++i) input += "1 +\n";
    const ProgramRun run = Keys({}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> lines = JsonLines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    // %.17g writes a whole number of this size without a point or exponent, so it equals the text
    // of to_string, "500000".
    EXPECT_EQ(lines[0]["x"], std::to_string(kPairs));

    // The bad token comes after a million good ones, and still no state may have been printed by
    // the time it is found.
    const ProgramRun bad = Keys({"--trace"}, input + "bogus");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
}

TEST(KeysDriver, TraceOfAnEndlessPipeBeginsWhileTheInputStillComes) {
    // As "yes Cx | zv71-keys --trace | head -n 1". A gibibyte is far past any
    // look-ahead; the patience only tells a hang from a wait.
    const FirstLineRun run = FirstLineOfEndlessInput(kKeysCommand.front(), KeysArguments({"--trace"}), "Cx\n",
                                                     std::size_t{1} << 30, std::chrono::minutes(2));
    EXPECT_FALSE(run.stalled);
    ASSERT_FALSE(run.line.empty()) << "no line after " << run.fed << " bytes of input";
    EXPECT_EQ(run.line + "\n", Keys({"--trace", "Cx"}).out);
    // The reader going away ends the run quietly.
    EXPECT_EQ(run.ended.signal, 0);
    EXPECT_EQ(run.ended.exitCode, 0);
    EXPECT_EQ(run.ended.err, "");
}

TEST(KeysDriver, ATracedPipeIsCheckedWholeUpToSixteenMebibytesAndTracedAsItComesPastThem) {
    constexpr std::size_t kLookAhead = std::size_t{16} << 20;
    // A token and its line feed in a mebibyte: sixteen of them fill the look-ahead.
    const std::string zeros = "paste=" + std::string((std::size_t{1} << 20) - 7, '0');
    std::string filled;
    for (int i = 0; i < 16; ++i) filled += zeros + "\n";
    ASSERT_EQ(filled.size(), kLookAhead);
    const std::string endsWithBad = filled.substr(0, kLookAhead - 6) + "\nbogus";
    ASSERT_EQ(endsWithBad.size(), kLookAhead);
    // What a file gives: read twice, never spooled.
    const auto traceOf = [](const std::string& input) { return Keys({"--trace"}, input, Input::File).out; };
    const struct {
        int line;
        std::string input;
        int exitCode;
        std::string out;
        std::string named;  // in the message, or "" for none
    } rows[] = {
        {__LINE__, endsWithBad, 2, "", "'bogus'"},  // to its last byte: nothing printed
        {__LINE__, "1 2 bogus " + filled + filled, 2, "", "'bogus'"},
        // past it the trace is under way: the lines before the bad token, then the refusal
        {__LINE__, filled + "1 bogus", 2, traceOf(filled + "1"), "'bogus'"},
        {__LINE__, filled + "1 2 + " + zeros + "00 x", 2, traceOf(filled + "1 2 +"), "longer than 1048576 bytes"},
        {__LINE__, filled + "1 2 +", 0, traceOf(filled + "1 2 +"), ""},
        {__LINE__, "3 UP " + filled + filled + "4 +", 0, traceOf("3 UP " + filled + filled + "4 +"), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ProgramRun run = Keys({"--trace"}, row.input);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        // Lines of a mebibyte each: their count tells more than their text.
        EXPECT_TRUE(run.out == row.out) << JsonLines(run.out).size() << " lines, not " << JsonLines(row.out).size();
        if (row.named.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err.substr(0, 200);
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1);
        }
    }
}

}  // namespace
}  // namespace zv71::test
