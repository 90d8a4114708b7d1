#pragma once
// One run of the driver: a started-up core on remembered surfaces, and the
// texts recorded by copy and regs.

#include <optional>
#include <string>
#include <utility>

#include "command.h"
#include "zv71/memory_surfaces.h"

namespace zv71::driver {

struct Session {
    explicit Session(std::string separator) : core(std::move(separator)) {}

    MemoryMachine core;
    std::optional<std::string> clipboard;  // the last text of copy
    std::optional<std::string> listing;    // the last text of regs
};

// Carries out one command. A fault the window would show in its error box does
// not escape: its box text (with the full stop) is returned, and the state is
// left as the operation left it. nullopt when nothing was raised.
std::optional<std::string> Run(Session& session, const Command& command);

}  // namespace zv71::driver
