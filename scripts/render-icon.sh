#!/usr/bin/env bash
# Renders the hicolor PNG icons from the SVG; run after editing the SVG and
# commit them all. The SVG is drawn on a 32-unit pixel grid, so 32, 64, 128
# and 256 are exact; the other sizes are rendered without smoothing, so that
# every pixel stays sharp.
set -euo pipefail
dir="$(cd "$(dirname "$0")/../assets/freedesktop" && pwd)"
icon=io.github.zv71.Calculator
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$dir/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --format png "$dir/$icon.svg" \
    --output "$dir/icons/${size}x${size}/$icon.png"
done
# The window takes its icon from here.
cp "$dir/icons/32x32/$icon.png" "$dir/$icon.png"
