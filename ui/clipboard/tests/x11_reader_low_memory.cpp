// The clipboard reader in a process whose memory can be made short. Reads
// commands, one a line:
//   read    reads the clipboard and prints the text, or "no text"
//   limit   lets the process map at most 40 MiB more than it has
//   unlimit lifts that limit
// and ends with 0 at the end of its input. Prints "ready" first, or
// "unlimitable" and ends at once under AddressSanitizer, whose allocator ends the program instead of
// failing an allocation.

#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "x11_selection_reader.h"

namespace {

// The address space the process has mapped, in bytes.
rlim_t MappedBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

}  // namespace

int main() {
#if defined(__SANITIZE_ADDRESS__)
    std::printf("unlimitable\n");
    return 0;
#endif
    std::mutex mutex;
    std::condition_variable came;
    std::optional<std::optional<std::string>> result;
    X11SelectionReader reader([&](std::uint64_t, std::optional<std::string> text) {
        const std::lock_guard lock(mutex);
        result.emplace(std::move(text));
        came.notify_one();
    });
    if (reader.Now() != X11SelectionReader::State::Working) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    rlimit unlimited{};
    if (::getrlimit(RLIMIT_AS, &unlimited) != 0) return 1;
    std::uint64_t id = 0;
    for (std::string command; std::getline(std::cin, command);) {
        if (command == "read") {
            std::unique_lock lock(mutex);
            result.reset();
            reader.Request(++id);
            if (!came.wait_for(lock, std::chrono::seconds(20), [&] { return result.has_value(); })) return 1;
            std::printf("%s\n", *result ? (*result)->c_str() : "no text");
        } else if (command == "limit") {
            rlimit low = unlimited;
            low.rlim_cur = MappedBytes() + (rlim_t{40} << 20);
            if (::setrlimit(RLIMIT_AS, &low) != 0) return 1;
            std::printf("limited\n");
        } else if (command == "unlimit") {
            if (::setrlimit(RLIMIT_AS, &unlimited) != 0) return 1;
            std::printf("unlimited\n");
        }
        std::fflush(stdout);
    }
    return 0;
}
