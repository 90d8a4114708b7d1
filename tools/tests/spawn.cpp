#include "spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zv71::test {

namespace {

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + std::strerror(errno)); }

// A regular file holding the text, already unlinked; its descriptor is open.
int TextFile(const std::string& text) {
    char name[] = "/tmp/zv71-keys-input-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) Fail("mkstemp");
    unlink(name);
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0) Fail("write");
        done += static_cast<std::size_t>(n);
    }
    // The program shares this descriptor's offset, which the writes left at the end; without
    // rewinding it would read nothing.
    if (lseek(fd, 0, SEEK_SET) < 0) Fail("lseek");
    return fd;
}

// A started program and our ends of its pipes (-1 where there is none).
struct Child {
    pid_t pid;
    int in, out, err;
    int outFile;  // a regular file that its output goes to, to read back
};

Child Start(const std::string& path, const std::vector<std::string>& args, const std::string& input,
            const RunOptions& options) {
    int in[2] = {-1, -1}, out[2], err[2];
    if (options.input == Input::Pipe) {
        if (pipe2(in, O_CLOEXEC) != 0) Fail("pipe2");
    } else {
        in[0] = TextFile(input);
    }
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) Fail("pipe2");
    if (options.output == Output::ClosedPipe) {
        close(out[0]);
        out[0] = -1;
    } else if (options.output == Output::Full) {
        close(out[0]);
        close(out[1]);
        out[0] = -1;
        out[1] = open("/dev/full", O_WRONLY | O_CLOEXEC);
        if (out[1] < 0) Fail("open /dev/full");
    } else if (options.output == Output::Closed) {
        close(out[0]);
        close(out[1]);
        out[0] = out[1] = -1;
    }
    int outFile = -1;  // kept to read back what the program wrote
    if (options.output == Output::File) {
        close(out[0]);
        close(out[1]);
        out[0] = -1;
        out[1] = TextFile("");
        outFile = fcntl(out[1], F_DUPFD_CLOEXEC, 0);
        if (outFile < 0) Fail("dup");
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) Fail("fork");
    if (pid == 0) {
        dup2(in[0], 0);
        if (out[1] >= 0) {
            dup2(out[1], 1);
        } else {
            close(1);
        }
        dup2(err[1], 2);
        // As a shell starts it: our own SIGPIPE setting must not be inherited.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        if (options.addressSpace != 0) {
            const rlimit limit{options.addressSpace, options.addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (options.fileSize != 0) {
            const rlimit limit{options.fileSize, options.fileSize};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (const std::string& e : options.environment) putenv(const_cast<char*>(e.c_str()));
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(in[0]);
    if (out[1] >= 0) close(out[1]);
    close(err[1]);
    signal(SIGPIPE, SIG_IGN);
    return Child{pid, in[1], out[0], err[0], outFile};
}

// Waits for the program to end and fills in how it ended.
void Reap(pid_t pid, ProgramRun& run) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) Fail("wait4");
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.peakKiB = usage.ru_maxrss;
}

}  // namespace

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& input,
                      const RunOptions& options) {
    const Child child = Start(path, args, input, options);
    // Feed and drain at once, so that neither side waits for the other.
    ProgramRun run;
    std::size_t fed = 0;
    int feed = child.in;
    if (feed >= 0) {
        fcntl(feed, F_SETFL, O_NONBLOCK);
        if (input.empty()) {
            close(feed);
            feed = -1;
        }
    }
    int outFd = child.out, errFd = child.err;
    while (outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        if (outFd >= 0) fds[count++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[count++] = {errFd, POLLIN, 0};
        if (feed >= 0) fds[count++] = {feed, POLLOUT, 0};
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            Fail("poll");
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == feed) {
                const ssize_t n = write(feed, input.data() + fed, input.size() - fed);
                if (n > 0) fed += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN) fed = input.size();  // the program stopped reading
                if (fed == input.size()) {
                    close(feed);
                    feed = -1;
                }
                continue;
            }
            char buffer[65536];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            std::string& sink = fds[i].fd == outFd ? run.out : run.err;
            if (n > 0) {
                sink.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                (fds[i].fd == outFd ? outFd : errFd) = -1;
            }
        }
    }
    if (feed >= 0) close(feed);
    Reap(child.pid, run);
    if (child.outFile >= 0) {
        if (lseek(child.outFile, 0, SEEK_SET) < 0) Fail("lseek");
        char buffer[65536];
        ssize_t n = 0;
        while ((n = read(child.outFile, buffer, sizeof buffer)) > 0)
            run.out.append(buffer, static_cast<std::size_t>(n));
        close(child.outFile);
    }
    return run;
}

FirstLineRun FirstLineOfEndlessInput(const std::string& path, const std::vector<std::string>& args,
                                     const std::string& unit, std::size_t maxFed, std::chrono::milliseconds patience) {
    const Child child = Start(path, args, {}, RunOptions{});
    fcntl(child.in, F_SETFL, O_NONBLOCK);
    std::string block;  // whole units, so that the stream is unit after unit
    while (block.size() < 65536) block += unit;
    FirstLineRun run;
    std::string out;
    std::size_t at = 0;  // where the next write starts within block
    int errFd = child.err;
    const auto drainErr = [&] {
        char buffer[4096];
        const ssize_t n = read(errFd, buffer, sizeof buffer);
        if (n > 0) {
            run.ended.err.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(errFd);
            errFd = -1;
        }
    };
    const int wait = static_cast<int>(patience.count());
    bool ended = false;  // the line came, or standard output or input closed
    while (!ended && run.fed < maxFed) {
        pollfd fds[3] = {{child.out, POLLIN, 0}, {child.in, POLLOUT, 0}, {errFd, POLLIN, 0}};
        const int ready = poll(fds, errFd >= 0 ? 3 : 2, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) Fail("poll");
        if (ready == 0) {
            run.stalled = true;
            break;
        }
        if (fds[0].revents != 0) {
            char buffer[65536];
            const ssize_t n = read(child.out, buffer, sizeof buffer);
            if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
            const std::size_t lineEnd = out.find('\n');
            if (lineEnd != std::string::npos) run.line = out.substr(0, lineEnd);
            ended = lineEnd != std::string::npos || n == 0 || (n < 0 && errno != EINTR);
        }
        if (fds[1].revents != 0 && !ended) {
            const ssize_t n = write(child.in, block.data() + at, block.size() - at);
            if (n > 0) {
                run.fed += static_cast<std::size_t>(n);
                at = (at + static_cast<std::size_t>(n)) % block.size();
            }
            ended = n < 0 && errno != EAGAIN && errno != EINTR;  // it stopped reading
        }
        if (errFd >= 0 && fds[2].revents != 0) drainErr();
    }
    // The reader goes away first, as "| head -n 1" does.
    close(child.out);
    close(child.in);
    if (!ended) kill(child.pid, SIGKILL);
    while (errFd >= 0) {
        pollfd fd{errFd, POLLIN, 0};
        const int ready = poll(&fd, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            run.stalled = true;
            kill(child.pid, SIGKILL);
            close(errFd);
            break;
        }
        drainErr();
    }
    Reap(child.pid, run.ended);
    return run;
}

}  // namespace zv71::test
