#pragma once
// The brief help window ("Краткая справка"): modeless, created hidden when it
// is first asked for, closing it only hides it.

#include <QWidget>

class HelpWindow : public QWidget {
public:
    // objectName "Form2"; contains the read-only Memo1. It is a window of its
    // own whatever the parent, and never keeps the program running by itself.
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front when it is already shown.
    void ShowInFront();

protected:
    // Escape closes it, as it closes a dialog: without a window manager
    // nothing else would from the keyboard.
    void keyPressEvent(QKeyEvent* event) override;
};
