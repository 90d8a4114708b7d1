#include "command.h"

#include <optional>

#include "percent.h"

namespace zv71::driver {

namespace {

constexpr std::string_view kPastePrefix = "paste=";

}  // namespace

bool ReadCommand(std::string_view token, Command& command, std::string& problem) {
    command = Command{};
    if (token.size() > kMaxTokenBytes) {
        problem = "zv71-keys: token '" + Shown(token) + "' longer than " + std::to_string(kMaxTokenBytes) + " bytes";
        return false;
    }
    if (const KeyInfo* key = FindKey(token)) {
        command.kind = CommandKind::Key;
        command.key = key;
        return true;
    }
    if (token == "deg") {
        command.kind = CommandKind::Degrees;
        return true;
    }
    if (token == "rad") {
        command.kind = CommandKind::Radians;
        return true;
    }
    if (token == "copy") {
        command.kind = CommandKind::Copy;
        return true;
    }
    if (token == "nopaste") {
        command.kind = CommandKind::NoPaste;
        return true;
    }
    if (token == "regs") {
        command.kind = CommandKind::Registers;
        return true;
    }
    if (token.starts_with(kPastePrefix)) {
        std::optional<std::string> text = PercentDecode(token.substr(kPastePrefix.size()));
        if (!text) {
            problem = "zv71-keys: bad percent escape in token '" + Shown(token) +
                      "' (write %XX with two hex digits, %25 for a literal %)";
            return false;
        }
        command.kind = CommandKind::Paste;
        command.pasteText = std::move(*text);
        return true;
    }
    problem = "zv71-keys: unknown token '" + Shown(token) + "'";
    return false;
}

}  // namespace zv71::driver
