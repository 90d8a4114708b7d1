#include "code_point.h"

#include <unicode/uchar.h>

namespace zv71::driver {

bool IsWhiteSpace(std::uint32_t cp) {
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

bool IsHidden(std::uint32_t cp) {
    const auto c = static_cast<UChar32>(cp);
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return true;
    default: break;
    }
    // The fillers (U+115F, U+1160, U+3164, U+FFA0), the variation selectors,
    // the tag characters and the rest that fonts draw as nothing; and the
    // blank braille pattern, which is a symbol but shows as a space.
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) || IsWhiteSpace(cp) || cp == 0x2800;
}

bool IsCombiningMark(std::uint32_t cp) {
    switch (u_charType(static_cast<UChar32>(cp))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK: return true;
    default: return false;
    }
}

bool IsVisibleSymbol(std::uint32_t cp) {
    if (IsHidden(cp) || IsCombiningMark(cp)) return false;
    switch (u_charType(static_cast<UChar32>(cp))) {
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: return false;
    default: return true;
    }
}

}  // namespace zv71::driver
