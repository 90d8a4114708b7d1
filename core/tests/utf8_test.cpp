// UTF-8: reading one character from any bytes, counting and cutting text.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zv71/utf8.h"

namespace zv71 {
namespace {

struct GoodRow {
    int line;
    std::string_view bytes;
    std::uint32_t cp;
    std::size_t length;  // bytes read; the rest of the text is left alone
};

const GoodRow kGood[] = {
    {__LINE__, "A", 0x41, 1},
    {__LINE__, std::string_view("\0x", 2), 0, 1},  // NUL is a character like any
    {__LINE__, "\x7F", 0x7F, 1},
    {__LINE__, "\xC2\x80", 0x80, 2},           // the least of two bytes
    {__LINE__, "\xD0\x95\xD0\x93", 0x415, 2},  // "Е" of "ЕГГОГ", one character only
    {__LINE__, "\xDF\xBF", 0x7FF, 2},
    {__LINE__, "\xE0\xA0\x80", 0x800, 3},   // the least of three
    {__LINE__, "\xD9\xAB", 0x66B, 2},       // the Arabic decimal separator
    {__LINE__, "\xED\x9F\xBF", 0xD7FF, 3},  // just below the surrogates
    {__LINE__, "\xEE\x80\x80", 0xE000, 3},  // just above them
    {__LINE__, "\xEF\xBF\xBF", 0xFFFF, 3},
    {__LINE__, "\xF0\x90\x80\x80", 0x10000, 4},   // the least of four
    {__LINE__, "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},  // the last code point
};

TEST(ReadCodePoint, ReadsWellFormedSequences) {
    for (const GoodRow& row : kGood) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        std::uint32_t cp = 0xFFFFFFFF;
        EXPECT_EQ(ReadCodePoint(row.bytes, cp), row.length);
        EXPECT_EQ(cp, row.cp);
    }
}

struct BadRow {
    int line;
    std::string_view bytes;
};

const BadRow kBad[] = {
    {__LINE__, ""},
    {__LINE__, "\x80"},  // a continuation byte first
    {__LINE__, "\xBF"},
    {__LINE__, "\xC0\x80"},          // overlong NUL
    {__LINE__, "\xC1\xBF"},          // overlong 0x7F
    {__LINE__, "\xE0\x9F\xBF"},      // overlong 0x7FF
    {__LINE__, "\xF0\x8F\xBF\xBF"},  // overlong 0xFFFF
    {__LINE__, "\xED\xA0\x80"},      // a surrogate, U+D800
    {__LINE__, "\xED\xBF\xBF"},      // U+DFFF
    {__LINE__, "\xF4\x90\x80\x80"},  // beyond U+10FFFF
    {__LINE__, "\xF5\x80\x80\x80"},  // a lead byte that never starts a sequence
    {__LINE__, "\xFF"},
    {__LINE__, std::string_view("\xD0\x95", 1)},  // cut short where the next byte would end it
    {__LINE__, std::string_view("\xE2\x82\xAC", 2)},
    {__LINE__, std::string_view("\xF0\x9F\x98\x80", 3)},
    {__LINE__, "\xD0\x41"},  // a continuation byte missing
    {__LINE__, "\xE2\x41\x82"},
    {__LINE__, "\xF0\x9F\x98\x41"},
};

TEST(ReadCodePoint, RefusesWhatIsNotOneCharacter) {
    for (const BadRow& row : kBad) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        std::uint32_t cp = 0;
        EXPECT_EQ(ReadCodePoint(row.bytes, cp), 0u);
    }
}

TEST(Utf8Text, CountsAndCutsByCharacters) {
    const std::string_view word = "\xD0\x95\xD0\x93\xD0\x93\xD0\x9E\xD0\x93";  // "ЕГГОГ"
    EXPECT_EQ(Utf8Length(word), 5u);
    EXPECT_EQ(Utf8Length("1,5 E0"), 6u);
    EXPECT_EQ(Utf8Prefix(word, 2), "\xD0\x95\xD0\x93");  // never half a character
    EXPECT_EQ(Utf8Prefix(word, 0), "");
    EXPECT_EQ(Utf8Prefix(word, 9), word);  // a count beyond the text takes all of it
    EXPECT_EQ(Utf8Prefix("Err", 2), "Er");
}

struct SizeRow {
    int line;
    std::u16string_view text;
    std::size_t size;
};

const SizeRow kSizes[] = {
    {__LINE__, u"", 0},
    {__LINE__, u"\u007F", 1},
    {__LINE__, u"\u0080", 2},
    {__LINE__, u"\u07FF", 2},
    {__LINE__, u"\u0800", 3},
    {__LINE__, u"\uFFFF", 3},
    {__LINE__, u"\U00010000", 4},  // a surrogate pair
    {__LINE__, u"\U0010FFFF", 4},
    {__LINE__, u"ЕГГОГ 1,5", 14},
    {__LINE__, std::u16string_view(u"\xD800", 1), 3},  // unpaired: U+FFFD
    {__LINE__, std::u16string_view(u"\xDC00", 1), 3},
    {__LINE__, std::u16string_view(u"\xDC00\xD800", 2), 6},  // the wrong order pairs nothing
    {__LINE__, std::u16string_view(u"\xD800\xD800\xDC00", 3), 7},
    {__LINE__, std::u16string_view(u"\xD800\x0041", 2), 4},
    {__LINE__, std::u16string_view(u"\xD800\x0415", 2), 5},  // only a low surrogate completes a pair
    {__LINE__, std::u16string_view(u"\xD800\xD800", 2), 6},
};

TEST(Utf8Text, MeasuresUtf16AsItsEncoderWrites) {
    for (const SizeRow& row : kSizes) {
        SCOPED_TRACE(::testing::Message() << "line " << row.line);
        EXPECT_EQ(Utf8SizeOfUtf16(row.text), row.size);
    }
}

}  // namespace
}  // namespace zv71
