#!/usr/bin/env bash
# Renders the 32 x 32 PNG icon from the SVG; run after editing the SVG and
# commit both.
set -euo pipefail
icon="$(dirname "$0")/../assets/freedesktop/io.github.zv71.Calculator"
rsvg-convert --width 32 --height 32 --format png "$icon.svg" --output "$icon.png"
