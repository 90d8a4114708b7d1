/* Runs a program and prints three numbers: the milliseconds from its exec to
 * the first top-level window it maps, the milliseconds from its exec to the
 * first frame of that window reaching the X server, and its peak resident
 * memory in KiB. The frame counts once the window's pixels on the server
 * hold at least three colours: before the program's first paint it shows
 * only the black root (start the server with -br). Needs an X server
 * (DISPLAY); the program is ended once the frame is there.
 *
 * usage: map_probe [-o picture.ppm] program [arguments...]
 *        -o writes the first frame as the server holds it. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Milliseconds(const struct timespec* from, const struct timespec* to) {
    return (double)(to->tv_sec - from->tv_sec) * 1e3 + (double)(to->tv_nsec - from->tv_nsec) / 1e6;
}

static double Since(const struct timespec* start) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Milliseconds(start, &now);
}

/* Whether the image holds three colours or more. */
static int Painted(XImage* image) {
    unsigned long seen[2];
    int count = 0;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            int known = 0;
            for (int i = 0; i < count; ++i) known |= seen[i] == pixel;
            if (known) continue;
            if (count == 2) return 1;
            seen[count++] = pixel;
        }
    }
    return 0;
}

static int WritePicture(const char* path, XImage* image) {
    FILE* file = fopen(path, "wb");
    if (!file) return 0;
    fprintf(file, "P6\n%d %d\n255\n", image->width, image->height);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {(unsigned char)(pixel >> 16), (unsigned char)(pixel >> 8),
                                          (unsigned char)pixel};
            fwrite(rgb, 1, 3, file);
        }
    }
    return fclose(file) == 0;
}

/* The window may go while it is read; that is not the probe's failure. */
static int IgnoreError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static void Fail(pid_t child, const char* program, const char* what) {
    fprintf(stderr, "map_probe: %s %s\n", program, what);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

int main(int argc, char** argv) {
    const char* picture = NULL;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "-o") == 0) {
        picture = argv[2];
        first = 3;
    }
    if (argc <= first) {
        fprintf(stderr, "usage: %s [-o picture.ppm] program [arguments...]\n", argv[0]);
        return 2;
    }
    /* A busy server may turn a connection away for a moment; a long run
     * should not end on that. */
    Display* display = XOpenDisplay(NULL);
    for (int tries = 1; !display && tries < 20; ++tries) {
        usleep(100 * 1000);
        display = XOpenDisplay(NULL);
    }
    if (!display) {
        fprintf(stderr, "map_probe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    struct timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        /* The same origin for phase_marks, when it is preloaded. */
        char origin[32];
        snprintf(origin, sizeof origin, "%lld", (long long)start.tv_sec * 1000000000LL + start.tv_nsec);
        setenv("BENCH_EXEC_START_NS", origin, 1);
        execvp(argv[first], argv + first);
        _exit(127);
    }

    double mapped = -1;
    Window window = 0;
    while (mapped < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = Since(&start);
                window = event.xmap.window;
                break;
            }
        }
        if (mapped >= 0) break;
        int status;
        if (Since(&start) > 30000 || waitpid(child, &status, WNOHANG) == child) {
            Fail(child, argv[first], "mapped no window");
            return 1;
        }
        struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
        poll(&wait, 1, 50);
    }

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) {
        Fail(child, argv[first], "lost its window");
        return 1;
    }
    double framed = -1;
    XImage* frame = NULL;
    while (framed < 0) {
        XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height,
                                  AllPlanes, ZPixmap);
        if (image && Painted(image)) {
            framed = Since(&start);
            frame = image;
            break;
        }
        if (image) XDestroyImage(image);
        if (Since(&start) > 30000) {
            Fail(child, argv[first], "drew no frame");
            return 1;
        }
        usleep(200);
    }
    if (picture && !WritePicture(picture, frame)) {
        Fail(child, argv[first], "frame could not be written");
        return 1;
    }
    XDestroyImage(frame);

    /* Let it settle before reading the peak. */
    usleep(300 * 1000);
    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    wait4(child, &status, 0, &usage);
    printf("%.2f %.2f %ld\n", mapped, framed, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
