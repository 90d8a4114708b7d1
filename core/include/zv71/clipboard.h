#pragma once
// The core side of the X line's pop-up menu: copy and paste of X as text.
// The caller moves the text to and from the real clipboard.

#include <optional>
#include <string>
#include <string_view>

#include "zv71/machine.h"

namespace zv71 {

// The text "Копировать" puts on the clipboard: NumberText of X, whatever the
// X line shows. Changes nothing.
std::string CopyText(const Machine& m);

// Plain clipboard text ends at its first zero byte: the text before it.
std::string_view PlainText(std::string_view clipboardText);

// Run when the pop-up is about to open. clipboardText is the clipboard's plain
// text, or nullopt when it holds none. Returns whether "Вставить" is enabled.
// Text that is not a number throws ConvertError and changes nothing.
bool PreparePaste(Machine& m, const std::optional<std::string>& clipboardText);

// The same for clipboard text that is there. A text too long to be read
// whole in a message may be refused with its shortened form `quoted` in the
// message instead; quoted is the whole text in the other overload.
bool PreparePaste(Machine& m, std::string_view clipboardText, std::string_view quoted);

// "Вставить": lifts the stack, X <- PasteValue, FinishEntry.
void PasteX(Machine& m);

}  // namespace zv71
