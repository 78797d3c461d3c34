#!/usr/bin/env bash
# The real executable on a real X server: it opens Form1 where designed, types a row through
# the window, exchanges its extremes, and ends with exit status 0 when the window is closed.
# Usage: program_test.sh EXECUTABLE OUTPUT_DIR   (run inside x11_session.sh)
set -euo pipefail
exe=$1
out=$2
here=$(dirname "$0")
mkdir -p "$out"

"$exe" 2>"$out/stderr.txt" &
pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --pid "$pid" --name '^Form1$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no window"; kill "$pid"; exit 1; }
sleep 0.3

# With no window manager there is no frame, so the client area sits inside the nominal one.
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry"
grep -q "Position: 87,145" <<<"$geometry"
grep -q "Geometry: 477x182" <<<"$geometry"
# The program's own icon labels the window.
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (16 x 16)"

# Count 4, "Создать", then the four values with Tab, and "Преобразовать".
xdotool mousemove --window "$window" 330 18 click 1
xdotool type --delay 20 4
xdotool mousemove --window "$window" 395 18 click 1
sleep 0.2
xdotool mousemove --window "$window" 25 76 click 1
for value in 8 -3 15 0; do
  xdotool type --delay 20 -- "$value"
  xdotool key Tab
done
xdotool mousemove --window "$window" 230 140 click 1
sleep 0.3
import -window "$window" "$out/form1.png"

# The row the window now holds, read back through the clipboard: the largest and the smallest
# changed places.
xdotool mousemove --window "$window" 25 76 click 1
xdotool key ctrl+a ctrl+c
sleep 0.2
row=$(timeout 10 xclip -o -selection clipboard)
echo "row: $row"
[ "$row" = "$(printf '8\t15\t-3\t0')" ]

/usr/bin/python3 "$here/close_window.py" "$window"
status=0
wait "$pid" || status=$?
echo "exit status $status"
[ "$status" -eq 0 ]
# Nothing to say at start-up: no font or platform complaints.
if grep -q . "$out/stderr.txt"; then
  echo "unexpected output:"; cat "$out/stderr.txt"; exit 1
fi
