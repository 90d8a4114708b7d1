// The table written at build time answers for every code point as the ICU it
// was written from does, runs' edges included.

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include "char_classes/classes.h"

namespace zv71::driver {
namespace {

std::uint8_t FromIcu(UChar32 c) {
    std::uint8_t bits = 0;
    const std::int8_t type = u_charType(c);
    if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR ||
        type == U_SURROGATE || type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR)
        bits |= kHiddenType;
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK)
        bits |= kCombiningMark;
    if (type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER) bits |= kNumber;
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) bits |= kDefaultIgnorable;
    return bits;
}

TEST(CharClasses, EveryCodePointAsIcuSaysAndNothingBeyond) {
    int wrong = 0;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        if (CharClassesOf(static_cast<std::uint32_t>(c)) != FromIcu(c) && ++wrong <= 5) ADD_FAILURE() << std::hex << c;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CharClassesOf(0x110000), kHiddenType);
    EXPECT_EQ(CharClassesOf(0xFFFFFFFF), kHiddenType);
}

}  // namespace
}  // namespace zv71::driver
