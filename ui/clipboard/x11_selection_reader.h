#pragma once
// Reads the X clipboard's plain text on a thread and a connection of its own,
// so that an owner that answers slowly, or never, holds up nobody else. It
// asks for the same targets, in the same order, as Qt's own clipboard does,
// and makes of what comes the text ReadClipboardText would make.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class X11SelectionReader {
public:
    // Called on the reader's thread with the number Request gave and the
    // text, nullopt when the clipboard holds none or its owner refused.
    using Done = std::function<void(std::uint64_t request, std::optional<std::string> text)>;

    // Connects to the display in $DISPLAY; Connected tells whether that worked.
    explicit X11SelectionReader(Done done);
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    bool Connected() const;

    // Starts a read and gives it its number; a read still under way is
    // dropped and never reports.
    std::uint64_t Request();
    // Drops the read under way, if any.
    void Abandon();

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};
