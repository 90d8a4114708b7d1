#pragma once
// The clipboard's text for the X line's pop-up, read so that no owner can
// hold up the interface: on X11 by a reader on its own thread and connection.
// Elsewhere, and for our own text, through Qt. Our own text Qt answers at
// once; on Wayland an owner that never answers holds Qt up to its time-outs
// (two seconds with Qt 6.4). A reader of our own cannot help there: a second
// connection is told no selection, and a second data device on Qt's gets
// offers that weston never serves: it serves only the offer it made last
// for a selection, and it makes Qt's last (wlroots checks the same).

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class X11SelectionReader;

class ClipboardFetch {
public:
    using Late = std::function<void(const std::optional<std::string>& text)>;
    struct Result {
        bool arrived;  // false: the text may still come, to Late
        std::optional<std::string> text;
    };

    ClipboardFetch();
    ~ClipboardFetch();
    ClipboardFetch(const ClipboardFetch&) = delete;
    ClipboardFetch& operator=(const ClipboardFetch&) = delete;

    // Reads the text as ReadClipboardText does, waiting at most `wait`. A
    // text that comes later goes to `late` on the interface thread, unless
    // Cancel or the next Fetch comes first.
    Result Fetch(std::chrono::milliseconds wait, Late late);
    void Cancel();

private:
    struct Shared;
    bool ReadsItself();

    QObject context_;  // where a late text is delivered; outlives the reader
    std::shared_ptr<Shared> shared_;
    bool triedReader_ = false;
    std::unique_ptr<X11SelectionReader> reader_;
};
