// The program's own font configuration: the window's families and nothing
// else, drawn by the same rules as under the system's configuration (the
// user's own rules included), every glyph of the window's texts there, and
// the system's configuration left in force whenever the families are not.

#include <fontconfig/fontconfig.h>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "font_setup.h"
#include "help_text.h"
#include "layout_table.h"

namespace {

struct ConfigDeleter {
    // Gives up one reference. unique_ptr skips this call for null, so a configuration that could
    // not be built needs no check here.
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

// Reads the first value only, and gives a null QString if the pattern has none. The characters
// belong to the pattern, so they are copied before the caller destroys it.
QString String(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch
               ? QString::fromUtf8(reinterpret_cast<const char*>(value))
               : QString();
}

// What a face is drawn with: its file and every rendering setting.
QStringList Rendering(FcConfig* config, const char* family, double pixels, int weight) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels);
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    // FcFontMatch gives correct results only after both substitutions, the configuration's rules
    // first and then the defaults for what they left open. The match it returns has the rules for
    // target "font" applied too, which is how a user's rgba or hintstyle shows up below.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    QStringList seen;
    if (match) {
        // The order is fixed, since a test reads entries by index: file 0, family 1, the five
        // booleans 2 to 6, then hint style 7, rgba 8 and LCD filter 9.
        seen << String(match, FC_FILE) << String(match, FC_FAMILY);
        for (const char* object : {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
            FcBool value = FcFalse;
            // A setting the match does not carry becomes -1, so that it differs from one that is
            // explicitly false, which becomes 0.
            seen << QString::number(FcPatternGetBool(match, object, 0, &value) == FcResultMatch ? int(value) : -1);
        }
        for (const char* object : {FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER}) {
            int value = -1;
            seen << QString::number(FcPatternGetInteger(match, object, 0, &value) == FcResultMatch ? value : -1);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // Empty if nothing matched. Two failed matches would compare equal, so the caller checks for
    // this first.
    return seen;
}

// A request, not a result: the family is the name asked for, which substitution may replace by
// another, and the weight is on fontconfig's own scale.
struct Face {
    const char* family;
    double pixels;
    int weight;
};
// The window's faces, and the generic name Qt's own themes give the menus.
constexpr Face kFaces[] = {{"Liberation Sans", 11, FC_WEIGHT_REGULAR},
                           {"Liberation Sans", 12, FC_WEIGHT_BOLD},
                           {"Liberation Sans", 16, FC_WEIGHT_REGULAR},
                           {"DejaVu Sans", 11, FC_WEIGHT_REGULAR},
                           {"Sans Serif", 12, FC_WEIGHT_REGULAR}};

QStringList FontFiles(FcConfig* config) {
    QStringList files;
    // The set belongs to the configuration and must not be destroyed here. It may be null, which
    // the loop turns into an empty list.
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) files << String(fonts->fonts[i], FC_FILE);
    return files;
}

// Sets an environment variable, or unsets it for a null value, and puts the former state back at
// the end of the scope. The name is kept as a pointer, so it must outlive the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    ~ScopedVariable() {
        // had_ tells a variable that was unset from one that was set to nothing: the first is
        // removed again, the second gets its empty value back.
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

// The slots run in the order declared and share the process's current configuration. Those before
// the last either build configurations of their own or expect a refusal, so none of them replaces
// it.
class FontSetupTest : public QObject {
    Q_OBJECT

private slots:
    void OnlyTheWindowsFolders() {
        const ConfigPtr config(MakeWindowFontConfiguration(WindowFontDirectories()));
        QVERIFY(config);
        const QStringList files = FontFiles(config.get());
        // With no files at all the loop below would pass without checking anything.
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            bool inside = false;
            // The slash keeps one folder's name from matching as the start of another's: a file in
            // liberation2 does not count as inside liberation.
            for (const QString& directory : WindowFontDirectories()) inside |= file.startsWith(directory + u'/');
            QVERIFY2(inside, qPrintable(file));
        }
    }

    void MissingFamiliesLeaveTheSystemConfiguration_data() {
        QTest::addColumn<QStringList>("directories");
        // These rows rely on the order of WindowFontDirectories: a Liberation folder first, the
        // DejaVu folder last.
        const QString liberation = WindowFontDirectories().front();
        const QString dejavu = WindowFontDirectories().back();
        QTest::newRow("no folder") << QStringList();
        QTest::newRow("a folder without fonts") << QStringList{QStringLiteral("/nonexistent/fonts")};
        QTest::newRow("no DejaVu Sans") << QStringList{liberation};
        QTest::newRow("no Liberation Sans") << QStringList{dejavu};
    }
    void MissingFamiliesLeaveTheSystemConfiguration() {
        QFETCH(QStringList, directories);
        QVERIFY(!ConfigPtr(MakeWindowFontConfiguration(directories)));
        // Comparing the pointers is enough, since an accepted configuration would be a new object
        // in this one's place.
        FcConfig* before = FcConfigGetCurrent();
        QVERIFY(!UseWindowFontsOnly(directories, QStringLiteral("Sans Serif")));
        QCOMPARE(FcConfigGetCurrent(), before);
    }

    // The desktop's font for menus and boxes, of a family the window's
    // folders lack, must still be found.
    void AnotherDesktopFamilyLeavesTheSystemConfiguration() {
        FcConfig* before = FcConfigGetCurrent();
        // The folders are the right ones here, so the build can succeed; the refusal comes from
        // the family, which is neither a generic name nor found in them.
        QVERIFY(!UseWindowFontsOnly(WindowFontDirectories(), QStringLiteral("Zv71 No Such Family")));
        QCOMPARE(FcConfigGetCurrent(), before);
    }

    void AConfigurationOfTheUsersIsLeftAlone_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("FONTCONFIG_FILE") << QByteArray("FONTCONFIG_FILE");
        QTest::newRow("FONTCONFIG_PATH") << QByteArray("FONTCONFIG_PATH");
    }
    void AConfigurationOfTheUsersIsLeftAlone() {
        QFETCH(QByteArray, variable);
        // Use asks only whether the variable is set, not what it holds, and does so before it
        // looks at the configuration built.
        const ScopedVariable set(variable.constData(), QByteArray("/etc/fonts/fonts.conf"));
        FcConfig* before = FcConfigGetCurrent();
        QVERIFY(!UseWindowFontsOnly(WindowFontDirectories(), QStringLiteral("Sans Serif")));
        QCOMPARE(FcConfigGetCurrent(), before);
    }

    // Hinting, antialiasing, sub-pixel order, substitutions: the same as the
    // system's configuration decides, with and without rules of the user's.
    void RenderingFollowsTheSystemAndTheUser_data() {
        QTest::addColumn<QByteArray>("userRules");
        QTest::newRow("the system's rules") << QByteArray();
        QTest::newRow("the user's rules") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <edit name="rgba" mode="assign"><const>bgr</const></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcdlight</const></edit>
  </match>
  <alias><family>Liberation Sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>
)");
    }
    void RenderingFollowsTheSystemAndTheUser() {
        QFETCH(QByteArray, userRules);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("fontconfig")));
        // Without rules no file is written, and the temporary folder still keeps the rules of
        // whoever runs the test out of the comparison.
        if (!userRules.isEmpty()) {
            QFile file(home.filePath(QStringLiteral("fontconfig/fonts.conf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(userRules);
        }
        // Set before either configuration is built, so that both read the same user's rules; the
        // file was closed, and so flushed, at the end of the block above.
        const ScopedVariable config(XdgConfigHome(), home.path().toUtf8());
        const ConfigPtr own(MakeWindowFontConfiguration(WindowFontDirectories()));
        // Loads a fresh configuration instead of taking the current one, which may have been read
        // before the variable changed.
        const ConfigPtr system(FcInitLoadConfigAndFonts());
        QVERIFY(own && system);
        for (const Face& face : kFaces) {
            const QStringList ours = Rendering(own.get(), face.family, face.pixels, face.weight);
            QVERIFY2(!ours.isEmpty(), face.family);
            QCOMPARE(ours, Rendering(system.get(), face.family, face.pixels, face.weight));
            // Equality alone would also hold if both configurations ignored the user's file, so
            // two of its settings are checked by value. Without the file these values are the
            // system's own and cannot be known here.
            if (!userRules.isEmpty()) {
                QCOMPARE(ours.at(7), QString::number(FC_HINT_FULL));
                QCOMPARE(ours.at(8), QString::number(FC_RGBA_BGR));
            }
        }
    }

    void EveryTextOfTheWindowHasItsGlyphs() {
        const ConfigPtr config(MakeWindowFontConfiguration(WindowFontDirectories()));
        QVERIFY(config);
        FcCharSet* all = FcCharSetCreate();
        FcFontSet* fonts = FcConfigGetFonts(config.get(), FcSetSystem);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcCharSet* chars = nullptr;
            // The character set found belongs to the font's pattern and is not destroyed; merging
            // adds its characters to the union, so a glyph counts as present if at least one face
            // has it.
            if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch)
                FcCharSetMerge(all, chars, nullptr);
        }
        QStringList texts = HelpLines();
        for (const Component& c : Components()) texts << QString::fromUtf8(c.text);
        for (const MenuItem& item : MenuItems()) texts << QString::fromUtf8(item.caption);
        for (const QString& text : std::as_const(texts)) {
            // UTF-32 makes a character outside the basic plane one value, where QString holds two
            // surrogates that no font would list.
            for (const char32_t ucs : text.toStdU32String()) {
                // Spaces and control characters, such as a line break, need no glyph.
                if (ucs > U' ') QVERIFY2(FcCharSetHasChar(all, ucs), qPrintable(text));
            }
        }
        FcCharSetDestroy(all);
    }

    // Last, since it changes the process's configuration: Qt then knows the
    // window's families and no other.
    void QtSeesOnlyTheWindowsFamilies() {
        QVERIFY(UseWindowFontsOnly(WindowFontDirectories(), QStringLiteral("Sans Serif")));
        // Qt fills its font list when it is first needed, so the configuration has to be switched
        // before this call.
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
        QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
        const ConfigPtr own(MakeWindowFontConfiguration(WindowFontDirectories()));
        // Qt adds its generic names itself.
        QSet<QString> known{QStringLiteral("Serif"), QStringLiteral("Sans Serif"), QStringLiteral("Monospace")};
        FcFontSet* fonts = FcConfigGetFonts(own.get(), FcSetSystem);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* family = nullptr;
            // A face may carry several family names, and Qt may list it under another than the
            // first, so they are read until the index runs out.
            for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
                known.insert(QString::fromUtf8(reinterpret_cast<const char*>(family)));
        }
        for (const QString& family : families) QVERIFY2(known.contains(family), qPrintable(family));
    }

private:
    static const char* XdgConfigHome() { return "XDG_CONFIG_HOME"; }
};

// Creates the application object before the slots run, as UseWindowFontsOnly requires.
QTEST_MAIN(FontSetupTest)
#include "font_setup_test.moc"
