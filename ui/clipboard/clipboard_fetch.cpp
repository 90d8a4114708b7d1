/*
 * Gets the clipboard's text either through Qt or from an X11 reader, with a bounded wait for the
 * latter. Fetch drops the former read, lets RouteOfRead choose, then sleeps on a condition
 * variable until the reader's callback answers or time runs out. Both sides meet in Shared under
 * its mutex, where the id tells a wanted answer from a stale one; a wanted answer that misses the
 * wait is queued to the context object's thread.
 */
#include "clipboard_fetch.h"

#include <QClipboard>
#include <QGuiApplication>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "clipboard_text.h"
#include "x11_selection_reader.h"

using namespace Qt::StringLiterals;

struct ClipboardFetch::Shared {
    std::mutex mutex;
    std::condition_variable came;
    std::uint64_t id = 0;  // the read whose text is wanted; 0: none
    bool waiting = false;  // Fetch is still waiting for it
    bool arrived = false;
    std::optional<std::string> text;
    Late late;
};

ClipboardFetch::ClipboardFetch(std::chrono::milliseconds retryEvery)
    : shared_(std::make_shared<Shared>()), retryEvery_(retryEvery) {}

// Defined here, where X11SelectionReader is complete. Members go in reverse order, so the reader
// ends before the context it posts to.
ClipboardFetch::~ClipboardFetch() = default;

std::unique_ptr<X11SelectionReader> ClipboardFetch::MakeReader() {
    std::shared_ptr<Shared> shared = shared_;
    QObject* context = &context_;
    return std::make_unique<X11SelectionReader>([shared, context](std::uint64_t id, std::optional<std::string> text) {
        std::unique_lock lock(shared->mutex);
        // Say read 3 timed out and read 4 has begun: answer 3 finds id 4 and is dropped.
        if (id != shared->id) return;
        if (shared->waiting) {
            shared->text = std::move(text);
            shared->arrived = true;
            shared->came.notify_one();
            return;
        }
        lock.unlock();
        auto late = std::make_shared<std::optional<std::string>>(std::move(text));
        QMetaObject::invokeMethod(
            context,
            [shared, id, late] {
                Late deliver;
                {
                    // Checked again, as Cancel or a new Fetch may run while this call is queued.
                    // The callback is moved out and run unlocked, because it may call either of
                    // them, and both take this mutex.
                    const std::lock_guard guard(shared->mutex);
                    if (id != shared->id) return;
                    shared->id = 0;
                    deliver = std::move(shared->late);
                }
                if (deliver) deliver(*late);
            },
            Qt::QueuedConnection);
    });
}

ClipboardFetch::Route ClipboardFetch::RouteOfRead() {
    if (!x11_) x11_ = QGuiApplication::platformName() == u"xcb"_s;
    if (!*x11_) return Route::Qt;
    // Our own text Qt hands over without asking anyone; our reader would ask
    // this very thread, which is busy waiting for it.
    if (QGuiApplication::clipboard()->ownsClipboard()) return Route::Qt;
    if (!reader_ || reader_->Now() == X11SelectionReader::State::Broken) {
        const auto now = std::chrono::steady_clock::now();
        // Only a failed connect sets lastFailure_. With 1000 ms, a read 400 ms after it keeps the
        // broken reader and gives no text; one at 1000 ms tries anew.
        if (!lastFailure_ || now - *lastFailure_ >= retryEvery_) {
            reader_.reset();
            reader_ = MakeReader();
            if (reader_->Now() == X11SelectionReader::State::Broken) lastFailure_ = now;
        }
    }
    switch (reader_->Now()) {
    case X11SelectionReader::State::Working: return Route::Reader;
    case X11SelectionReader::State::Unusable: return Route::Qt;
    // Until a reader connects again: Qt's own would wait for a hung owner
    // on this thread.
    case X11SelectionReader::State::Broken: return Route::NoText;
    }
    return Route::NoText;
}

ClipboardFetch::Result ClipboardFetch::Fetch(std::chrono::milliseconds wait, Late late) {
    Cancel();
    switch (RouteOfRead()) {
    case Route::Qt: return {true, ReadClipboardText()};
    case Route::NoText: return {true, std::nullopt};
    case Route::Reader: break;
    }
    std::unique_lock lock(shared_->mutex);
    // Asked under the lock, so that the answer cannot come before its number is known.
    shared_->id = ++lastId_;
    reader_->Request(shared_->id);
    shared_->waiting = true;
    shared_->arrived = false;
    const bool arrived = shared_->came.wait_for(lock, wait, [&] { return shared_->arrived; });
    shared_->waiting = false;
    if (!arrived) {
        // Still under the lock that cleared waiting, so a late answer finds its callback in place;
        // id stays set to let it through.
        shared_->late = std::move(late);
        return {false, std::nullopt};
    }
    shared_->id = 0;
    return {true, std::exchange(shared_->text, std::nullopt)};
}

void ClipboardFetch::Cancel() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->id = 0;
        shared_->late = nullptr;
    }
    if (reader_) reader_->Abandon();
}
