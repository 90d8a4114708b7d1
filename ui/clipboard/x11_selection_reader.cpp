#include "x11_selection_reader.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "clipboard_text.h"

namespace {

// Properties are read a mebibyte at a time: a 100 MB text that its owner
// puts in one property (or streams) never asks the server for one reply.
constexpr std::uint32_t kChunkUnits = 1U << 18;

// xcb allocates replies with malloc, so they must go back through free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The constructor fills this by position, so the order here and there must stay the same. The last
// one names the property on our window that receives the answers.
struct Atoms {
    xcb_atom_t clipboard, targets, incr, utf8String, text, plainUtf8, plain, property;
};

// One target to ask for and how its bytes read.
struct Step {
    xcb_atom_t target;
    TargetText how;
};

// The atoms of a list of targets, however many bytes it has.
std::vector<xcb_atom_t> AtomsIn(std::string_view bytes) {
    std::vector<xcb_atom_t> atoms(bytes.size() / sizeof(xcb_atom_t));
    if (!atoms.empty()) std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(xcb_atom_t));
    return atoms;
}

// Qt's order: the text as UTF-8 by name when it is offered and not empty;
// otherwise the one target Qt takes for "text/plain", by its preference.
std::vector<Step> StepsFor(const Atoms& a, const std::vector<xcb_atom_t>& offered) {
    const auto has = [&](xcb_atom_t atom) { return std::ranges::find(offered, atom) != offered.end(); };
    std::vector<Step> steps;
    // Offered this target and UTF8_STRING, the list has two steps, the second used only if the
    // first comes back empty. Offered only image/png, it stays empty and the read ends with no
    // text.
    if (has(a.plainUtf8)) steps.push_back({a.plainUtf8, TargetText::Utf8Bytes});
    if (has(a.utf8String)) {
        steps.push_back({a.utf8String, TargetText::Utf8});
    } else if (has(XCB_ATOM_STRING)) {
        steps.push_back({XCB_ATOM_STRING, TargetText::Latin1});
    } else if (has(a.text)) {
        steps.push_back({a.text, TargetText::Latin1});
    } else if (has(a.plain) && !has(a.plainUtf8)) {
        // With the UTF-8 target there Qt would take that one again, already
        // known to be empty.
        steps.push_back({a.plain, TargetText::Utf8});
    }
    return steps;
}

// Appends within `limit` bytes in all, growing the buffer by doubling but
// never past the limit; false, and nothing appended, when it would not fit.
bool AppendWithin(std::string& bytes, std::string_view more, std::size_t limit) {
    if (more.size() > limit - bytes.size()) return false;
    const std::size_t size = bytes.size() + more.size();
    if (size > bytes.capacity()) bytes.reserve(std::min(std::max(size, 2 * bytes.capacity()), limit));
    bytes.append(more);
    return true;
}

enum class Property { Gone, Read, TooBig };

}  // namespace

struct X11SelectionReader::Worker {
    explicit Worker(Done d) : done(std::move(d)) {}

    Done done;
    xcb_connection_t* c = nullptr;
    State failed = State::Broken;  // what Now tells when there is no thread
    xcb_window_t root = XCB_WINDOW_NONE;
    Atoms atoms{};
    int wake = -1;
    // epoll rather than poll: the same wait, with nothing the hardened build
    // would want in a checked form.
    int waits = -1;
    std::thread thread;
    std::atomic<bool> broken = false;

    std::mutex mutex;
    std::uint64_t wanted = 0;  // guarded by mutex; 0: none
    bool stop = false;         // guarded by mutex

    // The read under way, touched only by the thread.
    struct Exchange {
        std::uint64_t id = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        xcb_atom_t asked = XCB_ATOM_NONE;  // the target whose answer is awaited
        bool gotTargets = false;
        std::vector<Step> steps;
        std::size_t step = 0;
        bool handedOver = false;  // a target came with a property, if only an empty one
        bool incremental = false;
        std::string received;
    } now;

    void Run();
    void HandleEvents();
    void Begin(std::uint64_t id);
    void Drop();
    void Ask(xcb_atom_t target);
    void Handle(const xcb_generic_event_t& event);
    Property ReadProperty(std::string& bytes, xcb_atom_t& type, std::size_t room);
    void Received(std::optional<std::string> bytes);
    void Finish(std::optional<std::string> text);
    void Fail();
    void Tell(std::uint64_t id, std::optional<std::string> text);
    // eventfd's own calls rather than read and write, which the hardened
    // build would want in their checked forms.
    void Poke() const { [[maybe_unused]] const int written = ::eventfd_write(wake, 1); }
};

void X11SelectionReader::Worker::Run() {
    const int fd = xcb_get_file_descriptor(c);
    bool watchingConnection = true;
    for (;;) {
        HandleEvents();
        if (xcb_connection_has_error(c) != 0) {
            broken = true;  // before the read's end is told, so that the next read knows
            if (now.id != 0) Fail();
            // A broken connection stays readable; then only the wake-ups count.
            if (watchingConnection) ::epoll_ctl(waits, EPOLL_CTL_DEL, fd, nullptr);
            watchingConnection = false;
        }
        xcb_flush(c);
        epoll_event ready[2] = {};
        const int count = ::epoll_wait(waits, ready, 2, -1);
        if (count < 0) continue;
        if (std::none_of(ready, ready + count, [this](const epoll_event& e) { return e.data.fd == wake; })) continue;
        eventfd_t pokes = 0;
        [[maybe_unused]] const int got = ::eventfd_read(wake, &pokes);
        std::uint64_t id = 0;
        {
            const std::lock_guard lock(mutex);
            if (stop) break;
            id = wanted;
        }
        if (id != now.id) {
            Drop();
            if (id == 0) continue;
            try {
                Begin(id);
            } catch (const std::exception&) {
                Fail();
            }
        }
    }
    Drop();
}

// Whatever goes wrong in a read, memory running out above all, ends that
// read as no text; the thread, and the program, go on.
void X11SelectionReader::Worker::HandleEvents() {
    try {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const ReplyPtr<xcb_generic_event_t> owned(event);
            Handle(*event);
        }
    } catch (const std::exception&) {
        Fail();
    }
}

void X11SelectionReader::Worker::Begin(std::uint64_t id) {
    now.id = id;
    if (xcb_connection_has_error(c) != 0) {
        Finish(std::nullopt);
        return;
    }
    // A window for each read, so that an answer to a dropped one cannot be
    // taken for an answer to this one.
    now.window = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, now.window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    Ask(atoms.targets);
}

void X11SelectionReader::Worker::Drop() {
    if (now.window != XCB_WINDOW_NONE) xcb_destroy_window(c, now.window);
    // Moved out and destroyed: assigning a fresh exchange over it would keep
    // the buffer of a long text.
    [[maybe_unused]] const Exchange gone = std::exchange(now, Exchange{});
    xcb_flush(c);
}

void X11SelectionReader::Worker::Ask(xcb_atom_t target) {
    now.asked = target;
    xcb_convert_selection(c, now.window, atoms.clipboard, target, atoms.property, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void X11SelectionReader::Worker::Handle(const xcb_generic_event_t& event) {
    if (now.window == XCB_WINDOW_NONE) return;
    const int type = event.response_type & 0x7f;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        // Only the answer to the request under way counts.
        if (now.incremental || notify.requestor != now.window || notify.selection != atoms.clipboard ||
            notify.target != now.asked || (notify.property != atoms.property && notify.property != XCB_ATOM_NONE))
            return;
        if (notify.property == XCB_ATOM_NONE) {
            Received(std::nullopt);
            return;
        }
        std::string bytes;
        xcb_atom_t got = XCB_ATOM_NONE;
        switch (ReadProperty(bytes, got, kMaxAnswer)) {
        case Property::Gone: Received(std::nullopt); break;
        case Property::TooBig: Finish(std::nullopt); break;
        case Property::Read:
            if (got == atoms.incr) {
                // Deleting the INCR property asked for the first piece.
                now.incremental = true;
            } else {
                Received(std::move(bytes));
            }
            break;
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (!now.incremental || change.window != now.window || change.atom != atoms.property ||
            change.state != XCB_PROPERTY_NEW_VALUE)
            return;
        std::string piece;
        xcb_atom_t got = XCB_ATOM_NONE;
        switch (ReadProperty(piece, got, kMaxAnswer - now.received.size())) {
        case Property::Gone:
            now.incremental = false;
            Received(std::nullopt);
            break;
        case Property::TooBig: Finish(std::nullopt); break;
        case Property::Read:
            if (piece.empty()) {
                now.incremental = false;
                Received(std::exchange(now.received, std::string()));
            } else {
                AppendWithin(now.received, piece, kMaxAnswer);  // fits: the room was asked for
            }
            break;
        }
    }
}

// Reads and deletes the property, when it holds at most `room` bytes.
Property X11SelectionReader::Worker::ReadProperty(std::string& bytes, xcb_atom_t& type, std::size_t room) {
    std::uint32_t offset = 0;
    for (;;) {
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, now.window, atoms.property, XCB_GET_PROPERTY_TYPE_ANY, offset, kChunkUnits),
            nullptr));
        if (!reply || reply->type == XCB_ATOM_NONE) return Property::Gone;
        type = reply->type;
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
        if (offset == 0) {
            // The whole size is known from the first piece.
            if (length + reply->bytes_after > room) return Property::TooBig;
            bytes.reserve(length + reply->bytes_after);
        }
        // The owner may change the property while it is read.
        if (!AppendWithin(bytes, {static_cast<const char*>(xcb_get_property_value(reply.get())), length}, room))
            return Property::TooBig;
        offset += static_cast<std::uint32_t>(length / 4);
        if (reply->bytes_after == 0 || length == 0) break;
    }
    xcb_delete_property(c, now.window, atoms.property);
    xcb_flush(c);
    return Property::Read;
}

// What a target brought: its bytes, or nullopt when it handed nothing over.
void X11SelectionReader::Worker::Received(std::optional<std::string> bytes) {
    if (!now.gotTargets) {
        now.gotTargets = true;
        now.steps = StepsFor(atoms, bytes ? AtomsIn(*bytes) : std::vector<xcb_atom_t>());
    } else {
        const Step& step = now.steps[now.step++];
        now.handedOver = now.handedOver || bytes.has_value();
        const bool last = now.step == now.steps.size();
        // An empty text by its UTF-8 name sends Qt on to the next target.
        if (bytes && (step.how != TargetText::Utf8Bytes || !bytes->empty() || last)) {
            Finish(TextOfTarget(std::move(*bytes), step.how));
            return;
        }
    }
    if (now.step < now.steps.size()) {
        Ask(now.steps[now.step].target);
    } else if (now.handedOver) {
        Finish(std::string());  // an empty text is a text
    } else {
        Finish(std::nullopt);
    }
}

void X11SelectionReader::Worker::Finish(std::optional<std::string> text) {
    const std::uint64_t id = now.id;
    Drop();
    Tell(id, std::move(text));
}

// Ends the read as no text. What it gathered is let go first, which makes
// room for telling it.
void X11SelectionReader::Worker::Fail() {
    const std::uint64_t id = now.id;
    Drop();
    if (id == 0) return;
    try {
        Tell(id, std::nullopt);
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): nothing is left to tell it with
        // Untold: the paste stays disabled, as for an owner that never answers.
    }
}

void X11SelectionReader::Worker::Tell(std::uint64_t id, std::optional<std::string> text) {
    {
        const std::lock_guard lock(mutex);
        if (id != wanted) return;
        wanted = 0;
    }
    done(id, std::move(text));
}

X11SelectionReader::X11SelectionReader(Done done) : worker_(std::make_unique<Worker>(std::move(done))) {
    Worker& w = *worker_;
    w.c = xcb_connect(nullptr, nullptr);
    if (const int error = xcb_connection_has_error(w.c); error != 0) {
        if (error == XCB_CONN_CLOSED_PARSE_ERR || error == XCB_CONN_CLOSED_INVALID_SCREEN) w.failed = State::Unusable;
        return;
    }
    w.root = xcb_setup_roots_iterator(xcb_get_setup(w.c)).data->root;
    w.atoms = {Intern(w.c, "CLIPBOARD"),   Intern(w.c, "TARGETS"),       Intern(w.c, "INCR"),
               Intern(w.c, "UTF8_STRING"), Intern(w.c, "TEXT"),          Intern(w.c, "text/plain;charset=utf-8"),
               Intern(w.c, "text/plain"),  Intern(w.c, "ZV71_CLIPBOARD")};
    w.wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (w.wake < 0) return;
    w.waits = ::epoll_create1(EPOLL_CLOEXEC);
    if (w.waits < 0) return;
    for (const int fd : {xcb_get_file_descriptor(w.c), w.wake}) {
        epoll_event watch{};
        watch.events = EPOLLIN;
        watch.data.fd = fd;
        if (::epoll_ctl(w.waits, EPOLL_CTL_ADD, fd, &watch) < 0) return;
    }
    w.thread = std::thread([&w] { w.Run(); });
}

X11SelectionReader::~X11SelectionReader() {
    Worker& w = *worker_;
    if (w.thread.joinable()) {
        {
            const std::lock_guard lock(w.mutex);
            w.stop = true;
        }
        w.Poke();
        // The thread uses the descriptors and the connection until it ends, so they are closed
        // only after the join.
        w.thread.join();
    }
    if (w.waits >= 0) ::close(w.waits);
    if (w.wake >= 0) ::close(w.wake);
    xcb_disconnect(w.c);
}

X11SelectionReader::State X11SelectionReader::Now() const {
    if (!worker_->thread.joinable()) return worker_->failed;
    return worker_->broken ? State::Broken : State::Working;
}

void X11SelectionReader::Request(std::uint64_t id) {
    Worker& w = *worker_;
    {
        const std::lock_guard lock(w.mutex);
        w.wanted = id;
    }
    w.Poke();
}

void X11SelectionReader::Abandon() {
    Worker& w = *worker_;
    {
        const std::lock_guard lock(w.mutex);
        w.wanted = 0;
    }
    w.Poke();
}
