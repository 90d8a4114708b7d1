#include "code_point.h"

#include "char_classes/classes.h"

namespace zv71::driver {

bool IsWhiteSpace(std::uint32_t cp) {
    return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
           cp == 0x3000;
}

bool IsHidden(std::uint32_t cp) {
    // Besides the hidden types: the fillers (U+115F, U+1160, U+3164, U+FFA0),
    // the variation selectors, the tag characters and the rest that fonts
    // draw as nothing; and the blank braille pattern, which is a symbol but
    // shows as a space.
    return (CharClassesOf(cp) & (kHiddenType | kDefaultIgnorable)) != 0 || IsWhiteSpace(cp) || cp == 0x2800;
}

bool IsCombiningMark(std::uint32_t cp) { return (CharClassesOf(cp) & kCombiningMark) != 0; }

bool IsVisibleSymbol(std::uint32_t cp) {
    return !IsHidden(cp) && (CharClassesOf(cp) & (kCombiningMark | kNumber)) == 0;
}

}  // namespace zv71::driver
