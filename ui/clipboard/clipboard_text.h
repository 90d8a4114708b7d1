#pragma once
// Plain text to and from the desktop clipboard, in the core's UTF-8.

#include <optional>
#include <string>

// The clipboard's plain text, up to its first zero character, or nullopt when
// it holds none. An empty text is a text (and no number); a clipboard that
// offers text and then hands over nothing (its owner refuses, dies during the
// transfer or never answers) holds none. Qt tells the two apart on X11 and
// within the program; on Wayland it reads an empty text as nothing handed over.
std::optional<std::string> ReadClipboardText();

// How the bytes of one target of the clipboard read: UTF-8 taken as it is,
// UTF-8 or Latin-1 decoded (a bad sequence becomes U+FFFD).
enum class TargetText { Utf8Bytes, Utf8, Latin1 };

// What ReadClipboardText makes of a target's bytes: the text up to its first
// zero character. Safe on any thread.
std::string TextOfTarget(std::string bytes, TargetText how);

// Replaces the clipboard's content with this plain text.
void WriteClipboardText(const std::string& text);
