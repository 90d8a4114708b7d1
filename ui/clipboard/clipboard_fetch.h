#pragma once
// The clipboard's text for the X line's pop-up, read so that no owner can
// hold up the interface: on X11 by a reader on its own thread and connection.
// Elsewhere, and for our own text, through Qt. A reader that cannot connect,
// or loses its connection, is made anew at a later read; until one connects
// the clipboard reads as no text. Only when $DISPLAY names no display a
// reader could reach does Qt read instead. Our own text Qt answers at
// once; on Wayland an owner that never answers holds Qt up to its time-outs
// (two seconds with Qt 6.4). A reader of our own cannot help there: a second
// connection is told no selection, and a second data device on Qt's gets
// offers that weston never serves: it serves only the offer it made last
// for a selection, and it makes Qt's last (wlroots checks the same).

#include <QObject>

#include <chrono>
#include <cstdint>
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

    // A reader that lost its connection is made anew at the next read; one
    // that could not connect, not before this time: a display that refuses
    // connections may take its time to say so.
    static constexpr std::chrono::milliseconds kRetryEvery{1000};

    explicit ClipboardFetch(std::chrono::milliseconds retryEvery = kRetryEvery);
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
    enum class Route { Qt, Reader, NoText };
    Route RouteOfRead();
    std::unique_ptr<X11SelectionReader> MakeReader();

    QObject context_;  // where a late text is delivered; outlives the reader
    std::shared_ptr<Shared> shared_;
    std::chrono::milliseconds retryEvery_;
    // Known at the first read, when the platform is.
    std::optional<bool> x11_;
    // When a reader last failed to connect.
    std::optional<std::chrono::steady_clock::time_point> lastFailure_;
    // Numbers the reads across readers.
    std::uint64_t lastId_ = 0;
    std::unique_ptr<X11SelectionReader> reader_;
};
