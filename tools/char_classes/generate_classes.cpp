// Writes the table of runs that classes.cpp searches, from ICU: a build-time
// tool, never installed.

#include <unicode/uchar.h>

#include <cstdint>
#include <cstdio>

namespace {

// The literals 1, 2, 4 and 8 must equal CharClassBits in classes.h, which is not included here, so
// a change there has to be repeated by hand.
std::uint8_t Classes(UChar32 c) {
    std::uint8_t bits = 0;
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: bits |= 1; break;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK: bits |= 4; break;
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: bits |= 8; break;
    default: break;
    }
    // Tested apart from the type because the two can overlap: U+FE0F is a non-spacing mark and
    // ignorable, so it gets 4 | 2 = 6.
    if (u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) bits |= 2;
    return bits;
}

}  // namespace

int main() {
    std::printf("// Written by generate_classes from ICU %s (Unicode %s).\n", U_ICU_VERSION, U_UNICODE_VERSION);
    // No class value is -1, so a run starting at 0 is written first, as the lookup in
    // CharClassesOf requires.
    int last = -1;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const int bits = Classes(c);
        if (bits != last) std::printf("{0x%X, %d},\n", static_cast<unsigned>(c), bits);
        last = bits;
    }
    return std::ferror(stdout) ? 1 : 0;
}
