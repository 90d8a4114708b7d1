#pragma once
// What one driver token asks for: a key press or one of the driver's commands.

#include <string>
#include <string_view>

#include "keys.h"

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

// Reads a token into command. On a token it does not know, returns false and
// puts into problem one line that names it, for standard error.
bool ReadCommand(std::string_view token, Command& command, std::string& problem);

// A token or argument made printable on one line: control bytes as \xHH.
std::string Printable(std::string_view text);

}  // namespace zv71::driver
