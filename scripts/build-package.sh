#!/usr/bin/env bash
# Builds the Debian package zv71_*.deb: a Release build with the hardening
# flags dpkg-buildflags gives Debian's own packages (PIE, full RELRO with
# BIND_NOW, _FORTIFY_SOURCE=2, the strong stack protector), then cpack.
# Build directory: $1, or build-package in the tree. Needs dpkg-dev and file.
#
#   scripts/build-package.sh [BUILD]
#   scripts/build-package.sh --arch ARCH [BUILD]
#
# --arch ARCH (arm64 or armhf) cross-builds the package for ARCH against
# the root of ARCH's packages that scripts/check-architectures.sh --window
# keeps (made here if it is not there yet; as root), and derives its
# dependencies with dpkg-shlibdeps from that root's libraries and the
# package database written beside them. Build directory:
# build-cross/package-ARCH.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
arch=
if [ "${1:-}" = --arch ]; then
  arch=${2:-}
  case "$arch" in arm64 | armhf) ;; *) echo "build-package: --arch takes arm64 or armhf" >&2; exit 2 ;; esac
  shift 2
fi
build=${1:-$root/build-package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cross=()
if [ -n "$arch" ]; then
  build=${1:-$root/build-cross/package-$arch}
  say() { printf 'build-package: %s\n' "$*"; }
  . "$root/scripts/debian-sources.sh"
  . "$root/scripts/cross-roots.sh"
  cross_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mapfile -t cross_sources < <(debian_sources "$cross_release")
  target_root=${ZV71_CROSS_ROOTS:-$root/build-cross/roots}/$arch-window
  make_root "$arch" "$target_root" "${cross_core_packages[@]}" "${cross_window_packages[@]}"
  mkdir -p "$build"
  write_launcher "$arch" "$target_root" "$build/run"
  cross=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch.cmake" -DZV71_CROSS_ROOT="$target_root"
         -DZV71_CROSS_LAUNCHER="$build/run"
         -DZV71_HOST_CLASSES_GENERATOR="$(build_host_generator "$root" "$root/build-cross/host")")
  # The target's flags, and the target's objdump for dpkg-shlibdeps.
  export DEB_HOST_ARCH=$arch DPKG_ADMINDIR=$target_root/var/lib/zv71-dpkg
fi
flags() { dpkg-buildflags --get "$1"; }
# Debian puts the preprocessor's flags (the fortify level) into CPPFLAGS,
# which CMake does not read; they go with the compiler's.
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags=$(flags LDFLAGS)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${cross[@]}"
cmake --build "$build"
if [ ! -x "$build/ui/zv71" ]; then
  echo "build-package: the build has no window program ($build/ui/zv71); nothing to package" >&2
  exit 3
fi
rm -f "$build"/zv71_*.deb
(cd "$build" && cpack -G DEB)
