/*
 * Turns X into text for copying, and pastes in two steps: PreparePaste leaves the parsed number in
 * PasteValue, and PasteX takes it from there, so a successful PreparePaste must come first.
 */
#include "clipboard.h"

#include <algorithm>

#include "faults.h"
#include "number_parse.h"
#include "number_text.h"
#include "stack.h"

namespace zv71 {

std::string CopyText(const Machine& m) { return NumberText(m.state.X, m.separator); }

bool PreparePaste(Machine& m, const std::optional<std::string>& clipboardText) {
    if (!clipboardText) return false;
    // Plain clipboard text ends at its first zero byte.
    const std::string_view text(clipboardText->data(), std::min(clipboardText->find('\0'), clipboardText->size()));
    const std::optional<double> value = ParseNumberText(text, m.separator);
    if (!value) throw ConvertError(text);
    m.state.PasteValue = *value;
    return true;
}

void PasteX(Machine& m) {
    LiftStack(m.state);
    // Written after the lift, so the old X survives in Y.
    m.state.X = m.state.PasteValue;
    FinishEntry(m);
}

}  // namespace zv71
