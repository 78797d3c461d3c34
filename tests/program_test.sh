#!/usr/bin/env bash
# The real executable on a real X server: it opens Form1 where designed, types a row through
# the window, exchanges its extremes, and ends with exit status 0 when the window is closed,
# leaving no message bus behind though none was named to it.
# Every step waits for the state it needs, read back from the window, and fails with a message
# when it does not come.
# Usage: program_test.sh EXECUTABLE OUTPUT_DIR   (run inside x11_session.sh)
set -euo pipefail
exe=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"

# shellcheck source=window_steps.sh
. "$(dirname "$0")/window_steps.sh"
# As a program started from a bare X session is: no session bus in its environment.
start_program env -u DBUS_SESSION_BUS_ADDRESS "$exe" 2>"$out/stderr.txt"

# Each reader below takes a command's whole output before matching it: under pipefail, a grep -q
# that leaves at its first match kills the writer with SIGPIPE, and the pipe fails.
# With no window manager there is no frame, so the client area sits inside the nominal one.
placed() { [[ $(xdotool getwindowgeometry "$window" | tr '\n' ' ') == *"Position: 87,145"*"Geometry: 477x182"* ]]; }
until_ok 10 "the window at its place: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')" placed
# The program's own icon labels the window.
icon=$(xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon (16 x 16)"* ]] || { echo "the window has no 16 x 16 icon"; exit 1; }

# The row as the window holds it, read through the clipboard: Ctrl+A and Ctrl+C in the grid.
row() {
  xdotool mousemove --window "$window" 25 76 click 1
  xdotool key Escape ctrl+a ctrl+c
  timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
row_is() { [ "$(row)" = "$1" ]; }

# Count 4, "Создать", then the four values with Tab, and "Преобразовать".
xdotool mousemove --window "$window" 330 18 click 1
xdotool type --delay 20 4
xdotool mousemove --window "$window" 395 18 click 1
until_ok 10 "a row of four empty cells" row_is "$(printf '\t\t\t')"
xdotool mousemove --window "$window" 25 76 click 1
for value in 8 -3 15 0; do
  xdotool type --delay 20 -- "$value"
  xdotool key Tab
done
until_ok 10 "the row typed" row_is "$(printf '8\t-3\t15\t0')"
xdotool mousemove --window "$window" 230 140 click 1
# The largest and the smallest changed places.
until_ok 10 "the row exchanged, not $(row)" row_is "$(printf '8\t15\t-3\t0')"
import -window "$window" "$out/form1.png"

/usr/bin/python3 "$here/close_window.py" "$window"
ended() { ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; }
until_ok 20 "the program's end after its window was asked to close" ended
status=0
wait "$pid" || status=$?
trap - EXIT
echo "exit status $status"
[ "$status" -eq 0 ]
# The bus library's autolaunch would start a bus for this display that outlives the program.
left=""
for p in $(pgrep -x dbus-launch || true); do
  if grep -qzxF "DISPLAY=$DISPLAY" "/proc/$p/environ" 2>/dev/null; then left="$left $p"; fi
done
if [ -n "$left" ]; then
  echo "a message bus launched for $DISPLAY outlived the program:$left"
  kill $left
  exit 1
fi
# Nothing to say at start-up: no font or platform complaints.
if grep -q . "$out/stderr.txt"; then
  echo "unexpected output:"; cat "$out/stderr.txt"; exit 1
fi
