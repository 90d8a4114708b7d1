#pragma once
// What one driver token asks for: a key press or one of the driver's commands.

#include <cstddef>
#include <string>
#include <string_view>

#include "zv71/keys.h"

namespace zv71::driver {

enum class CommandKind {
    Key,        // press a key of the keyboard
    Degrees,    // deg: the angle switch to degrees
    Radians,    // rad: the angle switch to radians
    Copy,       // copy: record what "Копировать" would put on the clipboard
    Paste,      // paste=TEXT: the pop-up's paste preparation on TEXT, then "Вставить"
    NoPaste,    // nopaste: the pop-up's paste preparation on a clipboard without text
    Registers,  // regs: record the register listing
};

struct Command {
    CommandKind kind = CommandKind::Key;
    const KeyInfo* key = nullptr;  // for Key
    std::string pasteText;         // for Paste, already percent-decoded
};

// The most one token may hold, paste= text and all: far beyond any number
// text, and it keeps a stream without blanks from filling the memory.
inline constexpr std::size_t kMaxTokenBytes = std::size_t{1} << 20;

// Reads a token into command. On a token it does not know, or one longer than
// kMaxTokenBytes, returns false and puts into problem one line that names it,
// for standard error.
bool ReadCommand(std::string_view token, Command& command, std::string& problem);

}  // namespace zv71::driver
