#include "percent.h"

#include <algorithm>
#include <cstdint>

#include "code_point.h"
#include "zv71/utf8.h"

namespace zv71::driver {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendEscaped(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); i += 3) {
        // The bytes up to the next escape, in one step: a paste may be long.
        const std::size_t escape = std::min(text.find('%', i), text.size());
        out.append(text.substr(i, escape - i));
        i = escape;
        if (i == text.size()) break;
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string Shown(std::string_view text, std::size_t limit) {
    std::string out, piece;
    // Marks are shown on a character shown as itself, at most kMarksShown of
    // them: one that has nothing to sit on, or one of a stack, could hide or
    // blot out what is around it.
    std::size_t marks = kMarksShown;
    for (std::size_t i = 0; i < text.size();) {
        piece.clear();
        std::uint32_t cp = 0;
        std::size_t length = ReadCodePoint(text.substr(i), cp);
        if (length == 0) {
            length = 1;
            AppendEscaped(piece, text[i]);
            marks = kMarksShown;
        } else if (cp == '%' || cp == '\'' || IsHidden(cp) || (IsCombiningMark(cp) && marks == kMarksShown)) {
            for (std::size_t k = 0; k < length; ++k) AppendEscaped(piece, text[i + k]);
            marks = kMarksShown;
        } else {
            piece.assign(text.substr(i, length));
            marks = IsCombiningMark(cp) ? marks + 1 : 0;
        }
        if (out.size() + piece.size() > limit) {
            out += "\u2026";
            break;
        }
        out += piece;
        i += length;
    }
    return out;
}

}  // namespace zv71::driver
