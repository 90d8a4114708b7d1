#!/usr/bin/env bash
# zv71-keys --trace on a stream that never ends, "yes Cx": the delay to its
# first line, then over a while its peak resident memory and the most disk
# that its open files hold (a spool is unlinked: only its descriptor shows
# it). A measurement, never a test.
# Usage: bench/endless_trace.sh [path to zv71-keys] [seconds, default 10]
# (default: a Release build in $ZV71_BENCH_BUILD, /tmp/build-zv71-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZV71_BENCH_BUILD:-/tmp/build-zv71-bench}
keys=${1:-}
seconds=${2:-10}
if [ -z "$keys" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" --target zv71-keys >/dev/null
    keys=$build/tools/zv71-keys
fi
out=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$out"
}
trap cleanup EXIT

# The delay: until head has the line. A trace that waits for the end of its
# input gives none, and timeout ends it.
start=$(date +%s%N)
line=$(yes Cx | timeout "$seconds" "$keys" --trace | head -n 1) || true
end=$(date +%s%N)
if [ -n "$line" ]; then
    echo "first line after $(((end - start) / 1000000)) ms"
else
    echo "no line within $seconds s"
fi

# The rest through a named pipe, so that each process has a pid of its own to sample and end.
mkfifo "$out/in"
yes Cx >"$out/in" &
pids+=($!)
"$keys" --trace <"$out/in" >/dev/null &
keys_pid=$!
pids+=("$keys_pid")
disk=0 held=0 peak=0
deadline=$(($(date +%s%N) + seconds * 1000000000))
while [ "$(date +%s%N)" -lt "$deadline" ] && kill -0 "$keys_pid" 2>/dev/null; do
    held=0
    for fd in /proc/"$keys_pid"/fd/*; do
        read -r kind blocks < <(stat -L -c '%F %b' "$fd" 2>/dev/null | sed 's/^regular \(empty \)\?file /regular /') || continue
        [ "$kind" = regular ] && held=$((held + blocks * 512))
    done
    [ "$held" -gt "$disk" ] && disk=$held
    peak=$(awk '/^VmHWM:/ { print $2 }' /proc/"$keys_pid"/status 2>/dev/null || echo 0)
    sleep 0.1
done
echo "over $seconds s: peak resident memory ${peak} KiB, disk held at most $((disk / 1024)) KiB, at the end $((held / 1024)) KiB"
