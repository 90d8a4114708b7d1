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

// What the clipboard's text comes to when the pop-up is about to open.
enum class PasteCheck {
    NoText,     // "Вставить" disabled; nothing changed
    Number,     // "Вставить" enabled: PasteValue holds the text's number
    NotNumber,  // the text is refused (ConvertErrorBoxText tells it); nothing changed
};

// Run when the pop-up is about to open. plainText is the clipboard's plain
// text (PlainText of what it holds), or nullopt when it holds none.
PasteCheck PreparePaste(Machine& m, std::optional<std::string_view> plainText);

// "Вставить": lifts the stack, X <- PasteValue, FinishEntry.
void PasteX(Machine& m);

}  // namespace zv71
