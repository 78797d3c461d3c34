#!/usr/bin/env bash
# The real executable under a real window manager (openbox): the window opens with its outer
# frame where the layout puts it, without a jump; maximise and restore are taken as they come,
# three times over; and a resize that the window manager asks for is kept.
# Usage: window_manager_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
exe=$1

# shellcheck source=start_window_manager.sh
. "$(dirname "$0")/start_window_manager.sh"

# shellcheck source=window_steps.sh
. "$(dirname "$0")/window_steps.sh"
start_program "$exe"
# The frame the manager draws, once it has said what it is.
extents() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep "=" | cut -d= -f2; }
for _ in $(seq 400); do [ -n "$(extents)" ] && break; sleep 0.05; done
[ -n "$(extents)" ] || { echo "openbox never told the window its frame"; exit 1; }

# The outer frame: the client area's place and size widened by the frame the manager draws.
frame() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
  IFS=', ' read -r l r t b < <(extents)
  echo "$((x - l)),$((y - t)) $((w + l + r))x$((h + t + b))"
}
maximised() { [[ $(xprop -id "$window" _NET_WM_STATE) == *"MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ"* ]]; }
expect() { # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then echo "$1: expected $2, got $3"; exit 1; fi
  echo "$1: $3"
}
# Waits up to five seconds for the frame to settle where expected: a loaded machine is slow.
settles() { # WHAT EXPECTED
  for _ in $(seq 100); do [ "$(frame)" = "$2" ] && break; sleep 0.05; done
  expect "$1" "$2" "$(frame)"
}

designed="83,122 485x209"
# From the first moment it shows, and for the next second: no jump.
for i in $(seq 10); do
  expect "opening frame, look $i" "$designed" "$(frame)"
  sleep 0.1
done

read -r _ _ screen_w screen_h _ < <(xprop -root _NET_WORKAREA | cut -d= -f2 | tr -d ',')
for round in 1 2 3; do
  wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
  settles "round $round, maximised" "0,0 ${screen_w}x${screen_h}"
  maximised || { echo "round $round: not maximised"; exit 1; }
  wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
  settles "round $round, restored" "$designed"
  maximised && { echo "round $round: still maximised"; exit 1; }
done

# The manager's resize names the client area: 300x150 inside the frame, which stays at 83,122.
IFS=', ' read -r l r t b < <(extents)
wmctrl -i -r "$window" -e "0,$((83 + l)),$((122 + t)),300,150"
resized="83,122 $((300 + l + r))x$((150 + t + b))"
settles "resized" "$resized"
sleep 0.5
expect "resized, a moment later" "$resized" "$(frame)"
