#pragma once

#include <QIcon>

// The program's icon, drawn here rather than loaded from a file.
QIcon AppIcon();
