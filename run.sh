#!/usr/bin/env bash
# Installs what building and running need, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build
sample=(build/tools/zv71-keys --sep=, --trace 1 2 , 5 UP 3 +)
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: the calculator window needs a desktop session (no DISPLAY or WAYLAND_DISPLAY); here is the headless driver on a sample key sequence instead:"
  exec "${sample[@]}"
fi
if [ -x build/ui/zv71 ]; then
  exec build/ui/zv71 "$@"
fi
# Built without the window: the headless driver on the sample.
exec "${sample[@]}"
