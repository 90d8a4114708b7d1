#!/usr/bin/env bash
# Instructions per click of bench_window's rounds, counted by callgrind:
# the window's key with its paint, the bare Qt window's button, and the
# window's key with painting off. The time of a click moves with the load of
# a shared machine; its instruction count does not. A measurement, not a
# test: it prints figures and judges none.
#
# usage: bench/click_instructions.sh BUILD-DIR [clicks]   (default 400)
#        BUILD-DIR holds bench/bench_window
set -euo pipefail

build=$(realpath "${1:?usage: bench/click_instructions.sh BUILD-DIR [clicks]}")
clicks=${2:-400}
command -v valgrind >/dev/null || { echo "click_instructions.sh: needs valgrind (scripts/install-deps.sh test)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One round of each after their warm-ups, each round's count ending at its
# return. (Callgrind dumps at either end of a function, not both, nor where
# it toggles the count: what a part holds before the round's entry is the
# loop's few instructions between rounds.)
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out/click" \
    '--dump-after=*::ClickRound(*' "$build/bench/bench_window" 1 "$clicks" >/dev/null 2>"$out/valgrind.log" ||
    { cat "$out/valgrind.log" >&2; exit 1; }

# The parts in the order bench_window runs its rounds: start-up and the
# window's warm-up, the bare window's warm-up, the window's round, the bare
# window's, painting off.
part() { awk '/^(summary|totals):/ { print $2; exit }' "$out/click.$1"; }
ours=$(part 3) bare=$(part 4) unpainted=$(part 5)
awk -v o="$ours" -v b="$bare" -v u="$unpainted" -v n="$clicks" 'BEGIN {
    printf "instructions per click, %d clicks a round, under callgrind\n", n
    printf "%-44s %9.0f\n", "zv71 key (handler, core, labels, paint)", o / n
    printf "%-44s %9.0f\n", "bare Qt window, one button and one label", b / n
    printf "%-44s %9.0f\n", "zv71 key, painting off (handler and core)", u / n
    printf "  ratio zv71 / bare window, a click          %5.2f\n", o / b }'
