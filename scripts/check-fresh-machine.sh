#!/usr/bin/env bash
# Follows the README's Quick start on a fresh minimal Debian root, as a
# newcomer would: the first command as an ordinary user with sudo until the
# window maps, the second as root to completion. Then installs the package
# it built into a second fresh root that never saw the build dependencies
# and starts the installed program there. Prints each stage's time and how
# many packages and megabytes each command and install brought.
#
#   scripts/check-fresh-machine.sh RELEASE [--keep-package DIR]
#   scripts/check-fresh-machine.sh RELEASE --package FILE.deb
#
# RELEASE: bookworm or trixie. --keep-package copies the package it built
# into DIR; --package skips the Quick start and only installs and starts
# FILE.deb on a fresh root. The roots come from mmdebstrap, from the host's
# apt sources (main, -updates, -security) with the host's release swapped
# for RELEASE. Needs root, mmdebstrap, git, xvfb-run, xdotool and xwininfo.
# The commit under test is this clone's HEAD. Work folder: $ZV71_FRESH_DIR,
# or a new one in /var/tmp; its logs stay there if the check fails or
# $ZV71_FRESH_KEEP_LOGS=1.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
self=$repo/scripts/check-fresh-machine.sh
. "$repo/scripts/lib.sh"
. "$repo/scripts/calculator-window.sh"
user=newcomer
clone=/home/$user/zv71
run_timeout=1800   # seconds for the first command to install, build and map the window
map_timeout=60     # seconds for the installed program to map its window


stage() { stage_name=$1; stage_start=$SECONDS; say "== $stage_name"; }
stage_done() { say "== $stage_name: $((SECONDS - stage_start)) s"; }

in_root() {  # ROOT [NAME=VALUE...] COMMAND...: in ROOT with a clean environment
  local root=$1; shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"
}

brought() {  # LOG: what apt's summaries in LOG say it installed
  awk 'function mb(v, unit) { return v * (unit == "GB" ? 1000 : unit == "MB" ? 1 : unit == "kB" ? 0.001 : 1e-6) }
    / newly installed, / { n += $3 }
    /^Need to get / { unit = $5; sub("/.*", "", unit); get += mb($4, unit) }  # "134 MB/135 MB": some is at hand
    /^After this operation, [0-9.]+ [kMG]?B of additional/ { disk += mb($4, $5) }
    END { printf "%d packages, %.0f MB to download, %.0f MB on disk", n, get, disk }' "$1"
}

# The first hook of each root: make it a fresh installation's and say what
# making it took.
fresh_root() {
  # mmdebstrap's own apt settings (no recommends, no translations) would
  # otherwise hold for the commands below; emptied, since it removes the
  # file itself when it is done.
  : >"$1/etc/apt/apt.conf.d/00mmdebstrap"
  install -m 644 "$XAUTHORITY" "$1/tmp/xauthority"
  say "== a minimal $release root from mmdebstrap: $(in_root "$1" dpkg-query -W | wc -l) packages, $(($(date +%s) - root_started)) s"
}

# Runs as mmdebstrap's hook in a root with git, ca-certificates and sudo.
hook_newcomer() {
  local root=$1 log
  fresh_root "$root"

  stage "a newcomer's clone of $commit"
  in_root "$root" useradd --create-home --shell /bin/bash "$user"
  printf '%s ALL=(ALL) NOPASSWD: ALL\n' "$user" >"$root/etc/sudoers.d/$user"
  chmod 440 "$root/etc/sudoers.d/$user"
  git clone --quiet --no-checkout "$repo" "$root$clone"
  git -C "$root$clone" fetch --quiet "$repo" "$commit" 2>/dev/null || git -C "$root$clone" fetch --quiet "$repo" HEAD
  git -C "$root$clone" checkout --quiet --detach "$commit"
  in_root "$root" chown -R "$user:$user" "$clone"
  stage_done

  stage "first command as $user, until the window maps: $first_command"
  log=$work/first-command.log
  program_log=$log prove_window "$run_timeout" chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin \
    DISPLAY="$DISPLAY" XAUTHORITY=/tmp/xauthority LANG=C.UTF-8 HOME="/home/$user" USER="$user" LOGNAME="$user" \
    /usr/sbin/runuser -u "$user" -- bash -lc "cd ~/zv71 && $first_command" ||
    { tail -n 40 "$log" >&2; exit 1; }
  say "the first command brought $(brought "$log")"
  stage_done

  stage "second command as root: $second_command"
  log=$work/second-command.log
  in_root "$root" HOME=/root CI=true bash -c "cd $clone && $second_command" </dev/null >"$log" 2>&1 ||
    { tail -n 60 "$log" >&2; fail "the second command failed"; }
  tail -n 3 "$log" | sed 's/^/  /'
  say "the second command brought $(brought "$log")"
  stage_done

  local debs=("$root$clone"/build-package/zv71_*.deb)
  [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "the second command left no single zv71_*.deb in build-package/"
  cp "${debs[0]}" "$work/"
}

# Runs as mmdebstrap's hook in a bare minimal root.
hook_package() {
  local root=$1 name=${package##*/} log=$work/package-install.log
  fresh_root "$root"

  stage "installing $name"
  cp "$package" "$root/tmp/"
  in_root "$root" DEBIAN_FRONTEND=noninteractive bash -c "cd /tmp && apt-get update && apt-get install -y ./$name" \
    </dev/null >"$log" 2>&1 || { tail -n 40 "$log" >&2; fail "apt-get install ./$name failed"; }
  say "the package brought $(brought "$log")"
  stage_done

  stage "starting the installed zv71"
  program_log=$work/installed-program.log prove_window "$map_timeout" chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" XAUTHORITY=/tmp/xauthority LANG=C.UTF-8 HOME=/root /usr/bin/zv71 ||
    { cat "$work/installed-program.log" >&2; exit 1; }
  stage_done
}

# A fresh RELEASE root that mmdebstrap hands to this script's hook ROLE,
# with mounts, policy-rc.d and its removal afterwards taken care of. The
# unshare mode keeps the root's mounts and processes in namespaces of their
# own, so that they end with mmdebstrap however it ends.
in_fresh_root() {  # ROLE [PACKAGES]
  root_started=$(date +%s)
  TMPDIR=$work mmdebstrap --quiet --mode=unshare --variant=minbase ${2:+"--include=$2"} \
    --customize-hook="\"$self\" --hook $1 \"\$1\"" "$release" /dev/null "${sources[@]}"
}

if [ "${1:-}" = --hook ]; then
  "hook_$2" "$3"
  exit
fi

release=${1:-}
case "$release" in bookworm | trixie) ;; *) usage ;; esac
keep='' package=''
case "${2:-}" in
  --keep-package) [ -d "${3:-}" ] || usage; keep=$(realpath "$3") ;;
  --package) [ -f "${3:-}" ] || usage; package=$(realpath "$3") ;;
  '') ;;
  *) usage ;;
esac

[ "$(id -u)" -eq 0 ] || fail "run me as root (mmdebstrap's roots and chroot need it)"
for tool in mmdebstrap git xvfb-run xdotool xwininfo; do
  command -v "$tool" >/dev/null || fail "the host lacks $tool"
done
# One X server for both roots: they share the host's network namespace, so
# its abstract socket reaches into them.
if [ -z "${ZV71_FRESH_UNDER_XVFB:-}" ]; then
  ZV71_FRESH_UNDER_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$self" "$@"
fi

host=$(. /etc/os-release && echo "$VERSION_CODENAME")
. "$repo/scripts/debian-sources.sh"
mapfile -t sources < <(debian_sources "$release")
[ "${#sources[@]}" -gt 0 ] || fail "the host's apt sources name no $host suite with main"

work=${ZV71_FRESH_DIR:-$(mktemp -d /var/tmp/zv71-fresh.XXXXXX)}
mkdir -p "$work"
finish() {
  local status=$?
  rm -rf --one-file-system "$work"/mmdebstrap.* "$work"/zv71_*.deb
  if [ "$status" -ne 0 ]; then
    say "logs of the failed run: $work" >&2
  elif [ "${ZV71_FRESH_KEEP_LOGS:-}" != 1 ]; then
    rm -f "$work"/*.log
    rmdir "$work" 2>/dev/null || true
  fi
}
trap finish EXIT

commit=$(git -C "$repo" rev-parse HEAD)
quick_start=$(awk '
  /^## / { inside = ($0 == "## Quick start"); next }
  inside && /^```/ { if (fence) { fence = 0; n++ } else fence = 1; next }
  inside && fence && n < 2 { print n + 0 "\t" $0 }' "$repo/README.md")
first_command=$(printf '%s\n' "$quick_start" | sed -n 's/^0\t//p')
second_command=$(printf '%s\n' "$quick_start" | sed -n 's/^1\t//p')
[ -n "$first_command" ] && [ -n "$second_command" ] || fail "README.md's Quick start does not give two commands"
export repo commit release work package first_command second_command root_started

say "$release from $(printf '%s; ' "${sources[@]}")work folder $work"
total_start=$SECONDS
if [ -z "$package" ]; then
  [ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
    say "note: the tree has uncommitted changes; the check tests the commit $commit without them"
  in_fresh_root newcomer git,ca-certificates,sudo
  package=$(echo "$work"/zv71_*.deb)
  [ -z "$keep" ] || cp "$package" "$keep/"
  in_fresh_root package
  say "OK: the Quick start works on a fresh $release root, and the package it built installs and starts on another ($((SECONDS - total_start)) s in all)"
else
  in_fresh_root package
  say "OK: ${package##*/} installs and starts on a fresh $release root ($((SECONDS - total_start)) s in all)"
fi
