#pragma once
// The window's own accessible objects, where Qt's would say the wrong thing
// or cost a copy of a whole display line at each digit: the angle switch
// (its unit, never the number 0 or 1), a display line (its name and text,
// read when asked) and the announcer's status bar and notification.

// Installs the one factory for them all, once however often it is called.
// Call before the window names anything: a name change already makes Qt
// build and keep the accessible object, from whatever factory it knows then.
void InstallAccessibleWidgets();
