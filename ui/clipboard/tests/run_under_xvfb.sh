#!/bin/sh
# Runs a test program under its own X server. Exit code 77 tells CTest the
# test was skipped because xvfb-run or xclip is not installed.
for tool in xvfb-run xclip; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
done
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
