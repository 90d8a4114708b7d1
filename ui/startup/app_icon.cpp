/*
 * Decodes the icon resource, builds a three-size icon from it and sets that application-wide; a
 * failed read travels on as a null image and leaves the icon empty.
 */
#include "app_icon.h"

#include <png.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include "desktop_identity.h"

namespace {

QImage ReadWithLibpng(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.constData(), std::size_t(data.size()))) return {};
    // Must come between the two calls: the first fills in the file's own format, and this makes
    // the second write four bytes a pixel, as Format_RGBA8888 expects.
    png.format = PNG_FORMAT_RGBA;
    QImage image(int(png.width), int(png.height), QImage::Format_RGBA8888);
    if (image.isNull() ||
        !png_image_finish_read(&png, nullptr, image.bits(), png_int_32(image.bytesPerLine()), nullptr)) {
        // A null image skips the finishing call, so what the first call allocated has to be
        // released here.
        png_image_free(&png);
        return {};
    }
    return image;
}

}  // namespace

QIcon AppIcon(IconReader reader) {
    const QString path = QString::fromUtf8(kIconResource);
    const QPixmap picture = QPixmap::fromImage(reader == IconReader::Libpng ? ReadWithLibpng(path) : QImage(path));
    QIcon icon(picture);
    // Both sizes scale the original: 32 pixels give 64, then 128.
    for (int factor : {2, 4}) {
        // Whole pixels grow into blocks: no smoothing, no blur.
        icon.addPixmap(picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return icon;
}

void SetDesktopIdentity(IconReader reader) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(kDesktopFileName));
    QGuiApplication::setWindowIcon(AppIcon(reader));
}
