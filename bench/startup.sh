#!/usr/bin/env bash
# Start-up of the calculator window beside a plain Qt window of the same
# shape (bench/startup/minimal_window.cpp), under one Xvfb, in interleaved
# rounds after a warm-up: the time from exec to the window being mapped, to
# its first frame reaching the X server, and the peak resident memory, each
# as the median with the spread of the rounds, and their ratios beside the
# targets. In the same rounds, the program's bench build
# (bench_zv71_pieces) with all its start-up workarounds (ui/startup/) and
# with each left out in turn: what each saves is the median of the rounds'
# differences to the build with all of them. Then the same from a cold page
# cache, when this user may drop it, and with Qt's GTK platform theme, when
# it is installed. A benchmark, not a test: it prints figures and judges
# none.
#
# usage: bench/startup.sh BUILD-DIR [rounds] [cold rounds]   (default 40, 5)
#        BUILD-DIR holds ui/zv71, bench/bench_map_probe, bench/bench_minimal_window
#        and bench/bench_zv71_pieces.
set -euo pipefail

build=$(realpath "${1:?usage: bench/startup.sh BUILD-DIR [rounds] [cold rounds]}")
rounds=${2:-40}
cold_rounds=${3:-5}
zv71=$build/ui/zv71
probe_program=$build/bench/bench_map_probe
phase_marks=$build/bench/libbench_phase_marks.so
minimal=$build/bench/bench_minimal_window
pieces=$build/bench/bench_zv71_pieces

if [[ -z "${ZV71_BENCH_UNDER_XVFB:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "startup.sh: needs xvfb-run (apt-get install xvfb xauth)" >&2; exit 2; }
    for program in "$zv71" "$probe_program" "$minimal" "$phase_marks" "$pieces"; do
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

# The command and the table label of each side: minimal, zv71, the bench
# build with all its workarounds (all), or without one (without-NAME).
command_of() {
    case $1 in
        minimal) echo "$minimal" ;;
        zv71) echo "$zv71" ;;
        all) echo "$pieces" ;;
        without-*) echo "$pieces --without=${1#without-}" ;;
    esac
}
label_of() {
    case $1 in
        minimal) echo 'plain Qt window' ;;
        zv71) echo zv71 ;;
        all) echo 'all workarounds' ;;
        without-*) echo "without ${1#without-}" ;;
    esac
}
# The workarounds, as the bench build names them.
mapfile -t workarounds < <("$pieces" --pieces)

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
# savings A B COLUMN -> "median low high": the median of the per-round
# differences A - B, and the ranks around it that hold the true median
# with 95 % confidence (whatever the distribution).
savings() {
    paste -d' ' <(cut -d' ' -f"$3" "$1") <(cut -d' ' -f"$3" "$2") | awk '{ print $1 - $2 }' | sort -g |
        awk '{ v[NR] = $1 } END {
            m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            k = int(NR / 2 - 0.98 * sqrt(NR)); if (k < 1) k = 1
            print m, v[k], v[NR + 1 - k] }'
}

# measure LABEL ROUNDS PREPARE SIDE...: interleaved rounds, then the table.
measure() {
    local label=$1 n=$2 prepare=$3
    shift 3
    local sides=("$@") count=$#
    for who in "${sides[@]}"; do : >"$work/$who.txt"; done
    for ((i = 0; i < n; i++)); do
        # Each round starts one side further on, so that none always follows the same.
        for ((j = 0; j < count; j++)); do
            who=${sides[(i + j) % count]}
            $prepare
            # shellcheck disable=SC2046  # the command's words
            probe $(command_of "$who") >>"$work/$who.txt"
        done
    done
    echo "$label: median (min to max) of $n interleaved rounds"
    printf '%-34s %-26s %-26s %s\n' "" "exec to mapped, ms" "exec to first frame, ms" "peak RSS, MiB"
    for who in "${sides[@]}"; do
        read -r m a b < <(stats "$work/$who.txt" 1)
        read -r fm fa fb < <(stats "$work/$who.txt" 2)
        read -r km ka kb < <(stats "$work/$who.txt" 3)
        printf '%-34s %6.1f (%5.1f to %5.1f)      %6.1f (%5.1f to %5.1f)      %5.1f (%4.1f to %4.1f)\n' \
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

# What each workaround buys: its side against the plain window, and the
# rounds' differences to the build with all of them.
print_workarounds() {
    echo
    echo "each workaround left out, in the same rounds: ratio to the plain window (median of the rounds), and"
    echo "what the workaround saves (median of the rounds' differences to 'all workarounds', 95 % interval), ms"
    printf '%-34s %14s %14s %24s %24s\n' "" "mapped ratio" "frame ratio" "saves, mapped" "saves, first frame"
    for who in all "${workarounds[@]/#/without-}"; do
        read -r rm _ _ < <(ratios "$work/$who.txt" "$work/minimal.txt" 1)
        read -r rf _ _ < <(ratios "$work/$who.txt" "$work/minimal.txt" 2)
        printf '%-34s %14.2f %14.2f' "$(label_of "$who")" "$rm" "$rf"
        if [[ $who == all ]]; then
            echo
            continue
        fi
        read -r sm sa sb < <(savings "$work/$who.txt" "$work/all.txt" 1)
        read -r fm fa fb < <(savings "$work/$who.txt" "$work/all.txt" 2)
        printf '   %6.2f (%5.2f to %5.2f)   %6.2f (%5.2f to %5.2f)\n' "$sm" "$sa" "$sb" "$fm" "$fa" "$fb"
    done
}

# One warm-up run each, so that none pays for a cold disk cache alone.
probe "$minimal" >/dev/null
probe "$zv71" >/dev/null
probe "$pieces" >/dev/null

measure "warm start" "$rounds" true minimal zv71 all "${workarounds[@]/#/without-}"
print_ratio "mapped" 1 "<= 0.80"
print_ratio "first frame" 2 "<= 0.85"
print_ratio "peak RSS" 3 "(none)"
print_workarounds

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
        frame=$(LD_PRELOAD=$phase_marks "$probe_program" "$(command_of "$who")" 2>"$work/marks" | cut -d' ' -f2) ||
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
    measure "cold start (page cache dropped before each run)" "$cold_rounds" drop minimal zv71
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
    measure "GNOME desktop, GTK platform theme installed" "$((rounds / 2))" true minimal zv71
    print_ratio "mapped" 1 "(none)"
    export QT_QPA_PLATFORMTHEME=gnome
    measure "the same with QT_QPA_PLATFORMTHEME=gnome" "$((rounds / 2))" true minimal zv71
    unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP
else
    echo "GTK platform theme: not installed (qt6-gtk-platformtheme), not measured"
fi
