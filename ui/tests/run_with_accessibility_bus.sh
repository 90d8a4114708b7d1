#!/bin/sh
# Runs a test program as a screen reader sees it: under its own X server and
# D-Bus session, with the accessibility bus switched on, so that Qt's AT-SPI
# bridge is active and the program's accessibility events go out. Exit code
# 77 tells CTest that a tool is missing and the test was skipped.
for tool in xvfb-run dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
exec dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || { echo "no accessibility bus (at-spi2-core): skipped"; exit 77; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"' sh "$@"
