#!/usr/bin/env bash
# Follows the README's Quick start on a fresh minimal Debian 12 root, as a
# newcomer would: the first command as an ordinary user with sudo until the
# window maps, the second as root to completion. Then installs the package
# it built into a second fresh root that never saw the build dependencies
# and starts the installed program there.
#
# Needs root, debootstrap, git, Xvfb, xdotool and xwininfo on the host; the
# roots come from the Debian mirror the host's apt sources name (or from
# $ZV71_DEBIAN_MIRROR). The commit under test is this clone's HEAD.
# Roots and logs go under $ZV71_FRESH_DIR (default: a new folder in /var/tmp);
# $ZV71_FRESH_KEEP_LOGS=1 keeps the logs there.
set -euo pipefail

# A mount namespace of our own: nothing mounted here is seen outside, and it
# all goes away with us even if we are killed.
if [ -z "${ZV71_FRESH_NAMESPACE:-}" ]; then
  exec unshare --mount --propagation private env ZV71_FRESH_NAMESPACE=1 "$0" "$@"
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
title='Калькулятор ЗВ-71Р'
suite=bookworm
user=newcomer
run_timeout=1800   # seconds for the first command to install, build and map the window
map_timeout=60     # seconds for the installed program to map its window

say() { printf 'check-fresh-machine: %s\n' "$*"; }
fail() { say "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run me as root (debootstrap and chroot need it)"
for tool in debootstrap git Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || fail "the host lacks $tool"
done

work=${ZV71_FRESH_DIR:-$(mktemp -d /var/tmp/zv71-fresh.XXXXXX)}
mkdir -p "$work"
base=$work/base
roots=()
mounts=()
pids=()
logs=$work/logs
mkdir -p "$logs"

# Processes whose root is one of ours: started by us, through chroot.
processes_in() {
  local root=$1 p
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
  done
  return 0
}

cleanup() {
  local status=$? i pid root
  set +e
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null; done
  for root in "${roots[@]}" "$base"; do
    for pid in $(processes_in "$root"); do kill -9 "$pid" 2>/dev/null; done
  done
  sleep 0.5
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  for root in "${roots[@]}" "$base"; do
    if grep -q " $root/" /proc/self/mounts; then
      say "left $root in place: something is still mounted there" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  done
  if [ "$status" -ne 0 ]; then
    say "logs of the failed run: $logs" >&2
  elif [ "${ZV71_FRESH_KEEP_LOGS:-}" != 1 ]; then
    rm -rf "$logs"
    rmdir "$work" 2>/dev/null
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Runs a long command in a session of its own and waits for it, so that a
# signal reaches our trap at once and the cleanup can end the whole session.
killable() {
  setsid "$@" &
  local pid=$! rc=0
  pids+=("$pid")
  wait "$pid" || rc=$?
  forget "$pid"
  return "$rc"
}

# Once reaped, a process id may be another's: drop it from the list.
forget() {
  local kept=() p
  for p in "${pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}

stage_start=0
stage() { stage_name=$1; stage_start=$SECONDS; say "== $stage_name"; }
stage_done() { say "== $stage_name: $((SECONDS - stage_start)) s"; }

# The host's Debian mirror: the first URI of a deb source for our suite, in
# either source-list format. The other Debian suites the host uses
# (updates, security) go into the roots too.
host_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\)[[:space:]]\+\([^[:space:]]\+\).*/\2 \3/p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      {
        types = uris = suites = ""
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/) types = substr($i, 7)
          if ($i ~ /^URIs:/) uris = substr($i, 6)
          if ($i ~ /^Suites:/) suites = substr($i, 8)
        }
        if (types !~ /(^| )deb( |$)/) next
        nu = split(uris, u, " "); ns = split(suites, s, " ")
        for (a = 1; a <= nu; a++) for (b = 1; b <= ns; b++) print u[a], s[b]
      }' "$f"
  done
}
debian_sources=$(host_sources | awk -v s="$suite" '$2 ~ "^" s "(-updates|-security)?$"' | awk '!seen[$0]++')
mirror=${ZV71_DEBIAN_MIRROR:-$(printf '%s\n' "$debian_sources" | awk -v s="$suite" '$2 == s { print $1; exit }')}
[ -n "$mirror" ] || fail "no $suite source in the host's apt sources; set ZV71_DEBIAN_MIRROR"
[ -n "$debian_sources" ] || debian_sources="$mirror $suite"

commit=$(git -C "$repo" rev-parse HEAD)
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  say "note: the tree has uncommitted changes; the check tests the commit $commit without them"
say "commit $commit, mirror $mirror, work folder $work"

# A display number free on the host: no lock file and no abstract socket,
# since the roots share the host's network namespace.
free_display() {
  local n
  for n in $(seq 150 999); do
    [ -e "/tmp/.X$n-lock" ] && continue
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    echo "$n"; return 0
  done
  return 1
}

start_xvfb() {
  local n
  n=$(free_display) || fail "no free X display number"
  setsid Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$logs/xvfb-$n.log" 2>&1 &
  pids+=("$!")
  for _ in $(seq 100); do
    DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && { display=":$n"; return 0; }
    sleep 0.1
  done
  fail "Xvfb :$n did not start"
}

mount_into() {
  local root=$1
  mount -t proc proc "$root/proc"; mounts+=("$root/proc")
  mount -t sysfs sysfs "$root/sys"; mounts+=("$root/sys")
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"; mounts+=("$root/dev/pts")
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"; mounts+=("$root/dev/shm")
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"; mounts+=("$root/tmp")
}

new_root() {
  local root=$1
  rm -rf --one-file-system "$root"
  cp -a "$base" "$root"
  roots+=("$root")
  mount_into "$root"
}

in_root() {
  local root=$1; shift
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# Waits until a window with the title maps on $display, while the process
# $2 lives; sets wid to its id.
wait_for_window() {
  local pid=$2 deadline=$((SECONDS + $1))
  wid=
  while [ "$SECONDS" -lt "$deadline" ]; do
    wid=$(DISPLAY=$display xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 1
  done
  return 1
}

# Quits as a user would, from the first menu's last item (no window manager
# runs to deliver a close request), and waits for the process to end.
close_from_menu() {
  local wid=$1 pid=$2
  DISPLAY=$display xdotool mousemove --window "$wid" 16 9 click 1
  sleep 1
  DISPLAY=$display xdotool key Up Return
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not quit from its menu"
  local rc=0
  wait "$pid" || rc=$?
  forget "$pid"
  [ "$rc" -eq 0 ] || fail "the program exited with status $rc after quitting from its menu"
}

downloads() {  # what apt fetched, from a log
  grep -E '^(Need to get|[0-9]+ upgraded, [0-9]+ newly installed)' "$1" | sed 's/^/  /' || true
}

# The two commands, as the README's Quick start gives them: its first two
# code blocks.
quick_start=$(awk '
  /^## / { inside = ($0 == "## Quick start"); next }
  inside && /^```/ { if (fence) { fence = 0; n++ } else fence = 1; next }
  inside && fence && n < 2 { print n + 0 "\t" $0 }' "$repo/README.md")
first_command=$(printf '%s\n' "$quick_start" | sed -n 's/^0\t//p')
second_command=$(printf '%s\n' "$quick_start" | sed -n 's/^1\t//p')
[ -n "$first_command" ] && [ -n "$second_command" ] || fail "README.md's Quick start does not give two commands"
say "first command: $first_command"
say "second command: $second_command"

total_start=$SECONDS

stage "a minimal $suite root with debootstrap"
killable debootstrap --variant=minbase --include=git,ca-certificates,sudo "$suite" "$base" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
  { tail -n 20 "$logs/debootstrap.log" >&2; fail "debootstrap failed"; }
printf '%s\n' "$debian_sources" | awk -v c=main '{ print "deb", $1, $2, c }' >"$base/etc/apt/sources.list"
# No services start inside the roots.
printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
chmod 755 "$base/usr/sbin/policy-rc.d"
cp /etc/resolv.conf "$base/etc/resolv.conf"
stage_done

stage "a newcomer's clone of $commit"
root1=$work/newcomer-root
new_root "$root1"
in_root "$root1" useradd --create-home --shell /bin/bash "$user"
printf '%s ALL=(ALL) NOPASSWD: ALL\n' "$user" >"$root1/etc/sudoers.d/$user"
chmod 440 "$root1/etc/sudoers.d/$user"
clone=/home/$user/zv71
git clone --quiet --no-checkout "$repo" "$root1$clone"
git -C "$root1$clone" fetch --quiet "$repo" "$commit" 2>/dev/null || git -C "$root1$clone" fetch --quiet "$repo" HEAD
git -C "$root1$clone" checkout --quiet --detach "$commit"
in_root "$root1" chown -R "$user:$user" "$clone"
stage_done

stage "first command as $user, until the window maps"
start_xvfb
run_log=$logs/first-command.log
setsid chroot "$root1" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin \
  DISPLAY="$display" LANG=C.UTF-8 \
  HOME="/home/$user" USER="$user" LOGNAME="$user" \
  /usr/sbin/runuser -u "$user" -- bash -lc "cd ~/zv71 && $first_command" </dev/null >"$run_log" 2>&1 &
run_pid=$!
pids+=("$run_pid")
if ! wait_for_window "$run_timeout" "$run_pid"; then
  tail -n 40 "$run_log" >&2
  if kill -0 "$run_pid" 2>/dev/null; then
    fail "no window \"$title\" mapped within ${run_timeout}s of the first command"
  fi
  rc=0; wait "$run_pid" || rc=$?
  forget "$run_pid"
  fail "the first command ended with status $rc before a window \"$title\" mapped"
fi
DISPLAY=$display xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\|Map State\): /  \1: /p'
close_from_menu "$wid" "$run_pid"
downloads "$run_log"
stage_done

# Both commands run in the UTF-8 locale a Debian installation sets up (a
# bare debootstrap sets none).
stage "second command as root"
test_log=$logs/second-command.log
if ! killable chroot "$root1" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI=true LANG=C.UTF-8 bash -c "cd $clone && $second_command" </dev/null >"$test_log" 2>&1; then
  tail -n 60 "$test_log" >&2
  fail "the second command failed"
fi
tail -n 3 "$test_log" | sed 's/^/  /'
downloads "$test_log"
stage_done

stage "the package in a second fresh root"
debs=("$root1$clone"/build-package/zv71_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "the second command left no single zv71_*.deb in build-package/"
root2=$work/user-root
new_root "$root2"
cp "${debs[0]}" "$root2/tmp/"
install_log=$logs/package-install.log
if ! killable chroot "$root2" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive bash -c \
    "cd /tmp && apt-get update && apt-get install -y ./$(basename "${debs[0]}")" </dev/null >"$install_log" 2>&1; then
  tail -n 40 "$install_log" >&2
  fail "apt-get install ./$(basename "${debs[0]}") failed"
fi
downloads "$install_log"
setsid chroot "$root2" /usr/bin/env -i PATH=/usr/bin:/bin DISPLAY="$display" LANG=C.UTF-8 HOME=/root \
  /usr/bin/zv71 </dev/null >"$logs/installed-program.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")
wait_for_window "$map_timeout" "$app_pid" ||
  { cat "$logs/installed-program.log" >&2; fail "the installed /usr/bin/zv71 mapped no window \"$title\""; }
DISPLAY=$display xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\|Map State\): /  \1: /p'
close_from_menu "$wid" "$app_pid"
stage_done

say "OK: the Quick start works on a fresh $suite root, and the package installs and starts on another ($((SECONDS - total_start)) s in all)"
