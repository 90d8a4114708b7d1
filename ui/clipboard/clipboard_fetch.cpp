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

ClipboardFetch::ClipboardFetch() : shared_(std::make_shared<Shared>()) {}

ClipboardFetch::~ClipboardFetch() = default;

// Whether a reader of our own reads the clipboard. Made at the first read,
// when the platform is known.
bool ClipboardFetch::ReadsItself() {
    if (!triedReader_) {
        triedReader_ = true;
        if (QGuiApplication::platformName() == u"xcb"_s) {
            std::shared_ptr<Shared> shared = shared_;
            QObject* context = &context_;
            reader_ = std::make_unique<X11SelectionReader>(
                [shared, context](std::uint64_t id, std::optional<std::string> text) {
                    std::unique_lock lock(shared->mutex);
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
                                const std::lock_guard guard(shared->mutex);
                                if (id != shared->id) return;
                                shared->id = 0;
                                deliver = std::move(shared->late);
                            }
                            if (deliver) deliver(*late);
                        },
                        Qt::QueuedConnection);
                });
            if (!reader_->Connected()) reader_.reset();
        }
    }
    // Our own text Qt hands over without asking anyone; our reader would ask
    // this very thread, which is busy waiting for it.
    return reader_ && !QGuiApplication::clipboard()->ownsClipboard();
}

ClipboardFetch::Result ClipboardFetch::Fetch(std::chrono::milliseconds wait, Late late) {
    Cancel();
    if (!ReadsItself()) return {true, ReadClipboardText()};
    std::unique_lock lock(shared_->mutex);
    // Asked under the lock, so that the answer cannot come before its number is known.
    shared_->id = reader_->Request();
    shared_->waiting = true;
    shared_->arrived = false;
    const bool arrived = shared_->came.wait_for(lock, wait, [&] { return shared_->arrived; });
    shared_->waiting = false;
    if (!arrived) {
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
