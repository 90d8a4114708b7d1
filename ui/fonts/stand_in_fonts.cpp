#include "stand_in_fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <span>

namespace {

// Every glyph the Symbol faces and legends need.
constexpr char32_t kSymbolGlyphs[] = {U'×', U'÷', U'↑', U'↓', U'→', U'ω', U'π', U'√'};

QStringList InstalledOf(const QStringList& installed, std::span<const char* const> candidates) {
    QStringList found;
    for (const char* candidate : candidates) {
        QString family = QString::fromUtf8(candidate);
        if (installed.contains(family)) found << family;
    }
    return found;
}

bool HasSymbolGlyphs(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    for (char32_t glyph : kSymbolGlyphs) {
        if (!metrics.inFontUcs4(glyph)) return false;
    }
    return true;
}

}  // namespace

QStringList InstalledSansSerif() { return InstalledOf(QFontDatabase::families(), kSansSerifStandIns); }

FontFamilies ChooseFontFamilies(int glyphPixels) {
    const QStringList installed = QFontDatabase::families();
    // The metric-compatible Arial first; DejaVu Sans is wider but always there.
    QString sans = InstalledOf(installed, kSansSerifStandIns).value(0);
    if (sans.isEmpty() && !installed.isEmpty()) sans = installed.front();

    FontFamilies families{sans, sans, {}};
    const QString symbolStandIn = QString::fromUtf8(kSymbolStandIn);
    for (const QString& candidate : {sans, installed.contains(symbolStandIn) ? symbolStandIn : QString()}) {
        if (!candidate.isEmpty() && HasSymbolGlyphs(candidate, glyphPixels)) {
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
