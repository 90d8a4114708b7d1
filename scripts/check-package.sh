#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian
# package from a hardened Release build, checks it with lintian (any error or
# warning fails), installs it with apt and starts the installed program under
# Xvfb until its window is mapped, then closes it from its menu.
# Build directory: $ZV71_PACKAGE_BUILD_DIR, or build-package in the tree.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZV71_PACKAGE_BUILD_DIR:-$root/build-package}
assets=$root/assets/freedesktop
app_id=io.github.zv71.Calculator
title='Калькулятор ЗВ-71Р'
wait_seconds=30

say() { printf 'check-package: %s\n' "$*"; }
fail() { say "FAIL: $*" >&2; exit 1; }
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

say "validating the desktop entry and the metainfo"
desktop-file-validate "$assets/$app_id.desktop"
# --no-net: the project has no web site to reach, and CI has no network.
appstreamcli validate --no-net "$assets/$app_id.metainfo.xml"

say "building the package in $build"
status=0
"$root/scripts/build-package.sh" "$build" || status=$?
if [ "$status" -eq 3 ]; then
  say "SKIP: the build has no window program; nothing to package"
  exit 0
fi
[ "$status" -eq 0 ] || fail "building the package failed"
debs=("$build"/zv71_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one zv71_*.deb in $build"
deb=${debs[0]}
dpkg-deb --info "$deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
contents=$scratch/contents
runtime_dir=$scratch/runtime
mkdir -m 700 "$contents" "$runtime_dir"

# What the package holds, checked as a desktop would see it.
dpkg-deb -x "$deb" "$contents"
expected=(usr/bin/zv71 usr/bin/zv71-keys
          "usr/share/applications/$app_id.desktop"
          "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
          "usr/share/metainfo/$app_id.metainfo.xml"
          usr/share/man/man1/zv71.1.gz usr/share/man/man1/zv71-keys.1.gz
          usr/share/doc/zv71/changelog.gz usr/share/doc/zv71/copyright)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do
  [ -e "$contents/$f" ] || fail "the package lacks /$f"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$contents/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size x $size pixels"
done
for page in zv71 zv71-keys; do
  LC_ALL=C.UTF-8 man -l "$contents/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$scratch/man.err" && [ ! -s "$scratch/man.err" ] ||
    fail "the manual page $page(1) does not format cleanly: $(cat "$scratch/man.err")"
done
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
appstreamcli validate-tree --no-net "$contents"
# Any error or warning fails; informational tags are shown, and those that
# say a binary is not hardened or not fully stripped fail too.
say "lintian"
lintian_status=0
lintian --info --display-info --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.txt" || true
[ "$lintian_status" -eq 0 ] || fail "lintian found errors or warnings in $(basename "$deb")"
if grep -E '^I: .*(hardening-|binary-has-unneeded-section)' "$scratch/lintian.txt" >/dev/null; then
  fail "lintian says a binary is not hardened or not fully stripped"
fi
depends=$(dpkg-deb --field "$deb" Depends)
case "$depends" in
  *libqt6widgets6*) ;;
  *) fail "the computed dependencies do not name Qt: '$depends'" ;;
esac

# Without recommends: the computed dependencies alone must start the program,
# and nothing has to be fetched.
say "installing $(basename "$deb")"
(cd "$build" && as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends --reinstall "./$(basename "$deb")")
[ "$(dpkg-query -W -f='${Status}' zv71)" = "install ok installed" ] || fail "zv71 is not installed"
dpkg-query -S /usr/bin/zv71 | grep -q '^zv71:' || fail "/usr/bin/zv71 does not come from the package"

say "starting the installed program under Xvfb"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$assets/$app_id.desktop")
export title wait_seconds wm_class
status=0
XDG_RUNTIME_DIR=$runtime_dir QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    set -u
    /usr/bin/zv71 & pid=$!
    wid=$(timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1)
    if [ -z "$wid" ]; then
      echo "check-package: FAIL: no window \"$title\" was mapped within ${wait_seconds}s" >&2
      kill "$pid" 2>/dev/null; wait "$pid"; exit 1
    fi
    xwininfo -id "$wid" | sed -n "s/^ *\\(Width\\|Height\\|Map State\\): /  \\1: /p"
    # The desktop entry names this class so that docks match the window.
    if ! xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\""; then
      echo "check-package: FAIL: WM_CLASS is not \"$wm_class\": $(xprop -id "$wid" WM_CLASS)" >&2
      kill "$pid" 2>/dev/null; wait "$pid"; exit 1
    fi
    # No window manager runs here to deliver a close request, so quit as a
    # user would: open the first menu and take its last item.
    xdotool mousemove --window "$wid" 16 9 click 1
    sleep 1
    xdotool key Up Return
    for _ in $(seq $((wait_seconds * 10))); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "check-package: FAIL: the program did not quit from its menu" >&2
      kill "$pid"; wait "$pid"; exit 1
    fi
    wait "$pid" || { rc=$?; echo "check-package: FAIL: the program exited with $rc" >&2; exit 1; }
  ' || status=$?
[ "$status" -eq 0 ] || exit "$status"
say "OK: validated, packaged, installed, and the installed program opened its window"
