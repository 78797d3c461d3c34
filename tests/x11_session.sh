#!/usr/bin/env bash
# Runs a command against a private Xvfb server: x11_session.sh COMMAND [ARGS...]
set -euo pipefail
# Xvfb picks a free display itself and writes its number, so that sessions run side by side.
runtime=$(mktemp -d)
# A desktop's X server stays as it is while its programs come and go. Left to reset whenever its
# last client leaves, Xvfb turns away a client that connects during the reset: under load, openbox
# and the program failed to open a display that had answered a moment before.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
# A desktop session has its own runtime folder; Qt complains without one.
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
fail() {
  echo "x11_session: $1" >&2
  cat "$runtime/xvfb.log" >&2
  exit 1
}
for _ in $(seq 400); do
  [ -s "$runtime/display" ] && break
  kill -0 $xvfb 2>/dev/null || fail "Xvfb ended before it opened a display"
  sleep 0.05
done
[ -s "$runtime/display" ] || fail "Xvfb named no display in 20 s"
display=":$(cat "$runtime/display")"
for _ in $(seq 400); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo -display "$display" >/dev/null 2>&1 || fail "the X server on $display never answered"
status=0
DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@" || status=$?
# A test that lost its X server says so, with what the server said.
kill -0 $xvfb 2>/dev/null || [ "$status" -eq 0 ] || fail "Xvfb on $display ended during the test"
exit "$status"
