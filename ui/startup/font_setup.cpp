#include "font_setup.h"

#include <fontconfig/fontconfig.h>
#include <QByteArray>
#include <QtGlobal>
#include <memory>

#include "stand_in_fonts.h"

namespace {

// The family the window's face is drawn in first and the one the symbol
// faces fall back to: both must be there.
constexpr const char* kWantedFamilies[] = {kSansSerifStandIns.front(), kSymbolStandIn};

// Names that no font carries: Qt's own themes give them, and the window
// replaces them by its own family whatever fontconfig knows.
constexpr const char* kGenericFamilies[] = {"Sans Serif", "sans-serif", "Sans"};

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

QByteArray Escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The system's fonts.conf less its font folders, and with no parse of the
// unused sample rules: the same aliases, the same rejected files, every rule
// of conf.d (which takes in the user's own files), found where fontconfig
// finds its own, and the same caches, so that they are read, never rebuilt.
QByteArray ConfigurationText(const QStringList& directories) {
    QByteArray text = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
)";
    for (const QString& directory : directories) text += "<dir>" + Escaped(directory) + "</dir>\n";
    for (const auto& [alias, family] : {std::pair{"mono", "monospace"}, std::pair{"sans serif", "sans-serif"},
                                        std::pair{"sans", "sans-serif"}, std::pair{"system ui", "system-ui"}}) {
        text += QByteArray(R"(<match target="pattern"><test qual="any" name="family"><string>)") + alias +
                R"(</string></test><edit name="family" mode="assign" binding="same"><string>)" + family +
                "</string></edit></match>\n";
    }
    text += R"(<selectfont><rejectfont><glob>*.dpkg-tmp</glob><glob>*.dpkg-new</glob></rejectfont></selectfont>
<include ignore_missing="yes">conf.d</include>
<cachedir>/var/cache/fontconfig</cachedir>
<cachedir prefix="xdg">fontconfig</cachedir>
<cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";
    return text;
}

bool HasFamily(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

bool ServesFamily(FcConfig* config, const QString& family) {
    for (const char* generic : kGenericFamilies) {
        if (family.compare(QLatin1StringView(generic), Qt::CaseInsensitive) == 0) return true;
    }
    return HasFamily(config, family.toUtf8().constData());
}

}  // namespace

QStringList WindowFontDirectories() {
    return {QStringLiteral("/usr/share/fonts/truetype/liberation"),
            QStringLiteral("/usr/share/fonts/truetype/liberation2"),
            QStringLiteral("/usr/share/fonts/truetype/dejavu")};
}

FcConfig* MakeWindowFontConfiguration(const QStringList& directories) {
    ConfigPtr config(FcConfigCreate());
    if (!config) return nullptr;
    const QByteArray text = ConfigurationText(directories);
    if (!FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(text.constData()), FcTrue) ||
        !FcConfigBuildFonts(config.get())) {
        return nullptr;
    }
    for (const char* family : kWantedFamilies) {
        if (!HasFamily(config.get(), family)) return nullptr;
    }
    return config.release();
}

WindowFontSetup::WindowFontSetup(const QStringList& directories)
    : builder_([this, directories] { config_ = MakeWindowFontConfiguration(directories); }) {}

WindowFontSetup::~WindowFontSetup() {
    if (builder_.joinable()) builder_.join();
    if (config_) FcConfigDestroy(config_);
}

bool WindowFontSetup::Use(const QString& applicationFamily) {
    if (builder_.joinable()) builder_.join();
    // A configuration chosen by the user stays the user's.
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
        if (qEnvironmentVariableIsSet(variable)) return false;
    }
    if (!config_ || !ServesFamily(config_, applicationFamily)) return false;
    // The current configuration holds its own reference.
    return FcConfigSetCurrent(config_) == FcTrue;
}

bool UseWindowFontsOnly(const QStringList& directories, const QString& applicationFamily) {
    WindowFontSetup setup(directories);
    return setup.Use(applicationFamily);
}
