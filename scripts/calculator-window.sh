# shellcheck shell=bash
# Sourced by the scripts that start the calculator and quit it again as a
# user would, on the X display $DISPLAY.
#
#   prove_window SECONDS COMMAND...
#
# runs COMMAND, waits up to SECONDS for a window with the calculator's title
# to map while COMMAND lives, prints its size, checks its WM_CLASS when
# $wm_class is set, quits from the menu and expects COMMAND to end with
# status 0. Returns 1 with a message otherwise. COMMAND's output goes to
# $program_log when that is set.

. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# The window's title is the name the desktop entry gives the program.
calculator_title=$(sed -n 's/^Name\[ru\]=//p' \
  "$(dirname "${BASH_SOURCE[0]}")/../assets/freedesktop/$app_id.desktop")

prove_window() {
  local seconds=$1 pid wid='' rc=0 deadline
  shift
  if [ -z "$calculator_title" ]; then
    say "FAIL: the desktop entry gives no Name[ru] to look for" >&2
    return 1
  fi
  # A session of its own, so that a failure can end all that COMMAND started.
  if [ -n "${program_log:-}" ]; then
    setsid "$@" </dev/null >"$program_log" 2>&1 &
  else
    setsid "$@" </dev/null &
  fi
  pid=$!
  deadline=$((SECONDS + seconds))
  while [ -z "$wid" ]; do
    wid=$(xdotool search --onlyvisible --name "^${calculator_title}\$" 2>/dev/null | head -n 1) || true
    [ -n "$wid" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || rc=$?
      say "FAIL: the program ended with status $rc before a window \"$calculator_title\" mapped" >&2
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      say "FAIL: no window \"$calculator_title\" mapped within ${seconds}s" >&2
      end_session "$pid"
      return 1
    fi
    sleep 1
  done
  xwininfo -id "$wid" | sed -n 's/^ *\(Width\|Height\|Map State\): /  \1: /p'
  # The desktop entry names this class so that docks match the window.
  if [ -n "${wm_class:-}" ] && ! xprop -id "$wid" WM_CLASS | grep -q "\"$wm_class\""; then
    say "FAIL: WM_CLASS is not \"$wm_class\": $(xprop -id "$wid" WM_CLASS)" >&2
    end_session "$pid"
    return 1
  fi
  close_from_menu "$wid" "$pid"
}

# No window manager runs to deliver a close request, so quit as a user
# would: open the first menu and take its last item.
close_from_menu() {
  local wid=$1 pid=$2 rc=0
  xdotool mousemove --window "$wid" 16 9 click 1
  sleep 1
  xdotool key Up Return
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    say "FAIL: the program did not quit from its menu" >&2
    end_session "$pid"
    return 1
  fi
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { say "FAIL: the program exited with status $rc after quitting from its menu" >&2; return 1; }
}

end_session() {
  kill -- "-$1" 2>/dev/null || kill "$1" 2>/dev/null
  wait "$1" 2>/dev/null || true
}
