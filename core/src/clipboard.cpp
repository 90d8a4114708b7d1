#include "zv71/clipboard.h"

#include "stack.h"
#include "zv71/faults.h"
#include "zv71/number_parse.h"
#include "zv71/number_text.h"

namespace zv71 {

std::string CopyText(const Machine& m) { return NumberText(m.state.X, m.separator); }

std::string_view PlainText(std::string_view clipboardText) { return clipboardText.substr(0, clipboardText.find('\0')); }

bool PreparePaste(Machine& m, const std::optional<std::string>& clipboardText) {
    if (!clipboardText) return false;
    return PreparePaste(m, *clipboardText, *clipboardText);
}

bool PreparePaste(Machine& m, std::string_view clipboardText, std::string_view quoted) {
    const std::optional<double> value = ParseNumberText(PlainText(clipboardText), m.separator);
    if (!value) throw ConvertError(PlainText(quoted));
    m.state.PasteValue = *value;
    return true;
}

void PasteX(Machine& m) {
    LiftStack(m.state);
    m.state.X = m.state.PasteValue;
    FinishEntry(m);
}

}  // namespace zv71
