#pragma once
// What a screen reader calls the window's containers that the layout table
// leaves unnamed: the client area, the etched line, the menu bar and menus.

class QMainWindow;

// After the components and the menus are built.
void NameContainers(QMainWindow& window);
