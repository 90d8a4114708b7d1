#pragma once
// The calculator's face keeps one look on every desktop: its keys, switch,
// panels and lines are drawn by a style of the program's choosing, while the
// menus, boxes and help window follow the desktop's.

#include <memory>

class QStyle;
class QWidget;

std::unique_ptr<QStyle> MakeFaceStyle();

// The face and everything in it; a style set on a widget reaches none of its
// children by itself.
void UseFaceStyle(QWidget& face, QStyle& style);
