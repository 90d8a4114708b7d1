# shellcheck shell=bash
# Sourced by the scripts for what each would otherwise write again.

# Messages start with the name of the script that speaks, less its .sh.
zv71_script=${0##*/}
zv71_script=${zv71_script%.sh}
say() { printf '%s: %s\n' "$zv71_script" "$*"; }
fail() { say "FAIL: $*" >&2; exit 1; }
# The usage is the script's own header: its lines that start with "#   ".
usage() { sed -n 's/^#   //p' "$0" >&2; exit 2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The app id and the icon sizes, from the one file CMake reads them from too.
zv71_identity=$(cd "$(dirname "${BASH_SOURCE[0]}")/../assets/freedesktop" && pwd)/identity
app_id=$(sed -n 's/^app_id=//p' "$zv71_identity")
read -ra icon_sizes <<<"$(sed -n 's/^icon_sizes=//p' "$zv71_identity")"
[ -n "$app_id" ] && [ "${#icon_sizes[@]}" -gt 0 ] || fail "$zv71_identity gives no app_id or no icon_sizes"
