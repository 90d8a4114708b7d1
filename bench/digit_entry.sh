#!/usr/bin/env bash
# Types 10^6 digits into one number through zv71-keys and prints the digits
# per second: a measurement, never a test. The X line grows with every digit;
# each digit must still cost the same. Three streams: integer zeros (X stays
# 0), fraction digits, and integer ones, whose every digit past the 309th
# overflows and raises the error the window shows in its box.
# Usage: bench/digit_entry.sh [path to zv71-keys]    (default: a Release build
# in $ZV71_BENCH_BUILD, /tmp/build-zv71-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZV71_BENCH_BUILD:-/tmp/build-zv71-bench}
keys=${1:-}
if [ -z "$keys" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" --target zv71-keys >/dev/null
    keys=$build/tools/zv71-keys
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
n=1000000
digits() { awk -v d="$1" -v n="$n" 'BEGIN { for (i = 0; i < n; i++) print d }'; }
digits 0 >"$out/zeros"
{ echo "1 ,"; digits 7; } >"$out/fraction"
digits 1 >"$out/ones"
for stream in zeros fraction ones; do
    start=$(date +%s%N)
    "$keys" <"$out/$stream" >"$out/json"
    end=$(date +%s%N)
    awk -v s="$stream" -v n="$n" -v ns="$((end - start))" -v bytes="$(wc -c <"$out/json")" 'BEGIN {
        printf "%-9s %d digits in %6.3f s   %10.0f digits/s   (output %d bytes)\n", s, n, ns / 1e9, n / (ns / 1e9), bytes }'
done
