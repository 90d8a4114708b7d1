#pragma once
// UTF-8 text: counting its characters (the X line may hold "ЕГГОГ") and
// reading one where the bytes may be anything.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zv71 {

inline bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

inline std::size_t Utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += !IsContinuationByte(c);
    return n;
}

// The first `count` characters of text (all of it when it is shorter).
inline std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (count == 0) break;
            --count;
        }
    }
    return text.substr(0, i);
}

// The length of the well-formed UTF-8 sequence at the start of text (no
// overlong form, no surrogate, at most U+10FFFF), its code point into cp;
// 0 when the text does not start with one.
std::size_t ReadCodePoint(std::string_view text, std::uint32_t& cp);

// The size in UTF-8 of UTF-16 text, each unpaired surrogate taken as the
// U+FFFD that an encoder writes for it.
std::size_t Utf8SizeOfUtf16(std::u16string_view text);

}  // namespace zv71
