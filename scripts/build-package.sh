#!/usr/bin/env bash
# Builds the Debian package zv71_*.deb: a Release build with the hardening
# flags dpkg-buildflags gives Debian's own packages (PIE, full RELRO with
# BIND_NOW, _FORTIFY_SOURCE=2, the strong stack protector), then cpack.
# Build directory: $1, or build-package in the tree. Needs dpkg-dev and file.
#
# The package is reproducible: built again from any clone of the same commit,
# in any folder, at any time, it is the same to the byte. Every time stamp in
# it is SOURCE_DATE_EPOCH (if unset, the date of the changelog's last entry),
# and the compiler writes neither the source folder nor the build folder.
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
. "$root/scripts/lib.sh"
arch=
if [ "${1:-}" = --arch ]; then
  arch=${2:-}
  case "$arch" in arm64 | armhf) ;; *) say "--arch takes arm64 or armhf" >&2; exit 2 ;; esac
  shift 2
fi
build=${1:-$root/build-package}
[ -z "$arch" ] || build=${1:-$root/build-cross/package-$arch}
mkdir -p "$build"
build=$(cd "$build" && pwd)

# The staged files' and the archives' modes follow the umask; 022 is the one
# dpkg-buildpackage builds with, so that a stricter one cannot leave the
# package's folders unreadable to users.
umask 022
: "${SOURCE_DATE_EPOCH:=$(dpkg-parsechangelog -l "$root/assets/debian/changelog" -S Timestamp)}"
# cpack stamps the archives' members with it, rcc the embedded icon, scdoc
# the manual pages.
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cross=()
if [ -n "$arch" ]; then
  . "$root/scripts/debian-sources.sh"
  . "$root/scripts/cross-roots.sh"
  cross_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mapfile -t cross_sources < <(debian_sources "$cross_release")
  target_root=${ZV71_CROSS_ROOTS:-$root/build-cross/roots}/$arch-window
  make_root "$arch" "$target_root" "${cross_core_packages[@]}" "${cross_window_packages[@]}"
  write_launcher "$arch" "$target_root" "$build/run"
  cross=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$arch.cmake" -DZV71_CROSS_ROOT="$target_root"
         -DZV71_CROSS_LAUNCHER="$build/run"
         -DZV71_HOST_CLASSES_GENERATOR="$(build_host_generator "$root" "$root/build-cross/host")")
  # The target's flags, and the target's objdump for dpkg-shlibdeps.
  export DEB_HOST_ARCH=$arch DPKG_ADMINDIR=$target_root/var/lib/zv71-dpkg
fi
# Run in the tree: dpkg-buildflags maps the folder it runs in to "." in
# what the compiler writes.
flags() { (cd "$root" && dpkg-buildflags --get "$1"); }
# Debian puts the preprocessor's flags (the fortify level) into CPPFLAGS,
# which CMake does not read; they go with the compiler's. The build folder
# gets a map of its own, wherever it is; given last, it is the one GCC takes
# for the build folder inside the tree too. A file map is both the debug
# information's and __FILE__'s.
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS) -ffile-prefix-map=$build=build"
ldflags=$(flags LDFLAGS)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "${cross[@]}"
# Nothing in the build depends on the time stamp as a file, so a build
# folder last built with another one (or before there was one) starts again
# from clean: the icon's resource and the manual pages would keep the old.
stamp=$build/source-date-epoch
if [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
  cmake --build "$build" --target clean
  printf '%s\n' "$SOURCE_DATE_EPOCH" >"$stamp"
fi
cmake --build "$build"
if [ ! -x "$build/ui/zv71" ]; then
  say "the build has no window program ($build/ui/zv71); nothing to package" >&2
  exit 3
fi
rm -f "$build"/zv71_*.deb
(cd "$build" && cpack -G DEB)
