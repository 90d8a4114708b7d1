#include "percent.h"

#include <cstdint>

#include "code_point.h"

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string Shown(std::string_view text) {
    const bool cut = text.size() > kShownBytes;
    if (cut) text = text.substr(0, kShownBytes);
    std::string out;
    out.reserve(text.size() * 3 + 3);
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c > 0x20 && c < 0x7F) {
            if (c == '%' || c == '\'') {
                AppendEscaped(out, c);
            } else {
                out += c;
            }
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        const std::size_t length = ReadCodePoint(text.substr(i), cp);
        if (length > 0 && !IsHidden(cp)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            AppendEscaped(out, c);
            ++i;
        }
    }
    if (cut) out += "\u2026";
    return out;
}

}  // namespace zv71::driver
