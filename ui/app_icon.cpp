#include "app_icon.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {

// 32 x 32, a palette of 16 colours or fewer: a small calculator.
const char* const kIcon[] = {
    "32 32 9 1",
    ". c None",
    "G c #008000",
    "g c #808080",
    "k c #000000",
    "l c #00FF00",
    "o c #808000",
    "r c #FF0000",
    "s c #C0C0C0",
    "w c #FFFFFF",
    "................................",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "....kwwwwwwwwwwwwwwwwwwwwwwk....",
    "....kwssssssssssssssssssssgk....",
    "....kwsggggggggggggggggggsgk....",
    "....kwsgkkkkkkkklllkklkkwsgk....",
    "....kwsgkkkkkkkkkklkllkkwsgk....",
    "....kwsgkGGGGGkkkklkklkkwsgk....",
    "....kwsgkkkkkkkkklkkklkkwsgk....",
    "....kwsgkkkkkkkkklkklllkwsgk....",
    "....kwsgkkkkkkkkkkkkkkkkwsgk....",
    "....kwsgwwwwwwwwwwwwwwwwwsgk....",
    "....kwssssssssssssssssssssgk....",
    "....kwssssssssssssssssssssgk....",
    "....kwswwwoswwwoswwwoswwwogk....",
    "....kwsoooosoooosoooosoooogk....",
    "....kwsoooosoooosoooosoooogk....",
    "....kwssssssssssssssssssssgk....",
    "....kwswwwgswwwgswwwgswwwggk....",
    "....kwswssgswssgswssgswssggk....",
    "....kwsggggsggggsggggsgggggk....",
    "....kwssssssssssssssssssssgk....",
    "....kwswwwgswwwgswwwgswwwggk....",
    "....kwswssgswssgswssgswssggk....",
    "....kwsggggsggggsggggsgggggk....",
    "....kwssssssssssssssssssssgk....",
    "....kwswwwgswwwgswwwgsrrrrgk....",
    "....kwswssgswssgswssgsrrrrgk....",
    "....kwsggggsggggsggggsrrrrgk....",
    "....kwgggggggggggggggggggggk....",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................"
};

}  // namespace

QIcon AppIcon() {
    const QPixmap picture(kIcon);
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
