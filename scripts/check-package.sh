#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian
# package from a hardened Release build, checks it with lintian (any error or
# warning fails), installs it with apt and starts the installed program under
# Xvfb until its window is mapped, then closes it from its menu. The machine
# is left as found: unless zv71 was installed before, the package and
# whatever its install brought are purged again afterwards.
# Build directory: $ZV71_PACKAGE_BUILD_DIR, or build-package in the tree.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZV71_PACKAGE_BUILD_DIR:-$root/build-package}
assets=$root/assets/freedesktop
. "$root/scripts/lib.sh"
wait_seconds=30
# AppStream 1.0 warns that the metainfo names no home page; the project has
# no web site, so this one finding is accepted. Every other warning or error
# fails.
accepted_finding=url-homepage-missing

scratch=$(mktemp -d)
installed_here=
cleanup() {
  local status=$? new
  if [ -n "$installed_here" ]; then
    installed_packages >"$scratch/after"
    mapfile -t new < <(comm -13 "$scratch/before" "$scratch/after")
    if [ "${#new[@]}" -gt 0 ]; then
      say "purging what the install brought: ${new[*]}"
      as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${new[@]}" >"$scratch/purge.log" 2>&1 ||
        { cat "$scratch/purge.log" >&2; say "FAIL: could not purge ${new[*]}" >&2; status=1; }
    fi
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT
installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}

# appstream_validate validate|validate-tree PATH: fails on anything but the
# accepted finding. The tag is only named when the plain run fails, since an
# AppStream that does not know it refuses the override.
homepage_accepted=
appstream_validate() {
  appstreamcli "$1" --no-net "$2" && return 0
  say "validating again with $accepted_finding, and only that, accepted"
  appstreamcli "$1" --no-net --override="$accepted_finding=info" "$2" ||
    fail "appstreamcli $1 found more than $accepted_finding in $2"
  homepage_accepted=1
}

say "validating the desktop entry and the metainfo"
desktop-file-validate "$assets/$app_id.desktop"
# --no-net: the project has no web site to reach, and CI has no network.
appstream_validate validate "$assets/$app_id.metainfo.xml"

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
for size in "${icon_sizes[@]}"; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expected[@]}"; do
  [ -e "$contents/$f" ] || fail "the package lacks /$f"
done
for size in "${icon_sizes[@]}"; do
  file "$contents/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size x $size pixels"
done
for page in zv71 zv71-keys; do
  LC_ALL=C.UTF-8 man -l "$contents/usr/share/man/man1/$page.1.gz" >/dev/null 2>"$scratch/man.err" && [ ! -s "$scratch/man.err" ] ||
    fail "the manual page $page(1) does not format cleanly: $(cat "$scratch/man.err")"
done
desktop-file-validate "$contents/usr/share/applications/$app_id.desktop"
appstream_validate validate-tree "$contents"
# Any error or warning fails; informational tags are shown, and those that
# say a binary is not hardened or not fully stripped fail too.
say "lintian"
lintian_status=0
# lintian runs appstreamcli validate-tree too, without the override: there
# its appstream-metadata-validation-failed is the accepted finding again,
# which the run above has shown to be the only one.
suppressed=()
[ -z "$homepage_accepted" ] || suppressed=(--suppress-tags appstream-metadata-validation-failed)
lintian --info --display-info --fail-on error,warning "${suppressed[@]}" "$deb" >"$scratch/lintian.txt" 2>&1 || lintian_status=$?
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
# A recommendation that names no package of this release is never installed,
# and apt says nothing of it: each must have a candidate here.
recommends=$(dpkg-deb --field "$deb" Recommends)
IFS=, read -ra wanted <<<"$recommends"
for choice in "${wanted[@]}"; do
  found=
  IFS='|' read -ra names <<<"$choice"
  for name in "${names[@]}"; do
    name=$(printf '%s' "${name%%(*}" | tr -d ' ')
    grep -q '^  Candidate: [^(]' <<<"$(apt-cache policy "$name" 2>/dev/null)" && found=1
  done
  [ -n "$found" ] || fail "the package recommends '${choice# }', which names no package apt can install here"
done
say "Recommends: $recommends"

# Without recommends: the computed dependencies alone must start the program,
# and nothing has to be fetched.
say "installing $(basename "$deb")"
installed_packages >"$scratch/before"
grep -qE '^zv71(:|$)' "$scratch/before" || installed_here=1
(cd "$build" && as_root env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends --reinstall "./$(basename "$deb")")
[ "$(dpkg-query -W -f='${Status}' zv71)" = "install ok installed" ] || fail "zv71 is not installed"
dpkg-query -S /usr/bin/zv71 | grep -q '^zv71:' || fail "/usr/bin/zv71 does not come from the package"

say "starting the installed program under Xvfb"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$assets/$app_id.desktop")
export wm_class
XDG_RUNTIME_DIR=$runtime_dir QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s '-screen 0 1024x768x24' \
  bash -c '. "$1" && prove_window "$2" /usr/bin/zv71' check-package "$root/scripts/calculator-window.sh" "$wait_seconds"
if [ -n "$installed_here" ]; then
  say "OK: validated, packaged, installed, and the installed program opened its window; now removing it again"
else
  say "OK: validated, packaged, installed, and the installed program opened its window; zv71 was installed before, so the new build stays installed"
fi
