#!/usr/bin/env bash
# Renders the hicolor PNG icons from their SVG sources; run after editing an
# SVG and commit the PNGs with it. Each source is a pixel grid: the main one
# of 32 units gives 32, 64, 128 and 256 exactly, the small ones are drawn for
# 16, 22 and 24 pixels, and the 24 one doubled gives 48, so every size is
# sharp. The window takes its icon from the 32 x 32 copy beside the SVG.
set -euo pipefail
dir="$(cd "$(dirname "$0")/../assets/freedesktop" && pwd)"
icon=io.github.zv71.Calculator
render() {  # size source
  mkdir -p "$dir/icons/$1x$1"
  rsvg-convert --width "$1" --height "$1" --format png "$2" --output "$dir/icons/$1x$1/$icon.png"
}
for size in 32 64 128 256; do render "$size" "$dir/$icon.svg"; done
for size in 16 22 24; do render "$size" "$dir/icons/$icon-$size.svg"; done
render 48 "$dir/icons/$icon-24.svg"
cp "$dir/icons/32x32/$icon.png" "$dir/$icon.png"
