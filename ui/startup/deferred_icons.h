#pragma once
// The application's style, with the menu bar's overflow icons read only when
// they are first drawn.

class QStyle;

// The desktop's style (or QT_STYLE_OVERRIDE's), unchanged but for this: Qt
// reads the overflow button's PNG files for every menu bar, through a reader
// that first offers them to every image-format plugin, loading each, for a
// button that a window as wide as its menus never shows.
QStyle* MakeApplicationStyle();
