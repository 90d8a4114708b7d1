#!/usr/bin/env bash
# Start-up of the calculator window beside a plain Qt window of the same size
# and the same widgets (bench/startup/minimal_window.cpp),
# under Xvfb: the time from exec to the window being mapped and the peak
# resident memory, median of several runs, and their ratio. A benchmark, not a
# test: it prints figures and judges none.
#
# usage: bench/startup.sh [path/to/zv71] [runs]    (default build/ui/zv71, 11)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
zv71=$(realpath "${1:-build/ui/zv71}")
runs=${2:-11}

if [[ -z "${ZV71_BENCH_UNDER_XVFB:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "startup.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 2; }
    [[ -x "$zv71" ]] || { echo "startup.sh: no program at $zv71 (build it first)" >&2; exit 2; }
    ZV71_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$zv71" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -Wall -o "$work/map_probe" "$here/startup/map_probe.c" -lX11
# shellcheck disable=SC2046
c++ -O2 -std=c++17 -fPIC -o "$work/minimal_window" "$here/startup/minimal_window.cpp" $(pkg-config --cflags --libs Qt6Widgets)

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

probe() {  # program -> "ms KiB"; its own chatter goes to a log
    "$work/map_probe" "$1" 2>>"$work/stderr.log" || { cat "$work/stderr.log" >&2; exit 1; }
}

# One warm-up run each, so that neither pays for a cold disk cache alone.
probe "$work/minimal_window" >/dev/null
probe "$zv71" >/dev/null

: >"$work/minimal.txt"
: >"$work/zv71.txt"
for ((i = 0; i < runs; i++)); do
    probe "$work/minimal_window" >>"$work/minimal.txt"
    probe "$zv71" >>"$work/zv71.txt"
done

median() {  # column of a file
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

min_ms=$(median "$work/minimal.txt" 1)
min_kb=$(median "$work/minimal.txt" 2)
zv_ms=$(median "$work/zv71.txt" 1)
zv_kb=$(median "$work/zv71.txt" 2)

printf 'median of %d runs under Xvfb     exec to mapped (ms)   peak RSS (MiB)\n' "$runs"
awk -v a="$min_ms" -v b="$min_kb" 'BEGIN { printf "%-32s %19.1f %16.1f\n", "minimal Qt window", a, b / 1024 }'
awk -v a="$zv_ms" -v b="$zv_kb" 'BEGIN { printf "%-32s %19.1f %16.1f\n", "zv71", a, b / 1024 }'
awk -v a="$zv_ms" -v b="$min_ms" -v c="$zv_kb" -v d="$min_kb" \
    'BEGIN { printf "%-32s %19.2f %16.2f\n", "ratio zv71 / minimal", a / b, c / d }'
