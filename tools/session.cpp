#include "session.h"

#include <exception>
#include <new>

#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/listing.h"

namespace zv71::driver {

namespace {

void Carry(Session& s, const Command& command) {
    switch (command.kind) {
    case CommandKind::Key: command.key->press(s.core.machine); break;
    case CommandKind::Degrees: s.core.angle.position = 1; break;
    case CommandKind::Radians: s.core.angle.position = 0; break;
    case CommandKind::Copy: s.clipboard = CopyText(s.core.machine); break;
    case CommandKind::Paste:
        if (PreparePaste(s.core.machine, command.pasteText, command.pasteText)) PasteX(s.core.machine);
        break;
    case CommandKind::NoPaste: PreparePaste(s.core.machine, std::nullopt); break;
    case CommandKind::Registers: s.listing = RegisterListing(s.core.machine.state, s.core.machine.separator); break;
    }
}

}  // namespace

std::optional<std::string> Run(Session& session, const Command& command) {
    try {
        Carry(session, command);
    } catch (const std::bad_alloc&) {
        throw;  // the driver's own failure, not the calculator's
    } catch (const std::exception& e) {
        return ErrorBoxText(e);
    }
    return std::nullopt;
}

}  // namespace zv71::driver
