// The driver's own pieces: percent-decoding, the token stream, %.17g text,
// and a whole run where a caller in the same process would see what it leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "driver.h"
#include "percent.h"
#include "state_json.h"
#include "token_stream.h"
#include "unseekable_stream.h"

namespace zv71::driver {
namespace {

TEST(PercentDecode, DecodesEscapesOfEitherCase) {
    const struct {
        int line;
        std::string text, decoded;
    } rows[] = {
        {__LINE__, "%20%2012,5%20%20", "  12,5  "},
        {__LINE__, "", ""},
        {__LINE__, "%25", "%"},
        {__LINE__, "%2520", "%20"},  // decoded once, never twice
        {__LINE__, "%c3%A9x", "\xc3\xa9x"},
        {__LINE__, "a%00b", std::string("a\0b", 3)},
        {__LINE__, "1,5e-3", "1,5e-3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(PercentDecode(row.text), row.decoded);
    }
}

TEST(PercentDecode, RefusesAPercentWithoutTwoHexDigits) {
    const struct {
        int line;
        std::string text;
    } rows[] = {
        {__LINE__, "%"},   {__LINE__, "12%"},  {__LINE__, "%4"},  {__LINE__, "%g0"},
        {__LINE__, "%0g"}, {__LINE__, "%%20"}, {__LINE__, "% 1"}, {__LINE__, "%-1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(PercentDecode(row.text), std::nullopt);
    }
}

std::vector<std::string> ReadAll(const std::string& input, std::string* tee = nullptr) {
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* copy = tee ? std::tmpfile() : nullptr;
    TokenStream stream(in, copy);
    std::vector<std::string> tokens;
    for (std::string t; stream.Next(t);) tokens.push_back(t);
    EXPECT_FALSE(stream.Failed());
    if (copy) {
        std::rewind(copy);
        tee->clear();
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, copy)) > 0;) tee->append(buffer, n);
        std::fclose(copy);
    }
    std::fclose(in);
    return tokens;
}

TEST(TokenStream, SplitsOnEveryBlankAndAcrossBlocks) {
    const std::string longToken(200'000, 'a');   // spans several read blocks
    const std::string edge(64 * 1024 - 2, 'b');  // ends right at a block edge
    const struct {
        int line;
        std::string input;
        std::vector<std::string> tokens;
    } rows[] = {
        {__LINE__, "", {}},
        {__LINE__, " \t\r\n\v\f", {}},
        {__LINE__, "1 2\t,\n5\r\nUP\v3\f+", {"1", "2", ",", "5", "UP", "3", "+"}},
        {__LINE__, "  ВП  →ω\n", {"ВП", "→ω"}},
        {__LINE__, longToken + " x " + longToken, {longToken, "x", longToken}},
        {__LINE__, edge + " cd ef", {edge, "cd", "ef"}},
        {__LINE__, edge + "c d", {edge + "c", "d"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        std::string copy;
        EXPECT_EQ(ReadAll(row.input, &copy), row.tokens);
        EXPECT_EQ(copy, row.input);  // the tee holds every byte, blanks too
    }
}

TEST(TokenStream, CutsATokenOneBytePastTheMostAndReadsNoFurther) {
    const std::string big(200'000, 'a');  // across read blocks
    const struct {
        int line;
        std::string input;
        std::size_t most;
        std::vector<std::string> tokens;
    } rows[] = {
        {__LINE__, "ab abcd x", 4, {"ab", "abcd", "x"}},
        {__LINE__, "ab abcde x y", 4, {"ab", "abcde"}},
        {__LINE__, "abcdefgh", 4, {"abcde"}},
        {__LINE__, big + "b c", big.size(), {big + "b"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        std::string text = row.input;
        std::FILE* in = fmemopen(text.data(), text.size(), "r");
        ASSERT_NE(in, nullptr);
        TokenStream stream(in, nullptr, row.most);
        std::vector<std::string> tokens;
        for (std::string token; stream.Next(token);) tokens.push_back(token);
        EXPECT_FALSE(stream.Failed());
        EXPECT_EQ(tokens, row.tokens);
        std::fclose(in);
    }
}

TEST(Shown, EscapesWhatWouldNotShowAndCutsLongTexts) {
    std::string twentyOneEscapes;
    for (int i = 0; i < 21; ++i) twentyOneEscapes += "%0A";
    const struct {
        int line;
        std::string text, shown;
    } rows[] = {
        {__LINE__, "bogus", "bogus"},
        {__LINE__, "", ""},
        {__LINE__, "a b\tc\n", "a%20b%09c%0A"},
        {__LINE__, "100%'", "100%25%27"},  // decodes back to the token
        {__LINE__, "\x7f\x01", "%7F%01"},
        {__LINE__, "\u0418\u041f \u2192\u03c9", "\u0418\u041f%20\u2192\u03c9"},
        {__LINE__, "\xc2\x9b[31m", "%C2%9B[31m"},                                 // a C1 control
        {__LINE__, "a\u202eb\u2066c\u200bd", "a%E2%80%AEb%E2%81%A6c%E2%80%8Bd"},  // layout controls
        {__LINE__, "\u00a0\u3000", "%C2%A0%E3%80%80"},                            // other blanks
        {__LINE__, "\xff\xc3(\xed\xa0\x80\xc0\xaf", "%FF%C3(%ED%A0%80%C0%AF"},    // not UTF-8
        {__LINE__, std::string(64, 'x'), std::string(64, 'x')},
        {__LINE__, std::string(65, 'x'), std::string(64, 'x') + "\u2026"},
        // the cut is made in what is printed, never inside a character or an escape
        {__LINE__, std::string(63, 'x') + "\u0416", std::string(63, 'x') + "\u2026"},
        {__LINE__, std::string(62, 'x') + "\u0416", std::string(62, 'x') + "\u0416"},
        {__LINE__, std::string(62, 'x') + "%", std::string(62, 'x') + "\u2026"},
        {__LINE__, std::string(100, '\n'), twentyOneEscapes + "\u2026"},  // 63 bytes, not 64 + 2
        // characters a font draws as nothing: tags, variation selectors, fillers, joiners
        {__LINE__, "1\U000E0041", "1%F3%A0%81%81"},
        {__LINE__, "1\uFE0F", "1%EF%B8%8F"},
        {__LINE__, "\u3164\u115F\u1160\uFFA0", "%E3%85%A4%E1%85%9F%E1%85%A0%EF%BE%A0"},
        {__LINE__, "a\u034Fb", "a%CD%8Fb"},
        {__LINE__, "\u2800", "%E2%A0%80"},                        // the blank braille pattern
        {__LINE__, "\U0001D173x", "%F0%9D%85%B3x"},               // a musical format character
        {__LINE__, "\uE000\U000F0000", "%EE%80%80%F3%B0%80%80"},  // private use
        {__LINE__, "\U000E0080\uFFFF", "%F3%A0%82%80%EF%BF%BF"},  // unassigned, a non-character
        {__LINE__, "\u2028\u2029", "%E2%80%A8%E2%80%A9"},         // line and paragraph separators
        // combining marks: shown on a character shown as itself, two at most
        {__LINE__, "e\u0301", "e\u0301"},
        {__LINE__, "\u0438\u0306\u0301", "\u0438\u0306\u0301"},
        {__LINE__, "\u0301x", "%CC%81x"},                                      // nothing to sit on
        {__LINE__, " \u0301", "%20%CC%81"},                                    // nor on an escaped one
        {__LINE__, "e\u0301\u0302\u0303\u0304", "e\u0301\u0302%CC%83%CC%84"},  // a stack
        {__LINE__, "%\u20DD", "%25%E2%83%9D"},                                 // an enclosing mark
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Shown(row.text), row.shown);
    }
}

TEST(NumberG17, WritesWhatPrintfWritesInTheCLocale) {
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -12.5,
        0.1,
        1.0 / 3.0,
        100.0,
        1e16,
        1e17,
        123456789012345678.0,
        1e-4,
        1e-5,
        0.00012345678901234567,
        1e200,
        -1e-200,
        DBL_MAX,
        DBL_MIN,
        DBL_TRUE_MIN,
        std::nextafter(1.0, 2.0),
        9007199254740993.0,
        4.35,
        2.5e-308,
    };
    for (const double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.17g", v);
        EXPECT_EQ(NumberG17(v), expected);
    }
    EXPECT_EQ(NumberG17(-0.0), "-0");
    EXPECT_EQ(NumberG17(0.1), "0.10000000000000001");
    EXPECT_EQ(NumberG17(std::numeric_limits<double>::infinity()), "inf");
}

// The descriptor that the next open takes: the lowest free one.
int NextDescriptor() {
    const int fd = dup(0);
    close(fd);
    return fd;
}

std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// --trace reads a pipe twice through a spool: the caller's when it gives one,
// else a temporary file of the run's own, which it must not leave open.
TEST(RunDriver, TracedPipeIsSpooledWhereTheCallerSaysAndLeavesNoFileOpen) {
    const std::string input = "1 2 +\n";
    std::string firstOut;
    for (const bool given : {false, true}) {
        SCOPED_TRACE(given ? "spool given" : "spool of its own");
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        close(ends[1]);
        std::FILE* in = fdopen(ends[0], "r");
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        std::FILE* spool = given ? std::tmpfile() : nullptr;
        ASSERT_TRUE(in != nullptr && out != nullptr && err != nullptr);
        const int free = NextDescriptor();
        char program[] = "zv71-keys", trace[] = "--trace";
        char* argv[] = {program, trace};
        EXPECT_EQ(RunDriver(2, argv, {in, out, err, spool}), 0);
        EXPECT_EQ(NextDescriptor(), free);
        EXPECT_EQ(Contents(err), "");
        const std::string lines = Contents(out);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3) << lines;
        if (given) {
            EXPECT_EQ(Contents(spool), input);
            EXPECT_EQ(lines, firstOut);
            std::fclose(spool);
        }
        firstOut = lines;
        std::fclose(in);
        std::fclose(out);
        std::fclose(err);
    }
}

// Past its look-ahead a traced pipe is read on as it comes, not copied: the
// spool holds the look-ahead, the rest of the token that runs past it and a
// block, however long the stream.
TEST(RunDriver, ATracedPipeSpoolsNoMoreThanItsLookAhead) {
    constexpr int kTokens = 40;
    std::string input;
    for (int i = 0; i < kTokens; ++i) input += "paste=" + std::string(kMaxTokenBytes - 7, '0') + "\n";
    std::FILE* in = test::UnseekableStream(input);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    std::FILE* spool = std::tmpfile();
    ASSERT_TRUE(in != nullptr && out != nullptr && err != nullptr && spool != nullptr);
    char program[] = "zv71-keys", trace[] = "--trace";
    char* argv[] = {program, trace};
    EXPECT_EQ(RunDriver(2, argv, {in, out, err, spool}), 0);
    EXPECT_EQ(Contents(err), "");
    const std::string lines = Contents(out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kTokens);
    ASSERT_EQ(std::fseek(spool, 0, SEEK_END), 0);
    EXPECT_LE(static_cast<std::size_t>(std::ftell(spool)), kTraceLookAheadBytes + kMaxTokenBytes + 64 * 1024);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    std::fclose(spool);
}

}  // namespace
}  // namespace zv71::driver
