#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian
# package from a Release build, installs it with apt and starts the installed
# program under Xvfb until its window is mapped, then closes it from its menu.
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

say "building in $build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build"
if [ ! -x "$build/ui/zv71" ]; then
  say "SKIP: the build has no window program ($build/ui/zv71); nothing to package"
  exit 0
fi

say "building the package"
rm -f "$build"/zv71_*.deb
(cd "$build" && cpack -G DEB)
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
for f in usr/bin/zv71 \
         "usr/share/applications/$app_id.desktop" \
         "usr/share/icons/hicolor/32x32/apps/$app_id.png" \
         "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
         "usr/share/metainfo/$app_id.metainfo.xml"; do
  [ -e "$contents/$f" ] || fail "the package lacks /$f"
done
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
appstreamcli validate-tree --no-net "$contents"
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
