#!/usr/bin/env bash
# The real executable's error box under a real window manager (openbox): a modal child of the
# window it reports on, transient for it, and no window of its own in the task bar, which lists
# the window alone while the box is up.
# Usage: error_box_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
exe=$1

# shellcheck source=start_window_manager.sh
. "$(dirname "$0")/start_window_manager.sh"

# shellcheck source=window_steps.sh
. "$(dirname "$0")/window_steps.sh"
start_program "$exe"

# A count that is not an integer, and «Создать».
xdotool mousemove --window "$window" 330 18 click 1
xdotool type --delay 20 x
xdotool mousemove --window "$window" 395 18 click 1
# The windows the manager has taken in, in decimal.
managed() { for w in $(xprop -root _NET_CLIENT_LIST | cut -d# -f2 | tr -d ','); do echo $((w)); done; }
box=""
find_box() { box=$(managed | grep -vx "$window" | head -n 1) && [ -n "$box" ]; }
until_ok 10 "the error box" find_box
states() { xprop -id "$box" _NET_WM_STATE 2>/dev/null; }
# The manager has taken the box in once it says the box is modal.
until_ok 10 "the box managed as modal: $(states)" eval 'states | grep -q _NET_WM_STATE_MODAL'

expect() { # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "$1: expected $2, got $3"; exit 1; fi
  echo "$1: $3"
}
expect "the box is transient for" "$(printf '0x%x' "$window")" \
  "$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
# What a task bar lists: the managed windows that do not ask to stay out of it.
listed=""
for w in $(managed); do
  xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || listed="$listed $w"
done
expect "the task bar lists" " $window" "$listed"

# Return closes the box, and the window goes on.
xdotool key Return
gone() { ! managed | grep -qvx "$window"; }
until_ok 10 "the box closed" gone
kill -0 "$pid"
