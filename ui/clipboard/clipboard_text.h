#pragma once
// Plain text to and from the desktop clipboard, in the core's UTF-8.

#include <optional>
#include <string>

// The clipboard's plain text, up to its first zero character, or nullopt when
// it holds none. A clipboard that offers text and then hands over nothing (its
// owner refuses, or dies during the transfer) cannot be told from one whose
// text is empty; neither has a number to paste, so both count as no text.
std::optional<std::string> ReadClipboardText();

// How the bytes of one target of the clipboard read: UTF-8 taken as it is,
// UTF-8 or Latin-1 decoded (a bad sequence becomes U+FFFD).
enum class TargetText { Utf8Bytes, Utf8, Latin1 };

// What ReadClipboardText makes of a target's bytes: the text up to its first
// zero character, or nullopt when that is empty. Safe on any thread.
std::optional<std::string> TextOfTarget(std::string bytes, TargetText how);

// Replaces the clipboard's content with this plain text.
void WriteClipboardText(const std::string& text);
