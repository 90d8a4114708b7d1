#pragma once
// The brief help window ("Краткая справка"): modeless, created hidden at
// start-up, closing it only hides it.

#include <QWidget>

class HelpWindow : public QWidget {
public:
    // objectName "Form2"; contains the read-only Memo1. Give the main window
    // as parent: the help window then stays a window of its own, goes with
    // the main window, and never keeps the program running by itself.
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window, or brings it to the front when it is already shown.
    void ShowInFront();
};
