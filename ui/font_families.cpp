#include "font_families.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <initializer_list>

#include "stand_in_fonts.h"

namespace {

// Every glyph the Symbol faces and legends need.
constexpr char32_t kSymbolGlyphs[] = {U'×', U'÷', U'↑', U'↓', U'→', U'ω', U'π', U'√'};

QString FirstInstalled(const QStringList& installed, std::initializer_list<const char*> candidates) {
    for (const char* candidate : candidates) {
        QString family = QString::fromUtf8(candidate);
        if (installed.contains(family)) return family;
    }
    return {};
}

bool HasSymbolGlyphs(const QString& family) {
    // At the window font's size, whose face is loaded anyway: at any other
    // size the face would be loaded for this question alone.
    QFont font(family);
    font.setPixelSize(kWindowFont.pixelSize);
    const QFontMetrics metrics(font);
    for (char32_t glyph : kSymbolGlyphs) {
        if (!metrics.inFontUcs4(glyph)) return false;
    }
    return true;
}

}  // namespace

FontFamilies ResolveFontFamilies() {
    const QStringList installed = QFontDatabase::families();
    // The metric-compatible Arial first; DejaVu Sans is wider but always there.
    QString sans = FirstInstalled(installed, {kLiberationSans, kArimo, kDejaVuSans});
    if (sans.isEmpty() && !installed.isEmpty()) sans = installed.front();

    FontFamilies families{sans, sans, {}};
    for (const QString& candidate : {sans, FirstInstalled(installed, {kDejaVuSans})}) {
        if (!candidate.isEmpty() && HasSymbolGlyphs(candidate)) {
            families.symbol = candidate;
            break;
        }
    }
    if (families.symbol.isEmpty()) families.symbol = sans;

    // The menus and boxes use the application font; a platform default that
    // names no installed family would cost the alias tables all the same.
    if (!sans.isEmpty() && !installed.contains(QApplication::font().family())) {
        QFont font = QApplication::font();
        font.setFamilies({sans});
        QApplication::setFont(font);
    }
    return families;
}

QFont MakeFont(const FontFamilies& families, FontSpec wanted) {
    if (wanted.role == FontRole::Inherited) wanted = kWindowFont;
    const QString& family = wanted.role == FontRole::Symbol  ? families.symbol
                            : wanted.role == FontRole::Arial ? families.arial
                                                             : families.sansSerif;
    QFont font(family);
    font.setPixelSize(wanted.pixelSize);
    font.setBold(wanted.bold);
    return font;
}
