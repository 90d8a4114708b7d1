#pragma once
// The register listing's plain message box.

#include <QString>

class QWidget;

// Shows the listing text in a modal box: caption = the application's title,
// one OK button, plain text. Returns when it is closed.
void ShowRegisterBox(QWidget* parent, const QString& listing);
