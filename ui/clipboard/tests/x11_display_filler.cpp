// Takes every connection the X server will still accept, so that the next
// client that tries is refused. Prints "full" once the server refuses, then
// holds the connections until a line (or the end) comes on its input, lets
// them go and prints "freed".

#include <xcb/xcb.h>

#include <cstdio>
#include <vector>

int main() {
    // More than any server's client limit: past it something else is wrong.
    constexpr int kMostConnections = 4096;
    std::vector<xcb_connection_t*> held;
    for (;;) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c) != 0) {
            xcb_disconnect(c);
            break;
        }
        held.push_back(c);
        if (held.size() == kMostConnections) return 1;
    }
    if (held.empty()) return 1;
    std::printf("full\n");
    std::fflush(stdout);
    std::getchar();
    for (xcb_connection_t* c : held) xcb_disconnect(c);
    std::printf("freed\n");
    std::fflush(stdout);
    return 0;
}
