/* Preloaded into a Qt program by bench/startup.sh: prints, on standard
 * error, when the program reaches each phase of its start, in milliseconds
 * from the moment map_probe started it (BENCH_EXEC_START_NS, which the probe
 * sets for its child only; without it the library says nothing):
 *
 *   phase main ...         the program's main begins (the libraries are loaded)
 *   phase application ...  the QApplication object is built
 *   phase map ...          the first window is mapped
 *   phase flush ...        the first pixels are sent to the X server
 *
 * Each hook passes the call on unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static double Mark(const char* phase) {
    const char* start = getenv("BENCH_EXEC_START_NS");
    if (!start) return 0;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = ((double)now.tv_sec * 1e9 + (double)now.tv_nsec - strtod(start, NULL)) / 1e6;
    fprintf(stderr, "phase %s %.2f\n", phase, ms);
    return ms;
}

/* The definition the call would have reached: in the global scope, or in
 * the library that defines it when a plugin brought that one in alone. */
static void Next(void* function, size_t size, const char* name, const char* library) {
    void* next = dlsym(RTLD_NEXT, name);
    if (!next && library) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (handle) next = dlsym(handle, name);
    }
    if (!next || size != sizeof next) {
        fprintf(stderr, "phase_marks: %s not found\n", name);
        abort();
    }
    memcpy(function, &next, sizeof next); /* the POSIX way from data pointer to function pointer */
}

typedef int (*MainFunction)(int, char**, char**);
static MainFunction program_main;
static int MarkedMain(int argc, char** argv, char** env) {
    Mark("main");
    return program_main(argc, argv, env);
}

int __libc_start_main(MainFunction main_function, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* stack_end) {
    typedef int (*Start)(MainFunction, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
    Start start;
    Next(&start, sizeof start, "__libc_start_main", NULL);
    program_main = main_function;
    return start(MarkedMain, argc, argv, init, fini, rtld_fini, stack_end);
}

/* QApplication::QApplication(int&, char**, int) */
void _ZN12QApplicationC1ERiPPci(void* self, int* argc, char** argv, int flags) {
    typedef void (*Constructor)(void*, int*, char**, int);
    static Constructor constructor;
    if (!constructor) Next(&constructor, sizeof constructor, "_ZN12QApplicationC1ERiPPci", NULL);
    constructor(self, argc, argv, flags);
    Mark("application");
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
    typedef xcb_void_cookie_t (*Map)(xcb_connection_t*, xcb_window_t);
    static Map map;
    static int marked;
    if (!map) Next(&map, sizeof map, "xcb_map_window", "libxcb.so.1");
    if (!marked++) Mark("map");
    return map(connection, window);
}

static void MarkFlush(void) {
    static int marked;
    if (!marked++) Mark("flush");
}

/* Qt sends a window's pixels by shared memory, or without it when the
 * server has none. */
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x, uint16_t src_y,
                                    uint16_t src_width, uint16_t src_height, int16_t dst_x, int16_t dst_y,
                                    uint8_t depth, uint8_t format, uint8_t send_event, uint32_t shmseg,
                                    uint32_t offset) {
    typedef xcb_void_cookie_t (*Put)(xcb_connection_t*, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t, uint16_t,
                                     uint16_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                                     uint32_t, uint32_t);
    static Put put;
    if (!put) Next(&put, sizeof put, "xcb_shm_put_image", "libxcb-shm.so.0");
    MarkFlush();
    return put(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x, dst_y, depth,
               format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                uint16_t width, uint16_t height, int16_t dst_x, int16_t dst_y, uint8_t left_pad,
                                uint8_t depth, uint32_t data_len, const uint8_t* data) {
    typedef xcb_void_cookie_t (*Put)(xcb_connection_t*, uint8_t, xcb_drawable_t, xcb_gcontext_t, uint16_t, uint16_t,
                                     int16_t, int16_t, uint8_t, uint8_t, uint32_t, const uint8_t*);
    static Put put;
    if (!put) Next(&put, sizeof put, "xcb_put_image", "libxcb.so.1");
    MarkFlush();
    return put(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len, data);
}
