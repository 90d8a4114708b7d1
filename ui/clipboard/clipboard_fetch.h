#pragma once
// The clipboard's text for the X line's pop-up, read so that no owner can
// hold up the interface: on X11 by a reader on its own thread and connection,
// elsewhere (and for our own text) through Qt, which answers at once there.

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
