#!/usr/bin/env bash
# Builds the Debian package zv71_*.deb: a Release build with the hardening
# flags dpkg-buildflags gives Debian's own packages (PIE, full RELRO with
# BIND_NOW, _FORTIFY_SOURCE=2, the strong stack protector), then cpack.
# Build directory: $1, or build-package in the tree. Needs dpkg-dev and file.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
# Debian puts the preprocessor's flags (the fortify level) into CPPFLAGS,
# which CMake does not read; they go with the compiler's.
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build"
if [ ! -x "$build/ui/zv71" ]; then
  echo "build-package: the build has no window program ($build/ui/zv71); nothing to package" >&2
  exit 3
fi
rm -f "$build"/zv71_*.deb
(cd "$build" && cpack -G DEB)
