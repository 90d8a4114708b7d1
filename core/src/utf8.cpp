/*
 * Decodes the UTF-8 sequence at the front of a text and computes how many UTF-8 bytes a UTF-16
 * text needs. The reader returns the bytes consumed, or 0 for empty and malformed input alike,
 * when cp may already hold a partial value.
 */
#include "zv71/utf8.h"

namespace zv71 {

std::size_t ReadCodePoint(std::string_view text, std::uint32_t& cp) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // C0 and C1 could only begin overlong forms of ASCII, so they are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, cp = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, cp = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, cp = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuationByte(text[i])) return 0;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    // E0 80 80 decodes to 0, below 0x800, and is refused as overlong; F4 90 80 80 gives 0x110000,
    // past the last code point.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::size_t Utf8SizeOfUtf16(std::u16string_view text) {
    const auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    std::size_t size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            size += 1;
        } else if (c < 0x800) {
            size += 2;
        } else if (isHigh(c) && i + 1 < text.size() && isLow(text[i + 1])) {
            size += 4;
            ++i;
        } else {
            // An unpaired surrogate also counts three bytes, as U+FFFD would.
            size += 3;
        }
    }
    return size;
}

}  // namespace zv71
