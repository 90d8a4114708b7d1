#!/usr/bin/env bash
# Renders the hicolor PNG icons from their SVG sources; run after editing an
# SVG and commit the PNGs with it. Each source is a pixel grid: the main one
# of 32 units, the small ones drawn for 16, 22 and 24 pixels. Each size is
# rendered from the largest grid that divides it (32 gives 64, 128 and 256,
# 24 doubled gives 48), so every size is sharp. The window takes its icon
# from the 32 x 32 copy beside the SVG.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
dir="$(cd "$(dirname "$0")/../assets/freedesktop" && pwd)"
render() {  # size source
  mkdir -p "$dir/icons/$1x$1"
  rsvg-convert --width "$1" --height "$1" --format png "$2" --output "$dir/icons/$1x$1/$app_id.png"
}
grids=(32 24 22 16)  # largest first
for size in "${icon_sizes[@]}"; do
  source=
  for grid in "${grids[@]}"; do
    [ $((size % grid)) -eq 0 ] || continue
    source=$dir/icons/$app_id-$grid.svg
    [ "$grid" -ne 32 ] || source=$dir/$app_id.svg
    break
  done
  [ -n "$source" ] || fail "no source grid divides the icon size $size"
  render "$size" "$source"
done
cp "$dir/icons/32x32/$app_id.png" "$dir/$app_id.png"
