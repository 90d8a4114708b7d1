#pragma once

#include <QIcon>

// The program's icon, the 32 x 32 picture the desktop entry installs, built
// in: that picture and the same with every pixel doubled and quadrupled, so
// that it stays sharp on a screen of twice or four times 96 dpi.
// Read with libpng, or with Qt's reader, which first lists every
// image-format plugin installed (the bench's build compares the two).
enum class IconReader { Libpng, Qt };
QIcon AppIcon(IconReader reader = IconReader::Libpng);

// What the desktop knows the program by: the id of its desktop entry (the
// shell finds the icon through it on Wayland) and the icon of its windows.
// Call once the application object exists.
void SetDesktopIdentity(IconReader reader = IconReader::Libpng);
