#pragma once

class QWidget;

// Keeps a desktop's platform theme from adding access letters ("&") to the
// captions of this widget and its children at run time: the captions are
// fixed, and no Alt+letter may press a key.
void DisableAutomaticAccelerators(QWidget* widget);
