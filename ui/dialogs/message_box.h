#pragma once
// What the error box and the register listing share: the caption and the box.

#include <QMessageBox>
#include <QString>

class QWidget;

// The application's title: its display name, else its name, else the name of
// the program file (which is what Qt takes for the name when none is set).
QString ApplicationTitle();

// Runs a modal box with one OK button, the application's title as caption and
// the text shown as plain text, never as markup. Returns when it is closed.
void ExecMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text);
