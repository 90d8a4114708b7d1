#!/usr/bin/env bash
# Installs what is needed, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build
if [ -x build/ui/zv71 ]; then
  exec build/ui/zv71 "$@"
fi
# Without the window: the headless driver on a sample key sequence.
exec build/tools/zv71-keys --sep=, --trace 1 2 , 5 UP 3 +
