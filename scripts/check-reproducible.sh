#!/usr/bin/env bash
# Proves that the Debian package is reproducible: two builds of this clone's
# HEAD, from clones in different folders, at different times, under another
# umask, time zone and locale, give the same .deb to the byte. On a
# difference it says where: the archives' members, their listings (modes,
# owners, times, order), and each file that differs, with what differs in it.
#
#   scripts/check-reproducible.sh [FIRST.deb]
#
# FIRST.deb: a package already built from HEAD in a clone of its own (CI
# passes the one test.sh built), used as the first of the two; without it,
# or when the tree has changes that are not committed, both are built here.
# Needs what scripts/install-deps.sh test installs, and git.
# Work folder: a new one in /tmp, removed at the end unless
# $ZV71_REPRO_KEEP=1.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/lib.sh"

first_deb=
if [ $# -gt 1 ]; then
  usage
elif [ $# -eq 1 ]; then
  [ -f "$1" ] || fail "no package $1"
  first_deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  if ! git -C "$repo" diff --quiet HEAD --; then
    say "the tree has uncommitted changes, so $1 need not be HEAD's: building both here"
    first_deb=
  fi
fi

work=$(mktemp -d /tmp/zv71-repro.XXXXXX)
finish() {
  local status=$?
  if [ "$status" -ne 0 ] || [ "${ZV71_REPRO_KEEP:-}" = 1 ]; then
    say "work folder kept: $work"
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap finish EXIT

commit=$(git -C "$repo" rev-parse HEAD)
changelog_epoch=$(dpkg-parsechangelog -l "$repo/assets/debian/changelog" -S Timestamp)

# clone DIR: HEAD's tree, checked out now (so with this moment's mtimes).
clone() {
  git clone --quiet --no-checkout "$repo" "$1"
  git -C "$1" fetch --quiet "$repo" HEAD
  git -C "$1" checkout --quiet --detach FETCH_HEAD
  [ "$(git -C "$1" rev-parse HEAD)" = "$commit" ] || fail "the clone in $1 is not at $commit"
}

# build SOURCE BUILD UMASK TZ LOCALE: the package, with the time stamp left
# to the changelog. The time zones are 26 hours apart, so that a date taken
# from the local clock differs between the two builds on every day.
build() {
  local log
  log=$work/build-$(basename "$2").log
  say "building in $2 from $1 (umask $3, TZ=$4, LC_ALL=$5)"
  (cd / && umask "$3" && env -u SOURCE_DATE_EPOCH TZ="$4" LC_ALL="$5" \
    "$1/scripts/build-package.sh" "$2") >"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; fail "the build in $2 failed; its log: $log"; }
}

locale=C.UTF-8
if locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  locale=ru_RU.UTF-8
fi

if [ -z "$first_deb" ]; then
  clone "$work/first/zv71"
  build "$work/first/zv71" "$work/first/zv71/build-package" 022 '<-12>+12' C.UTF-8
  first_deb=$(echo "$work"/first/zv71/build-package/zv71_*.deb)
fi
# The second: a longer and deeper path, the build folder outside its tree.
clone "$work/second/a-clone-elsewhere/zv71"
build "$work/second/a-clone-elsewhere/zv71" "$work/second/package-build" 077 '<+14>-14' "$locale"
second_deb=$(echo "$work"/second/package-build/zv71_*.deb)
{ [ -f "$first_deb" ] && [ -f "$second_deb" ]; } || fail "a build left no zv71_*.deb"

# explain A B: what differs between the two packages, readably.
explain() {
  local a=$1 b=$2 x
  say "the packages differ: $a and $b"
  for x in a b; do
    mkdir -p "$work/cmp/$x"
    (cd "$work/cmp/$x" && ar x "${!x}")
  done
  echo "-- ar members (mode, owner, size, time, order):"
  diff <(ar tv "$a") <(ar tv "$b") || true
  for member in $(ar t "$a"); do
    cmp -s "$work/cmp/a/$member" "$work/cmp/b/$member" && continue
    echo "-- $member differs"
    case "$member" in *.tar.*)
      if diff <(tar -tvv --full-time --numeric-owner -f "$work/cmp/a/$member") \
        <(tar -tvv --full-time --numeric-owner -f "$work/cmp/b/$member") >"$work/cmp/listing"; then
        echo "   its listing (mode, owner, size, time, order) is the same"
      else
        echo "   its listing (mode, owner, size, time, order):"
        cat "$work/cmp/listing"
      fi
      echo "   compressed: $(file -b "$work/cmp/a/$member") / $(file -b "$work/cmp/b/$member")"
      ;;
    esac
  done
  dpkg-deb -R "$a" "$work/cmp/tree-a"
  dpkg-deb -R "$b" "$work/cmp/tree-b"
  (cd "$work/cmp/tree-a" && find . -type f | sort) | while read -r f; do
    cmp -s "$work/cmp/tree-a/$f" "$work/cmp/tree-b/$f" 2>/dev/null && continue
    echo "-- ${f#./} differs"
    explain_file "$work/cmp/tree-a/$f" "$work/cmp/tree-b/$f"
  done
}

# explain_file A B: what differs inside one file of the package.
explain_file() {
  if [ ! -f "$2" ]; then
    echo "   only in the first"
  elif [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; then
    diff <(readelf -n "$1" | grep 'Build ID') <(readelf -n "$2" | grep 'Build ID') | sed 's/^/   /' || true
    objcopy --remove-section=.note.gnu.build-id "$1" "$work/cmp/elf-a"
    objcopy --remove-section=.note.gnu.build-id "$2" "$work/cmp/elf-b"
    if cmp -s "$work/cmp/elf-a" "$work/cmp/elf-b"; then
      # The ID is a hash of the unstripped program, whose debug information
      # names the folders it was built in.
      echo "   only the build ID differs: a folder or a flag of the build reached the objects"
    else
      echo "   bytes that differ besides the build ID: $(cmp -l "$work/cmp/elf-a" "$work/cmp/elf-b" | wc -l); strings that differ:"
      diff <(strings -a -n 6 "$1") <(strings -a -n 6 "$2") | head -n 20 | sed 's/^/   /' || true
    fi
  elif [[ $1 == *.gz ]]; then
    echo "   gzip headers: $(file -b "$1") / $(file -b "$2")"
    diff <(zcat "$1") <(zcat "$2") | head -n 20 | sed 's/^/   /' || true
  else
    diff -a "$1" "$2" | head -n 20 | sed 's/^/   /' || true
  fi
}

if ! cmp -s "$first_deb" "$second_deb"; then
  explain "$first_deb" "$second_deb" >&2
  fail "two builds of $commit gave different packages"
fi

# Equal packages built on one day still hide a date of that day taken from
# the clock: none may show in the package, unless the changelog's is today.
today=$(date -u +%F)
if [ "$today" = "$(date -u -d "@$changelog_epoch" +%F)" ]; then
  say "the changelog's date is today's: not looking for the build's date in the package"
else
  dpkg-deb -R "$second_deb" "$work/contents"
  dated=$(cd "$work/contents" && find . -type f | sort | while read -r f; do
    case "$f" in *.gz) zcat "$f" ;; *) cat "$f" ;; esac |
      grep -aqF -e "$today" -e "$(LC_ALL=C date -u '+%b %e %Y')" && echo "${f#./}"
  done) || true
  [ -z "$dated" ] || fail "the package shows the build's date ($today) in: ${dated//$'\n'/, }"
fi
say "OK: two builds of $commit gave the same $(basename "$second_deb") ($(stat -c %s "$second_deb") bytes, sha256 $(sha256sum "$second_deb" | cut -c1-16)…)"
