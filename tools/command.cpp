/*
 * Turns one token into a Command by trying the key table, then the fixed words, then the paste=
 * prefix; the first match wins. A refusal returns false with one line in problem, where the token
 * is quoted through Shown so that hidden characters appear escaped.
 */
#include "command.h"

#include <optional>

#include "percent.h"

namespace zv71::driver {

namespace {

constexpr std::string_view kPastePrefix = "paste=";

// The quotes in the messages are cut so that no line passes about 100 bytes.

// The commands that stand for the angle switch and the menus.
struct Word {
    std::string_view token;
    CommandKind kind;
};
constexpr Word kWords[] = {
    {"deg", CommandKind::Degrees},     {"rad", CommandKind::Radians},    {"copy", CommandKind::Copy},
    {"nopaste", CommandKind::NoPaste}, {"regs", CommandKind::Registers},
};

}  // namespace

bool ReadCommand(std::string_view token, Command& command, std::string& problem) {
    // The standard input loops pass the same Command for each token, so a key or paste text left
    // from the previous one must be cleared.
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
    for (const Word& word : kWords) {
        if (token == word.token) {
            command.kind = word.kind;
            return true;
        }
    }
    if (token.starts_with(kPastePrefix)) {
        // A bare "paste=" decodes to an empty string, which is a value and not nullopt, so it is
        // accepted as a Paste.
        std::optional<std::string> text = PercentDecode(token.substr(kPastePrefix.size()));
        if (!text) {
            problem = "zv71-keys: bad percent escape in token '" + Shown(token, 16) +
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
