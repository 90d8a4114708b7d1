#pragma once
// The application's standard error box.

#include <QString>

class QWidget;

namespace zv71 {
class ConvertError;
}

// Shows a modal critical box: caption = the application's title, one OK
// button, the message as plain text (it may carry clipboard text), shortened
// with an ellipsis when it is too long to read. Returns when it is closed.
void ShowErrorBox(QWidget* parent, const QString& message);

// The same for the paste conversion's refusal: its box text, with the quoted
// clipboard text isolated from the sentence (QuotingBoxText).
void ShowQuotingErrorBox(QWidget* parent, const zv71::ConvertError& e);
