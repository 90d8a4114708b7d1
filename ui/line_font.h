#pragma once
// The font a display line draws one text in. A line is of fixed width and
// right-aligned: a text wider than the line would lose its front, and with
// it the sign or the leading digits, so such a text is condensed instead.

#include <QFont>
#include <QString>

// The line's own font when the text fits the width; otherwise the same face
// and size, condensed just enough that the whole text fits.
QFont LineFontFor(const QFont& lineFont, const QString& text, int width);
