#!/bin/sh
# Runs a test program as a screen reader sees it: under its own X server,
# D-Bus session and accessibility bus, with a runtime folder of its own, so
# that the accessibility bus's socket is shared with no other session.
# ZV71_NEEDED_TOOLS names further programs the test needs. Exit code 77
# tells CTest that a tool is missing and the test was skipped: only outside
# CI, where the test must run.
missing=
for tool in xvfb-run dbus-run-session dbus-send $ZV71_NEEDED_TOOLS; do
    command -v "$tool" >/dev/null 2>&1 || missing="$missing $tool"
done
if [ -n "$missing" ]; then
    echo "not installed:$missing"
    [ -n "${CI:-}" ] && exit 1
    echo "skipped"
    exit 77
fi
runtime=$(mktemp -d) || exit 1
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || { echo "no accessibility bus (at-spi2-core)"; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"' sh "$@"
