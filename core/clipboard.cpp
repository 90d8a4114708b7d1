#include "clipboard.h"

#include "faults.h"
#include "number_parse.h"
#include "number_text.h"
#include "stack.h"

namespace zv71 {

std::string CopyText(const Machine& m) { return NumberText(m.state.X, m.separator); }

bool PreparePaste(Machine& m, const std::optional<std::string>& clipboardText) {
    if (!clipboardText) return false;
    const std::optional<double> value = ParseNumberText(*clipboardText, m.separator);
    if (!value) throw ConvertError(*clipboardText);
    m.state.PasteValue = *value;
    return true;
}

void PasteX(Machine& m) {
    LiftStack(m.state);
    m.state.X = m.state.PasteValue;
    FinishEntry(m);
}

}  // namespace zv71
