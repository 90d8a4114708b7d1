/*
 * Moves X out as text and a number in, both with the machine's separator. Pasting takes two steps:
 * PreparePaste parks a valid number in PasteValue, and PasteX later enters it.
 */
#include "zv71/clipboard.h"

#include "stack.h"
#include "zv71/number_parse.h"
#include "zv71/number_text.h"

namespace zv71 {

std::string CopyText(const Machine& m) { return NumberText(m.state.X, m.separator); }

// Without a null character, find returns npos and the whole view is kept.
std::string_view PlainText(std::string_view clipboardText) { return clipboardText.substr(0, clipboardText.find('\0')); }

PasteCheck PreparePaste(Machine& m, std::optional<std::string_view> plainText) {
    if (!plainText) return PasteCheck::NoText;
    const std::optional<double> value = ParseNumberText(*plainText, m.separator);
    if (!value) return PasteCheck::NotNumber;
    // Reached only with a valid number; a refused text leaves PasteValue unchanged.
    m.state.PasteValue = *value;
    return PasteCheck::Number;
}

void PasteX(Machine& m) {
    LiftStack(m.state);
    m.state.X = m.state.PasteValue;
    FinishEntry(m);
}

}  // namespace zv71
