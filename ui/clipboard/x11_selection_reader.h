#pragma once
// Reads the X clipboard's plain text on a thread and a connection of its own,
// so that an owner that answers slowly, or never, holds up nobody else. It
// asks for the same targets, in the same order, as Qt's own clipboard does,
// and makes of what comes the text ReadClipboardText would make.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class X11SelectionReader {
public:
    // Called on the reader's thread with the number Request was given and
    // the text, nullopt when the clipboard holds none, its owner handed
    // nothing over or the read had to end: its answer would pass
    // kMaxAnswer, memory ran out or the connection broke.
    using Done = std::function<void(std::uint64_t request, std::optional<std::string> text)>;

    // The most that one answer, the list of targets or the text, may bring:
    // room for the 100 MB text that the window quotes and pastes whole. Past
    // it the read ends as no text, since what came is not the whole text and
    // so can be neither converted nor quoted.
    static constexpr std::size_t kMaxAnswer = std::size_t{1} << 27;

    enum class State {
        Working,
        Broken,    // no connection now; a new reader may get one
        Unusable,  // $DISPLAY names no display that a reader could reach
    };

    // Connects to the display in $DISPLAY.
    explicit X11SelectionReader(Done done);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    State Now() const;

    // Starts the read numbered `id` (not 0); a read still under way is
    // dropped and never reports.
    void Request(std::uint64_t id);
    // Drops the read under way, if any.
    void Abandon();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};
