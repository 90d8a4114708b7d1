#!/bin/sh
# Runs a test program under its own Wayland compositor: a private weston with
# its own runtime directory and socket, stopped afterwards. The program sees
# only Wayland (QT_QPA_PLATFORM=wayland, no DISPLAY).
#
#   run_under_weston.sh program [arguments...]
#       weston's headless backend: outputs but no seat, so no keyboard,
#       pointer or clipboard.
#   run_under_weston.sh --seat program [arguments...]
#       weston's X11 backend inside a private Xvfb: the same compositor with
#       a seat (keyboard and pointer), which the Wayland clipboard needs.
#       Sets ZV71_WAYLAND_SEAT=1 for the program, and ZV71_WESTON_X_DISPLAY
#       to that X display, where a test can press keys that weston passes on.
#
# Exit code 77 tells CTest the test was skipped because weston, Qt's Wayland
# platform plugin or (with --seat) xvfb-run is not installed.
# Debian: weston, qt6-wayland, xvfb.
seat=
if [ "$1" = --seat ]; then seat=yes; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [--seat] program [arguments...]" >&2; exit 2; }

command -v weston >/dev/null 2>&1 || { echo "weston is not installed: skipped"; exit 77; }
if [ -n "$seat" ]; then
    command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
fi
# Where Qt looks for platform plugins: QT_PLUGIN_PATH and its own directory.
found=
for dir in $(echo "${QT_PLUGIN_PATH:-}" | tr : ' ') "$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null)" /usr/lib/*/qt6/plugins; do
    [ -n "$dir" ] && [ -e "$dir/platforms/libqwayland-generic.so" ] && { found=yes; break; }
done
[ -n "$found" ] || { echo "Qt's Wayland platform plugin (qt6-wayland) is not installed: skipped"; exit 77; }

if [ -n "$seat" ] && [ -z "${ZV71_WESTON_IN_XVFB:-}" ]; then
    ZV71_WESTON_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --seat "$@"
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/zv71-weston.XXXXXX") || exit 1
chmod 700 "$runtime"
socket=zv71-wayland-$$
log=$runtime/weston.log
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

if [ -n "$seat" ]; then
    # No panel: its launcher sits where a test clicks whenever another
    # client's window is active (weston then lowers a full-screen window
    # beneath the panel), and each such click would start a terminal that
    # takes the focus for good.
    printf '[shell]\npanel-position=none\n' >"$runtime/weston.ini"
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY= \
        weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 \
        --config="$runtime/weston.ini" \
        --socket="$socket" --idle-time=0 --log="$log" </dev/null >/dev/null 2>&1 &
else
    XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY= DISPLAY= \
        weston --backend=headless-backend.so \
        --socket="$socket" --idle-time=0 --log="$log" </dev/null >/dev/null 2>&1 &
fi
weston_pid=$!

# Wait up to ten seconds for the socket; a weston that dies early is a failure.
tries=0
until [ -S "$runtime/$socket" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        weston_pid=
        echo "weston did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "weston made no socket in ten seconds:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done

# Qt 6.4's Wayland clipboard keeps no hold of the data it cannot hand to a
# seat, so a sanitizer build would report that library's leak here; the same
# tests run with leak checking on the offscreen platform.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
env -u DISPLAY -u ZV71_WESTON_IN_XVFB XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    ASAN_OPTIONS="$asan_options" QT_QPA_PLATFORM=wayland ${seat:+ZV71_WAYLAND_SEAT=1 ZV71_WESTON_X_DISPLAY=$DISPLAY} "$@"
status=$?
[ "$status" -eq 0 ] || [ "$status" -eq 77 ] || { echo "weston's log:" >&2; cat "$log" >&2; }
exit "$status"
