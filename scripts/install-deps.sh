#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core libfontconfig-dev libpng-dev libx11-dev
  locales xvfb xauth xclip dbus-daemon dbus-bin at-spi2-core
  desktop-file-utils appstream librsvg2-bin dpkg-dev xdotool x11-utils
  clang libclang-rt-14-dev clang-tidy clang-format time
  weston qt6-wayland wl-clipboard
  orca  # the screen reader the speech test listens with
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests also run under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
