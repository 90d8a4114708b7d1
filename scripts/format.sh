#!/usr/bin/env bash
# clang-format over every C and C++ file the repository tracks, with the
# project's .clang-format.
#
#   scripts/format.sh --check   lists what is not formatted; fails if anything is
#   scripts/format.sh --fix     formats it in place
#
# The tree is formatted with clang-format 14, Debian 12's. Debian 13's 19
# formats a few constructs otherwise whatever the options say (a space after
# a member pointer's "::*", a call whose lambda is not the last argument kept
# on one line), so --check compares only under 14 and says so elsewhere.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
cd "$(dirname "$0")/.."
formatted_with=14

mode=${1:-}
case "$mode" in --check | --fix) [ $# -eq 1 ] || usage ;; *) usage ;; esac
command -v clang-format >/dev/null || fail "clang-format is not installed (scripts/install-deps.sh test)"
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
[ -n "$version" ] || fail "cannot tell clang-format's version from: $(clang-format --version)"

# A clone may belong to another user than the one who runs the tests (root
# in a fresh machine's check); reading its file list changes nothing in it.
mapfile -t files < <(git -c safe.directory="$PWD" ls-files '*.c' '*.h' '*.cpp')
[ "${#files[@]}" -gt 0 ] || fail "git lists no C or C++ file"
if [ "$mode" = --fix ]; then
  [ "$version" -eq "$formatted_with" ] ||
    say "note: this is clang-format $version; the tree is formatted with $formatted_with"
  clang-format -i "${files[@]}"
  say "formatted ${#files[@]} files"
elif [ "$version" -ne "$formatted_with" ]; then
  say "SKIP: clang-format $version formats otherwise than $formatted_with, which the tree is formatted with"
else
  findings=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || {
    printf '%s\n' "$findings" | sed -n 's/:[0-9]*:[0-9]*: error: .*//p' | sort | uniq -c >&2
    fail "these files are not formatted as .clang-format says; scripts/format.sh --fix formats them"
  }
  say "OK: ${#files[@]} files formatted"
fi
