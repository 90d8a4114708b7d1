#include "face_style.h"

#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

std::unique_ptr<QStyle> MakeFaceStyle() {
    // Built into Qt Widgets, so it is there on every machine, and found
    // without looking through the style plugins.
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
}

void UseFaceStyle(QWidget& face, QStyle& style) {
    face.setStyle(&style);
    for (QWidget* part : face.findChildren<QWidget*>()) part->setStyle(&style);
}
