// A clipboard owner on the X server that lists text among its targets and
// then hands none over: "refuse" answers every request for the text with no
// data, "die" ends without an answer at the first request. It prints "ready"
// once it owns the clipboard and ends when it loses it.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Claims the CLIPBOARD selection for a tiny input-only window and answers requests for it directly
// through xcb. After confirming the claim, main waits for events: a request for TARGETS gets the
// list of offered formats, and a request for anything else is refused or ends the process,
// depending on the mode. Notify sends the answer in both the listing and the refusal.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Repeats the request's fields so that the requestor can match the answer. property names where
// the data was stored; XCB_ATOM_NONE there means refusal. Without the flush the event could stay
// in xcb's output buffer while the requestor waits.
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

}  // namespace

int main(int argc, char** argv) {
    const bool die = argc > 1 && std::strcmp(argv[1], "die") == 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t offered[] = {targets, Atom(c, "UTF8_STRING"), Atom(c, "text/plain;charset=utf-8"),
                                  XCB_ATOM_STRING};
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    // Claiming the selection brings no reply, so the server is asked who owns it now. "ready" is
    // therefore printed only once the claim has taken effect.
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owns = owner != nullptr && owner->owner == window;
    std::free(owner);
    if (!owns) return 1;
    std::printf("ready\n");
    // Output to a pipe is buffered, so without this the parent process would wait for a line that
    // is never delivered.
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The top bit only marks events sent by another client; masking it leaves the type.
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) return 0;
        if (type == XCB_SELECTION_REQUEST) {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.target == targets) {
                // The list must be in the requestor's property before Notify, since the
                // notification tells it to read there.
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                                    sizeof offered / sizeof offered[0], offered);
                Notify(c, request, request.property);
            } else if (die) {
                return 0;
            } else {
                Notify(c, request, XCB_ATOM_NONE);
            }
        }
        std::free(event);
    }
    return 0;
}
