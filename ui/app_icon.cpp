#include "app_icon.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace {

// The installed 32 x 32 picture, built into the program.
constexpr const char* kIconResource = ":/icons/io.github.zv71.Calculator.png";

QImage ReadIcon() {
    QFile file(QString::fromUtf8(kIconResource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Named as PNG, so that Qt's own reader takes it without offering it to
    // every image-format plugin first.
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QIcon AppIcon() {
    const QPixmap picture = QPixmap::fromImage(ReadIcon());
    QIcon icon(picture);
    for (int factor : {2, 4}) {
        // Whole pixels grow into blocks: no smoothing, no blur.
        icon.addPixmap(picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return icon;
}

void SetDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
    QGuiApplication::setWindowIcon(AppIcon());
}
