#include "session.h"

#include <exception>
#include <new>
#include <string_view>

#include "zv71/clipboard.h"
#include "zv71/faults.h"
#include "zv71/listing.h"

namespace zv71::driver {

namespace {

// The refusal of a paste text is the one failure that is no exception: its
// box text is returned.
std::optional<std::string> Carry(Session& s, const Command& command) {
    switch (command.kind) {
    case CommandKind::Key: command.key->press(s.core.machine); break;
    case CommandKind::Degrees: s.core.angle.position = 1; break;
    case CommandKind::Radians: s.core.angle.position = 0; break;
    case CommandKind::Copy: s.clipboard = CopyText(s.core.machine); break;
    case CommandKind::Paste: {
        const std::string_view text = PlainText(command.pasteText);
        const PasteCheck check = PreparePaste(s.core.machine, text);
        if (check == PasteCheck::NotNumber) return ConvertErrorBoxText(text);
        if (check == PasteCheck::Number) PasteX(s.core.machine);
        break;
    }
    case CommandKind::NoPaste: PreparePaste(s.core.machine, std::nullopt); break;
    case CommandKind::Registers: s.listing = RegisterListing(s.core.machine.state, s.core.machine.separator); break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Run(Session& session, const Command& command) {
    try {
        return Carry(session, command);
    } catch (const std::bad_alloc&) {
        throw;  // the driver's own failure, not the calculator's
    } catch (const std::exception& e) {
        return ErrorBoxText(e);
    }
}

}  // namespace zv71::driver
