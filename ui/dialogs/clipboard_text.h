#pragma once
// Plain text to and from the desktop clipboard, in the core's UTF-8.

#include <optional>
#include <string>

// The clipboard's plain text, or nullopt when it holds none.
std::optional<std::string> ReadClipboardText();
// Replaces the clipboard's content with this plain text.
void WriteClipboardText(const std::string& text);
