// A clipboard owner on the X server that lists text among its targets and
// then serves it, or not, as its mode says:
//   silent    answers nothing, not even the list of targets
//   targets   answers the list and never the text
//   refuse    answers every request for the text with no data
//   die       ends without an answer at the first request for the text
//   slow      gives the text "7" (or its second argument) two seconds after
//             it is asked; slow0 at once
//   big       gives 100 MB, spaces and then "7", in pieces (INCR)
//   endless   gives the text in 1 MiB pieces (INCR) that never end; with a
//             number, stops sending after that many, the stream still open
//   endless-targets  the same with the list of targets
//   refuse-targets   refuses the list of targets too
//   no-targets       lists no targets at all
//   twice     gives the text at once, but tells of each answer twice
//   zero      gives a zero byte and then "12.5"
//   stray-selection, stray-property, stray-target
//             tells first of an answer to the list of targets for another
//             selection, property or target, and gives the list only
//             0.3 s later
// twice and the stray modes offer the text as UTF8_STRING alone, so that a
// wrong answer taken for the text is the last word.
//   kill      at the first request, closes the requestor's connection to
//             the server; then gives the text at once
// It prints "ready" once it owns the clipboard and ends when it loses it.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kBigSize = 100'000'000;
constexpr std::size_t kPiece = 1U << 18;
constexpr std::size_t kEndlessPiece = 1U << 20;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& request, xcb_atom_t property) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    xcb_flush(c);
}

// The same notification with one field that belongs to no request.
void NotifyStray(xcb_connection_t* c, const xcb_selection_request_event_t& request, const std::string& mode,
                 xcb_atom_t otherProperty, xcb_atom_t otherTarget) {
    xcb_selection_request_event_t stray = request;
    if (mode == "stray-selection") stray.selection = XCB_ATOM_PRIMARY;
    if (mode == "stray-target") stray.target = otherTarget;
    Notify(c, stray, mode == "stray-property" ? otherProperty : request.property);
}

void Put(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
         const void* data, std::size_t size) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, format,
                        static_cast<std::uint32_t>(size / (format / 8U)), data);
}

// One streamed transfer: the requestor deletes each piece to ask for the next.
struct Stream {
    xcb_window_t requestor = XCB_WINDOW_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t type = XCB_ATOM_NONE;
    std::uint8_t format = 8;
    const std::string* bytes = nullptr;
    std::size_t sent = 0;
    bool done = true;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "refuse";
    std::string text = argc > 2 ? argv[2] : "7";
    // Pieces an endless stream sends before it stalls.
    const std::size_t endlessPieces = mode == "endless" && argc > 2 ? std::stoul(argv[2]) : SIZE_MAX;
    if (mode == "zero") text = std::string(1, '\0') + "12.5";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t incr = Atom(c, "INCR");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t offered[] = {targets, utf8, Atom(c, "text/plain;charset=utf-8"), XCB_ATOM_STRING};
    const xcb_atom_t strayProperty = Atom(c, "ZV71_STRAY");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owns = owner != nullptr && owner->owner == window;
    std::free(owner);
    if (!owns) return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    std::string streamed;
    if (mode == "big") {
        streamed.assign(kBigSize - 1, ' ');
        streamed += '7';
    } else if (mode == "endless") {
        streamed.assign(kEndlessPiece, ' ');
    } else if (mode == "endless-targets") {
        for (std::size_t i = 0; i < kEndlessPiece / sizeof offered; ++i)
            streamed.append(reinterpret_cast<const char*>(offered), sizeof offered);
    }
    const auto startStream = [&](const xcb_selection_request_event_t& request, xcb_atom_t type, std::uint8_t format,
                                 const std::string* bytes) {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, request.requestor, XCB_CW_EVENT_MASK, &mask);
        const auto size = static_cast<std::uint32_t>(bytes->size());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incr, 32, 1, &size);
        Notify(c, request, request.property);
        return Stream{request.requestor, request.property, type, format, bytes, 0, false};
    };
    bool killed = false;
    Stream stream;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) return 0;
        if (type == XCB_SELECTION_REQUEST && mode != "silent") {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (mode == "kill" && !killed) {
                killed = true;
                xcb_kill_client(c, request.requestor);
                xcb_flush(c);
            } else if (mode == "refuse-targets") {
                Notify(c, request, XCB_ATOM_NONE);
            } else if (request.target == targets && mode == "endless-targets") {
                stream = startStream(request, XCB_ATOM_ATOM, 32, &streamed);
            } else if (request.target == targets) {
                if (mode.rfind("stray-", 0) == 0) {
                    NotifyStray(c, request, mode, strayProperty, utf8);
                    // Time for a reader that takes the stray answer for its own to find no list.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
                const bool textAlone = mode == "twice" || mode.rfind("stray-", 0) == 0;
                const std::size_t count = mode == "no-targets" ? 0 : textAlone ? 2 : sizeof offered / sizeof offered[0];
                Put(c, request.requestor, request.property, XCB_ATOM_ATOM, 32, offered, count * sizeof offered[0]);
                Notify(c, request, request.property);
                if (mode == "twice") Notify(c, request, request.property);
            } else if (mode == "die") {
                return 0;
            } else if (mode == "big" || mode == "endless") {
                stream = startStream(request, request.target, 8, &streamed);
            } else if (mode == "refuse" || mode == "no-targets" || mode == "endless-targets") {
                Notify(c, request, XCB_ATOM_NONE);
            } else if (mode != "targets") {
                if (mode == "slow") std::this_thread::sleep_for(std::chrono::seconds(2));
                Put(c, request.requestor, request.property, request.target, 8, text.data(), text.size());
                Notify(c, request, request.property);
                if (mode == "twice") Notify(c, request, request.property);
            }
        } else if (type == XCB_PROPERTY_NOTIFY && !stream.done) {
            const auto& change = *reinterpret_cast<xcb_property_notify_event_t*>(event);
            const std::string& bytes = *stream.bytes;
            // An endless stream sends its piece again and again, or stalls.
            const bool endless = mode != "big";
            const bool stalled = endless && stream.sent / bytes.size() == endlessPieces;
            if (change.window == stream.requestor && change.atom == stream.property &&
                change.state == XCB_PROPERTY_DELETE && !stalled) {
                const std::size_t from = endless ? 0 : stream.sent;
                const std::size_t size = std::min(endless ? bytes.size() : kPiece, bytes.size() - from);
                Put(c, stream.requestor, stream.property, stream.type, stream.format, bytes.data() + from, size);
                stream.sent += size;
                stream.done = size == 0;  // the empty piece ends it
                xcb_flush(c);
            }
        }
        std::free(event);
    }
    return 0;
}
