#!/usr/bin/env bash
# Runs a command against a private Xvfb server: x11_session.sh COMMAND [ARGS...]
set -euo pipefail
# Xvfb picks a free display itself and writes its number, so that sessions run side by side.
runtime=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
# A desktop session has its own runtime folder; Qt complains without one.
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 200); do [ -s "$runtime/display" ] && break; sleep 0.05; done
display=":$(cat "$runtime/display")"
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.05; done
DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$@"
