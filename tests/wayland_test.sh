#!/usr/bin/env bash
# The real executable on a Wayland compositor (weston's headless backend), driven over the
# accessibility bus: the count typed, «Создать» pressed, the row read, the error box answered.
# Usage: wayland_test.sh EXECUTABLE
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION:-}" ]; then
  ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
exe=$1
here=$(dirname "$0")
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-test --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
pid=""
trap 'kill $pid $launcher $weston 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do [ -S "$runtime/wayland-test" ] && break; sleep 0.05; done
[ -S "$runtime/wayland-test" ] || { echo "weston never opened its socket:"; cat "$runtime/weston.log"; exit 1; }
unset DISPLAY
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
pid=$!
/usr/bin/python3 "$here/wayland_check.py" "$pid"
