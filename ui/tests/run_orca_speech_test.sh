#!/bin/sh
# Runs orca_speech_test.py on the calculator under its own X server, D-Bus
# session and accessibility bus, with a runtime folder of its own so that
# its accessibility bus is shared with no other session. Exit code 77 tells
# CTest that a tool is missing and the test was skipped: only outside CI,
# where it must run.
missing=
for tool in xvfb-run dbus-run-session dbus-send xdotool orca; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "not installed:$missing"
    [ -n "${CI:-}" ] && exit 1
    echo "skipped"
    exit 77
fi
driver=$(dirname "$0")/orca_speech_test.py
python=$(head -n 1 "$(command -v orca)" | sed 's/^#! *//')
runtime=$(mktemp -d) || exit 1
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || { echo "no accessibility bus (at-spi2-core)"; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"' sh "$python" "$driver" "$@"
