#pragma once
// The core side of the X line's pop-up menu: copy and paste of X as text.
// The caller moves the text to and from the real clipboard.

#include <optional>
#include <string>
#include <string_view>

#include "machine.h"

namespace zv71 {

// The text "Копировать" puts on the clipboard: NumberText of X, whatever the
// X line shows. Changes nothing.
std::string CopyText(const Machine& m);

// Run when the pop-up is about to open. clipboardText is the clipboard's plain
// text, or nullopt when it holds none. Returns whether "Вставить" is enabled.
// Text that is not a number throws ConvertError and changes nothing.
bool PreparePaste(Machine& m, const std::optional<std::string>& clipboardText);

// "Вставить": lifts the stack, X <- PasteValue, FinishEntry.
void PasteX(Machine& m);

}  // namespace zv71
