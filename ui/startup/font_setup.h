#pragma once
// The fontconfig configuration the window starts with.
//
// Why it exists: the system's configuration makes fontconfig, at the first
// font Qt looks up, parse the sample files of every rule it ships and read
// the cache of every font folder, and Qt then registers every installed
// face, although the window draws two families. A configuration of the
// program's own, built in memory, keeps every rule of the system's and the
// user's (hinting, antialiasing, sub-pixel order, substitutions) and lists
// only the folders of those two families. When they are not there, or the
// desktop asks for a font of another family, the system's configuration is
// left in force, so every glyph is still found as before.

#include <QString>
#include <QStringList>
#include <thread>

// As fontconfig.h declares it.
typedef struct _FcConfig FcConfig;  // NOLINT(bugprone-reserved-identifier,modernize-use-using)

// The folders the packages of the window's families install them in.
QStringList WindowFontDirectories();

// The program's own configuration over these folders, built: null if it
// cannot be read or lacks a wanted family. The caller destroys it.
FcConfig* MakeWindowFontConfiguration(const QStringList& directories);

// Makes the program's own configuration the current one, if the wanted
// families are in these folders and applicationFamily (the desktop's font
// for menus and boxes) is one of them or a generic name that the window
// replaces anyway. Call after the application object exists and before the
// first font is looked up. Returns whether it did; nothing is written, and
// nothing reaches other processes.
bool UseWindowFontsOnly(const QStringList& directories, const QString& applicationFamily);

// The same in two steps: the configuration is built on a thread of its own
// from construction on, beside the application object's start, which takes
// longer; Use waits for it and decides as UseWindowFontsOnly does.
class WindowFontSetup {
public:
    explicit WindowFontSetup(const QStringList& directories);
    ~WindowFontSetup();
    WindowFontSetup(const WindowFontSetup&) = delete;
    WindowFontSetup& operator=(const WindowFontSetup&) = delete;

    bool Use(const QString& applicationFamily);

private:
    FcConfig* config_ = nullptr;
    std::thread builder_;
};
