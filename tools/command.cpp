#include "command.h"

#include <optional>

#include "percent.h"

namespace zv71::driver {

namespace {

constexpr std::string_view kPastePrefix = "paste=";

}  // namespace

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

bool ReadCommand(std::string_view token, Command& command, std::string& problem) {
    command = Command{};
    if (const KeyInfo* key = FindKey(token)) {
        command.kind = CommandKind::Key;
        command.key = key;
        return true;
    }
    if (token == "deg") { command.kind = CommandKind::Degrees; return true; }
    if (token == "rad") { command.kind = CommandKind::Radians; return true; }
    if (token == "copy") { command.kind = CommandKind::Copy; return true; }
    if (token == "nopaste") { command.kind = CommandKind::NoPaste; return true; }
    if (token == "regs") { command.kind = CommandKind::Registers; return true; }
    if (token.starts_with(kPastePrefix)) {
        std::optional<std::string> text = PercentDecode(token.substr(kPastePrefix.size()));
        if (!text) {
            problem = "zv71-keys: bad percent escape in token '" + Printable(token) +
                      "' (write %XX with two hex digits, %25 for a literal %)";
            return false;
        }
        command.kind = CommandKind::Paste;
        command.pasteText = std::move(*text);
        return true;
    }
    problem = "zv71-keys: unknown token '" + Printable(token) + "'";
    return false;
}

}  // namespace zv71::driver
