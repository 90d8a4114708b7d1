#pragma once
// The application's standard error box.

#include <QString>

#include <string_view>

class QWidget;

// Shows a modal critical box: caption = the application's title, one OK
// button, the message as plain text (it may carry clipboard text), shortened
// with an ellipsis when it is too long to read. Returns when it is closed.
void ShowErrorBox(QWidget* parent, const QString& message);

// The same for the paste conversion's refusal of a clipboard text (UTF-8, of
// any size): its box text, with the text isolated from the sentence
// (QuotingBoxText).
void ShowConvertErrorBox(QWidget* parent, std::string_view text);
