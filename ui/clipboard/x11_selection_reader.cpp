/*
 * Reads the X clipboard on a thread and connection of its own, so a slow owner delays only that
 * thread. Callers change the wanted id or the stop flag under the mutex and poke an eventfd; the
 * thread wakes, compares the wanted id with the read under way, and drops or begins one. A read
 * asks for the list of targets, then for one text target after another until one settles it, and
 * hands the result to the callback on the reader's thread. A newer request replaces the older one,
 * whose result is then discarded.
 */
#include "x11_selection_reader.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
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

}  // namespace

// The constructor fills in the connection, atoms and descriptors before the thread starts; from
// then until the join only the thread talks to the X server.
struct X11SelectionReader::Worker {
    explicit Worker(Done d) : done(std::move(d)) {}

    Done done;
    xcb_connection_t* c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    Atoms atoms{};
    int wake = -1;
    // epoll rather than poll: the same wait, with nothing the hardened build
    // would want in a checked form.
    int waits = -1;
    std::thread thread;

    std::mutex mutex;
    // Ids count up from 1, which leaves 0 free to mean no request.
    std::uint64_t lastId = 0;  // guarded by mutex
    std::uint64_t wanted = 0;  // guarded by mutex; 0: none
    bool stop = false;         // guarded by mutex

    // The read under way, touched only by the thread.
    struct Exchange {
        std::uint64_t id = 0;
        xcb_window_t window = XCB_WINDOW_NONE;
        bool gotTargets = false;
        std::vector<Step> steps;
        // Index of the step whose answer is awaited; Received moves it on.
        std::size_t step = 0;
        bool incremental = false;
        std::string received;
    } now;

    void Run();
    void Begin(std::uint64_t id);
    void Drop();
    void Ask(xcb_atom_t target);
    void Handle(const xcb_generic_event_t& event);
    bool ReadProperty(std::string& bytes, xcb_atom_t& type);
    void Received(std::string bytes);
    void Finish(std::optional<std::string> text);
    // eventfd's own calls rather than read and write, which the hardened
    // build would want in their checked forms.
    void Poke() const { [[maybe_unused]] const int written = ::eventfd_write(wake, 1); }
};

void X11SelectionReader::Worker::Run() {
    const int fd = xcb_get_file_descriptor(c);
    bool watchingConnection = true;
    for (;;) {
        // xcb may already hold events it read from the socket along with a reply, and epoll cannot
        // see those, so the queue is emptied before each wait.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            Handle(*event);
            std::free(event);
        }
        if (xcb_connection_has_error(c) != 0) {
            if (now.id != 0) Finish(std::nullopt);
            // A broken connection stays readable; then only the wake-ups count.
            if (watchingConnection) ::epoll_ctl(waits, EPOLL_CTL_DEL, fd, nullptr);
            watchingConnection = false;
        }
        xcb_flush(c);
        epoll_event ready[2] = {};
        const int count = ::epoll_wait(waits, ready, 2, -1);
        if (count < 0) continue;
        // Only the connection woke us: go back and take its events.
        if (std::none_of(ready, ready + count, [this](const epoll_event& e) { return e.data.fd == wake; })) continue;
        eventfd_t pokes = 0;
        // The counter is reset before the wanted id is read, so a poke that lands in between
        // causes another pass instead of being lost. Several pokes fold into one: after requests 1
        // and 2 only 2 is begun.
        [[maybe_unused]] const int got = ::eventfd_read(wake, &pokes);
        std::uint64_t id = 0;
        {
            const std::lock_guard lock(mutex);
            if (stop) break;
            id = wanted;
        }
        // Equal ids mean the read under way is still the wanted one and goes on; 0 only drops it.
        if (id != now.id) {
            Drop();
            if (id != 0) Begin(id);
        }
    }
    Drop();
}

void X11SelectionReader::Worker::Begin(std::uint64_t id) {
    now = Exchange{};
    now.id = id;
    if (xcb_connection_has_error(c) != 0) {
        Finish(std::nullopt);
        return;
    }
    // A window for each read, so that an answer to a dropped one cannot be
    // taken for an answer to this one.
    now.window = xcb_generate_id(c);
    // The pieces of an INCR transfer are announced by property events, so they must be selected
    // before anything is asked for.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, now.window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    Ask(atoms.targets);
}

// Resets the id and window too, so Handle ignores whatever arrives until the next Begin.
void X11SelectionReader::Worker::Drop() {
    if (now.window != XCB_WINDOW_NONE) xcb_destroy_window(c, now.window);
    now = Exchange{};
    xcb_flush(c);
}

void X11SelectionReader::Worker::Ask(xcb_atom_t target) {
    xcb_convert_selection(c, now.window, atoms.clipboard, target, atoms.property, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void X11SelectionReader::Worker::Handle(const xcb_generic_event_t& event) {
    if (now.window == XCB_WINDOW_NONE) return;
    // Owners answer through SendEvent, which sets the top bit of the type; the mask removes it.
    const int type = event.response_type & 0x7f;
    if (type == XCB_SELECTION_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
        if (notify.requestor != now.window || now.incremental) return;
        std::string bytes;
        xcb_atom_t got = XCB_ATOM_NONE;
        // A refusal counts as empty bytes, so Received tries the next step or ends with no text.
        if (notify.property == XCB_ATOM_NONE || !ReadProperty(bytes, got)) {
            Received({});
        } else if (got == atoms.incr) {
            // Deleting the INCR property asked for the first piece.
            now.incremental = true;
            now.received.clear();
        } else {
            Received(std::move(bytes));
        }
    } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        // Our own deletions raise events here as well; only a new value is a piece. The INCR
        // property itself was announced before incremental was set and is skipped likewise.
        if (!now.incremental || change.window != now.window || change.atom != atoms.property ||
            change.state != XCB_PROPERTY_NEW_VALUE)
            return;
        std::string piece;
        xcb_atom_t got = XCB_ATOM_NONE;
        if (!ReadProperty(piece, got)) {
            now.incremental = false;
            Received({});
        } else if (piece.empty()) {
            // Must be cleared before Received, which may ask for the next target, whose answer
            // Handle would otherwise ignore.
            now.incremental = false;
            Received(std::move(now.received));
        } else {
            now.received += piece;
        }
    }
}

// Reads and deletes the property; false when it is gone.
bool X11SelectionReader::Worker::ReadProperty(std::string& bytes, xcb_atom_t& type) {
    std::uint32_t offset = 0;
    for (;;) {
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            c, xcb_get_property(c, 0, now.window, atoms.property, XCB_GET_PROPERTY_TYPE_ANY, offset, kChunkUnits),
            nullptr));
        if (!reply) return false;
        type = reply->type;
        const int length = xcb_get_property_value_length(reply.get());
        bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<std::size_t>(length));
        // Offsets count units of four bytes. A text of 3 MiB and one byte is read at 0, 262144,
        // 524288 and 786432; the last reply brings one byte and leaves nothing after it.
        offset += static_cast<std::uint32_t>(length) / 4;
        if (reply->bytes_after == 0 || length == 0) break;
    }
    // Only after the whole value is read: in a streamed transfer the deletion tells the owner to
    // put the next piece there.
    xcb_delete_property(c, now.window, atoms.property);
    xcb_flush(c);
    return type != XCB_ATOM_NONE;
}

void X11SelectionReader::Worker::Received(std::string bytes) {
    if (!now.gotTargets) {
        now.gotTargets = true;
        // The first answer is the list of targets, four bytes an atom; an incomplete atom at the
        // end is left out.
        std::vector<xcb_atom_t> offered(bytes.size() / sizeof(xcb_atom_t));
        std::memcpy(offered.data(), bytes.data(), offered.size() * sizeof(xcb_atom_t));
        now.steps = StepsFor(atoms, offered);
    } else {
        const Step& step = now.steps[now.step++];
        // Only an empty answer to the UTF-8 target by name, with another step left, leads on;
        // anything else settles the read, even when empty.
        if (step.how != TargetText::Utf8Bytes || !bytes.empty() || now.step == now.steps.size()) {
            Finish(TextOfTarget(std::move(bytes), step.how));
            return;
        }
    }
    if (now.step == now.steps.size()) {
        Finish(std::nullopt);
    } else {
        Ask(now.steps[now.step].target);
    }
}

void X11SelectionReader::Worker::Finish(std::optional<std::string> text) {
    // Drop resets the id, so it is saved first.
    const std::uint64_t id = now.id;
    Drop();
    {
        const std::lock_guard lock(mutex);
        // A Request or Abandon came meanwhile, so this result is no longer wanted.
        if (id != wanted) return;
        // Otherwise the next poke would find this id wanted and begin the same read again.
        wanted = 0;
    }
    // Called with the mutex released, so the callback may itself call Request or Abandon.
    done(id, std::move(text));
}

X11SelectionReader::X11SelectionReader(Done done) : worker_(std::make_unique<Worker>(std::move(done))) {
    Worker& w = *worker_;
    w.c = xcb_connect(nullptr, nullptr);
    // Each early return leaves the thread unstarted, which is what Connected reports.
    if (xcb_connection_has_error(w.c) != 0) return;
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
    // Started last, since Run uses everything set above.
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

// Tells whether the set-up succeeded; a connection that breaks later shows up as reads without
// text.
bool X11SelectionReader::Connected() const { return worker_->thread.joinable(); }

std::uint64_t X11SelectionReader::Request() {
    Worker& w = *worker_;
    std::uint64_t id = 0;
    {
        const std::lock_guard lock(w.mutex);
        // Overwriting the wanted id is what cancels an earlier request; no callback follows for
        // one replaced before its Finish.
        id = w.wanted = ++w.lastId;
    }
    w.Poke();
    return id;
}

void X11SelectionReader::Abandon() {
    Worker& w = *worker_;
    {
        const std::lock_guard lock(w.mutex);
        w.wanted = 0;
    }
    w.Poke();
}
