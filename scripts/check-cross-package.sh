#!/usr/bin/env bash
# Builds the Debian package for ARCH (scripts/build-package.sh --arch) and
# checks it as the amd64 one is checked, short of installing it: lintian
# finds no error or warning (nor an unhardened or unstripped binary), and
# the dependencies dpkg-shlibdeps derived are enough: unpacked with them
# alone into a fresh root of ARCH (mmdebstrap --variant=extract, the
# package's Depends resolved by apt), its driver gives the amd64 driver's
# answer on bench/key_stream.txt and its window starts under the emulator
# on Qt's offscreen platform, as far as drawing its text.
#
#   scripts/check-cross-package.sh arm64|armhf
#
# As root. Work folder: a new one in /var/tmp, removed afterwards.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
start_seconds=60   # for the window to draw its text under the emulator

. "$repo/scripts/lib.sh"
case "$arch" in arm64 | armhf) ;; *) usage ;; esac
[ "$(id -u)" -eq 0 ] || fail "run me as root (mmdebstrap's roots need it)"

. "$repo/scripts/debian-sources.sh"
. "$repo/scripts/cross-roots.sh"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mapfile -t sources < <(debian_sources "$release")

build=$repo/build-cross/package-$arch
"$repo/scripts/build-package.sh" --arch "$arch" "$build" >"$repo/build-cross/package-$arch.log" 2>&1 ||
  { tail -n 40 "$repo/build-cross/package-$arch.log" >&2; fail "building the package failed"; }
debs=("$build"/zv71_*_"$arch".deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one zv71_*_$arch.deb in $build"
deb=${debs[0]}
say "$(basename "$deb"): Depends: $(dpkg-deb --field "$deb" Depends)"

work=$(mktemp -d /var/tmp/zv71-cross-package.XXXXXX)
program=
finish() {
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf --one-file-system "$work"
}
trap finish EXIT

lintian_status=0
lintian --info --display-info --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings in $(basename "$deb")"
! grep -E '^I: .*(hardening-|binary-has-unneeded-section)' "$work/lintian.txt" >/dev/null ||
  fail "lintian says a binary is not hardened or not fully stripped"
say "lintian: clean"

# The package and what its Depends name, nothing else; the hook lets the
# unshared mmdebstrap read the package file.
fresh=$work/root
mmdebstrap --quiet --mode=unshare --variant=extract --architectures="$arch" \
  --hook-dir=/usr/share/mmdebstrap/hooks/file-mirror-automount --include="$deb" \
  "$release" "$fresh" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 ||
  { cat "$work/mmdebstrap.log" >&2; fail "the package's dependencies do not unpack into a fresh root"; }
say "a fresh root with the package and its dependencies: $(du -sh "$fresh" | cut -f1)"
write_launcher "$arch" "$fresh" "$work/run"

# The answer of the amd64 driver of the same sources.
cmake --build "$repo/build-cross/host" --target zv71-keys >/dev/null
"$repo/build-cross/host/tools/zv71-keys" --trace <"$repo/bench/key_stream.txt" >"$work/amd64.json"
"$work/run" "$fresh/usr/bin/zv71-keys" --trace <"$repo/bench/key_stream.txt" >"$work/$arch.json"
cmp "$work/amd64.json" "$work/$arch.json" || fail "the $arch driver's answer on bench/key_stream.txt is not amd64's"
say "the driver gives amd64's answer on bench/key_stream.txt ($(wc -l <"$work/amd64.json") states)"

# Offscreen the window shows nowhere to look at; the emulator maps each file
# the program opens, so its maps tell when Qt's offscreen platform is loaded
# and a font has been opened to draw the window's text.
mkdir -m 700 "$work/runtime"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime "$work/run" "$fresh/usr/bin/zv71" \
  </dev/null >"$work/window.log" 2>&1 &
program=$!
deadline=$((SECONDS + start_seconds))
until grep -q "$fresh/.*/platforms/libqoffscreen\.so" "/proc/$program/maps" 2>/dev/null &&
      grep -qE '\.(ttf|otf)$' "/proc/$program/maps" 2>/dev/null; do
  kill -0 "$program" 2>/dev/null || { cat "$work/window.log" >&2; fail "the window program ended before it drew"; }
  [ "$SECONDS" -lt "$deadline" ] || { cat "$work/window.log" >&2; fail "the window drew no text within ${start_seconds}s"; }
  sleep 1
done
sleep 2
kill -0 "$program" 2>/dev/null || { cat "$work/window.log" >&2; fail "the window program ended after it drew"; }
[ ! -s "$work/window.log" ] || { cat "$work/window.log" >&2; fail "the window program complained"; }
say "OK: $(basename "$deb") is lintian clean, and unpacked with its dependencies alone its driver answers as amd64's and its window starts offscreen"
