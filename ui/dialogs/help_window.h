#pragma once
// The brief help window ("Краткая справка"): modeless, created hidden at
// start-up, closing it only hides it.

#include <QWidget>

class HelpWindow : public QWidget {
public:
    // objectName "Form2"; contains the read-only Memo1.
    explicit HelpWindow(QWidget* parent = nullptr);
};
