// zv71-keys: runs key tokens through the calculator core without a window and
// prints the state as JSON, with the exit statuses of usage.h.

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "driver.h"
#include "percent.h"
#include "usage.h"

namespace zv71::driver {
namespace {

// A standard descriptor that the caller left closed is taken by /dev/null,
// opened the other way round: no file opened later (the --trace spool) can
// take its number and swallow what is meant for it, and using it still fails.
bool HoldClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held < 0) return false;
        if (held != fd) {
            const bool moved = dup2(held, fd) == fd;
            close(held);
            if (!moved) return false;
        }
    }
    return true;
}

int Main(int argc, char** argv) {
    if (!HoldClosedStandardDescriptors()) {
        std::fprintf(stderr, "zv71-keys: cannot hold a closed standard descriptor: %s\n", std::strerror(errno));
        return kIoFailure;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A file size limit then fails the write with EFBIG, which is reported.
    std::signal(SIGXFSZ, SIG_IGN);
    return RunDriver(argc, argv, Streams{stdin, stdout, stderr});
}

// Whatever escapes ends the run with one line and status 1, never an abort.
int Fail(const std::exception* e) {
    std::string line = "zv71-keys: ";
    try {
        line += e != nullptr ? Shown(e->what()) : "unexpected failure";
    } catch (...) {
        line += "out of memory";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return kIoFailure;
}

}  // namespace
}  // namespace zv71::driver

int main(int argc, char** argv) {
    try {
        return zv71::driver::Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("zv71-keys: out of memory\n", stderr);
        return zv71::driver::kIoFailure;
    } catch (const std::exception& e) {
        return zv71::driver::Fail(&e);
    } catch (...) {
        return zv71::driver::Fail(nullptr);
    }
}
