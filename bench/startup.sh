#!/usr/bin/env bash
# Start-up of the calculator window beside a plain Qt window of the same
# shape (bench/startup/minimal_window.cpp), under one Xvfb, in interleaved
# rounds after a warm-up: the time from exec to the window being mapped, to
# its first frame reaching the X server, and the peak resident memory, each
# as the median with the spread of the rounds, and their ratios beside the
# targets. Then the same from a cold page cache, when this user may drop it,
# and with Qt's GTK platform theme, when it is installed. A benchmark, not a
# test: it prints figures and judges none.
#
# usage: bench/startup.sh BUILD-DIR [rounds] [cold rounds]   (default 20, 5)
#        BUILD-DIR holds ui/zv71, bench/bench_map_probe and bench/bench_minimal_window.
set -euo pipefail

build=$(realpath "${1:?usage: bench/startup.sh BUILD-DIR [rounds] [cold rounds]}")
rounds=${2:-20}
cold_rounds=${3:-5}
zv71=$build/ui/zv71
probe_program=$build/bench/bench_map_probe
phase_marks=$build/bench/libbench_phase_marks.so
minimal=$build/bench/bench_minimal_window

if [[ -z "${ZV71_BENCH_UNDER_XVFB:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "startup.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 2; }
    for program in "$zv71" "$probe_program" "$minimal" "$phase_marks"; do
        [[ -x "$program" ]] || { echo "startup.sh: no program at $program (build it first)" >&2; exit 2; }
    done
    # -br: a black root, so that an unpainted window shows one colour.
    ZV71_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -br" "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION

probe() {  # program -> "map-ms frame-ms KiB"; its own chatter goes to a log
    "$probe_program" "$@" 2>>"$work/stderr.log" || { cat "$work/stderr.log" >&2; exit 1; }
}

# The program and the table label of each side: minimal or zv71.
program_of() { if [[ $1 == zv71 ]]; then echo "$zv71"; else echo "$minimal"; fi; }
label_of() { if [[ $1 == zv71 ]]; then echo zv71; else echo 'plain Qt window'; fi; }

# stats FILE COLUMN -> "median min max"
stats() {
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        print m, v[1], v[NR] }'
}
# ratios A B COLUMN -> "median min max" of the per-round ratios A/B
ratios() {
    paste -d' ' <(cut -d' ' -f"$3" "$1") <(cut -d' ' -f"$3" "$2") | awk '{ print $1 / $2 }' >"$work/ratio"
    stats "$work/ratio" 1
}

# measure LABEL ROUNDS [prepare-command]: interleaved rounds, then the table.
measure() {
    local label=$1 n=$2 prepare=${3:-true}
    : >"$work/minimal.txt"
    : >"$work/zv71.txt"
    for ((i = 0; i < n; i++)); do
        # Alternate which program goes first, so that neither always follows the other.
        if ((i % 2)); then order=(zv71 minimal); else order=(minimal zv71); fi
        for who in "${order[@]}"; do
            $prepare
            probe "$(program_of "$who")" >>"$work/$who.txt"
        done
    done
    echo "$label: median (min to max) of $n interleaved rounds"
    printf '%-22s %-26s %-26s %s\n' "" "exec to mapped, ms" "exec to first frame, ms" "peak RSS, MiB"
    for who in minimal zv71; do
        read -r m a b < <(stats "$work/$who.txt" 1)
        read -r fm fa fb < <(stats "$work/$who.txt" 2)
        read -r km ka kb < <(stats "$work/$who.txt" 3)
        printf '%-22s %6.1f (%5.1f to %5.1f)      %6.1f (%5.1f to %5.1f)      %5.1f (%4.1f to %4.1f)\n' \
            "$(label_of "$who")" "$m" "$a" "$b" "$fm" "$fa" "$fb" \
            "$(awk -v k="$km" 'BEGIN { print k / 1024 }')" "$(awk -v k="$ka" 'BEGIN { print k / 1024 }')" \
            "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
    done
}

# print_ratio NAME COLUMN TARGET
print_ratio() {
    read -r m a b < <(ratios "$work/zv71.txt" "$work/minimal.txt" "$2")
    printf '  ratio zv71 / plain, %-16s %5.2f (%4.2f to %4.2f)   target %s\n' "$1" "$m" "$a" "$b" "$3"
}

# One warm-up run each, so that neither pays for a cold disk cache alone.
probe "$minimal" >/dev/null
probe "$zv71" >/dev/null

measure "warm start" "$rounds"
print_ratio "mapped" 1 "<= 0.80"
print_ratio "first frame" 2 "<= 0.85"
print_ratio "peak RSS" 3 "(none)"

# Where a warm start's time goes: rounds of their own with phase_marks
# preloaded (it slows both programs a little, so the figures above are taken
# without it), which prints when each program reaches main, has its
# QApplication, maps its window and sends its first pixels, from the same
# origin as the probe's.
phase_rounds=$(( rounds / 2 > 0 ? rounds / 2 : 1 ))
: >"$work/phases.minimal"
: >"$work/phases.zv71"
for ((i = 0; i < phase_rounds; i++)); do
    for who in minimal zv71; do
        frame=$(LD_PRELOAD=$phase_marks "$probe_program" "$(program_of "$who")" 2>"$work/marks" | cut -d' ' -f2) ||
            { cat "$work/marks" >&2; exit 1; }
        awk -v frame="$frame" '$1 == "phase" { t[$2] = $3 }
            END { print t["main"], t["application"] - t["main"], t["map"] - t["application"],
                        t["flush"] - t["map"], frame - t["flush"] }' "$work/marks" >>"$work/phases.$who"
    done
done
echo
echo "where a warm start's time goes: median of $phase_rounds rounds, ms (phase_marks preloaded, so a little slower)"
printf '%-22s %10s %14s %16s %14s %16s\n' "" "exec→main" "QApplication" "build and map" "first paint" "frame on server"
for who in minimal zv71; do
    printf '%-22s' "$(label_of "$who")"
    for column in 1 2 3 4 5; do
        read -r m _ _ < <(stats "$work/phases.$who" "$column")
        printf ' %13.1f' "$m"
    done
    echo
done

echo
if ((cold_rounds == 0)); then
    echo "cold start: not measured (no rounds asked for)"
elif { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
    drop() { sync; echo 3 >/proc/sys/vm/drop_caches; }
    measure "cold start (page cache dropped before each run)" "$cold_rounds" drop
    print_ratio "mapped" 1 "<= 1.00"
    print_ratio "first frame" 2 "<= 1.00"
else
    echo "cold start: not measured (dropping the page cache needs root: echo 3 > /proc/sys/vm/drop_caches)"
fi

# Qt's GTK platform theme, which Qt loads on GNOME-family desktops when it is
# installed (package qt6-gtk-platformtheme); Xvfb has no desktop, so the
# desktop is named here.
gtk_themes=(/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so)
echo
if [[ -e "${gtk_themes[0]}" ]]; then
    export XDG_CURRENT_DESKTOP=GNOME
    measure "GNOME desktop, GTK platform theme installed" "$((rounds / 2))"
    print_ratio "mapped" 1 "(none)"
    export QT_QPA_PLATFORMTHEME=gnome
    measure "the same with QT_QPA_PLATFORMTHEME=gnome" "$((rounds / 2))"
    unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
else
    echo "GTK platform theme: not installed (qt6-gtk-platformtheme), not measured"
fi
