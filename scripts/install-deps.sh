#!/usr/bin/env bash
# Installs the Debian packages this project needs.
#   scripts/install-deps.sh         what building and running the calculator need
#   scripts/install-deps.sh test    that, and what the tests and the package check need
#   scripts/install-deps.sh architectures
#                                   that, and the cross compilers and emulator
#                                   scripts/check-architectures.sh needs
#   scripts/install-deps.sh all-architectures
#                                   that, for every architecture it takes
# The same names serve Debian 12 and 13.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

# Building the program and its manual pages, and running the window.
build_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev qt6-wayland
  nlohmann-json3-dev scdoc
  libicu-dev  # the driver's messages show hidden characters escaped
  fonts-liberation fonts-dejavu-core libfontconfig-dev libpng-dev
)
# Qt's SVG plugins, for the icons of themes drawn in SVG (KDE's Breeze: the
# error box's icon among them); Debian 12 has them in the library's package.
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
  build_packages+=(libqt6svg6)
else
  build_packages+=(qt6-svg-plugins)
fi
# Where the processor has no x87, the core's extended arithmetic is MPFR's.
case "$(dpkg --print-architecture)" in
  amd64 | i386) ;;
  *) build_packages+=(libmpfr-dev) ;;
esac

# The tests, the sanitizer and fuzz builds, the linters, the desktop-file and
# package checks. Add a test tool here, in the same commit that starts using it.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libmpfr-dev  # the software extended arithmetic, held against the x87
  clang libclang-rt-dev clang-tidy clang-format time
  locales xvfb xauth xclip xdotool x11-utils
  dbus-daemon dbus-bin at-spi2-core
  weston wl-clipboard
  desktop-file-utils appstream librsvg2-bin
  dpkg-dev file lintian man-db
  mmdebstrap  # the fresh roots of scripts/check-fresh-machine.sh
  libxcb1-dev  # the clipboard owner that hands over nothing
  libx11-dev  # the start-up benchmark reads the first frame back
  valgrind  # bench/click_instructions.sh counts a click's instructions
  orca  # the screen reader the speech test listens with
)
# scripts/check-architectures.sh: Debian's cross compilers for the
# architectures it checks by default, and the emulator that runs their tests.
# A list of its own: about 1 GB that the other tests never use.
cross_packages=(
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-powerpc64le-linux-gnu g++-s390x-linux-gnu
  qemu-user-static
)
# Further, for the architectures it takes only when named.
more_architectures_packages=(g++-riscv64-linux-gnu g++-i686-linux-gnu)
# Qt 6's Breeze style, for the test that draws the face under it; Debian 12
# has Breeze for Qt 5 only.
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = trixie ]; then
  test_packages+=(kde-style-breeze)
fi

case "${1:-build}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  architectures) packages=("${build_packages[@]}" "${test_packages[@]}" "${cross_packages[@]}") ;;
  all-architectures)
    packages=("${build_packages[@]}" "${test_packages[@]}" "${cross_packages[@]}" "${more_architectures_packages[@]}")
    ;;
  *) usage ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The tests also run under a decimal-comma locale.
if [ "${1:-build}" != build ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  as_root localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
