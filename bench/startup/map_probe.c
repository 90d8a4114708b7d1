/* Runs a program and prints two numbers: the milliseconds from its exec to
 * the first top-level window it maps, and its peak resident memory in KiB.
 * Needs an X server (DISPLAY); the program is ended once the window is up. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Milliseconds(const struct timespec* from, const struct timespec* to) {
    return (double)(to->tv_sec - from->tv_sec) * 1e3 + (double)(to->tv_nsec - from->tv_nsec) / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s program [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "map_probe: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    struct timespec start, mapped;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    double elapsed = -1;
    while (elapsed < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                clock_gettime(CLOCK_MONOTONIC, &mapped);
                elapsed = Milliseconds(&start, &mapped);
                break;
            }
        }
        if (elapsed >= 0) break;
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        int status;
        if (Milliseconds(&start, &now) > 30000 || waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "map_probe: %s mapped no window\n", argv[1]);
            kill(child, SIGKILL);
            return 1;
        }
        struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 50);
    }

    /* Let it paint its first frame before reading the peak. */
    usleep(300 * 1000);
    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    printf("%.1f %ld\n", elapsed, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
