#!/usr/bin/env bash
# Runs the given test binary's in-process assistive clients with the accessibility bus on, which
# they need for Qt to hand them its events.
# Usage: in_process_client_test.sh TEST_BINARY GTEST_FILTER   (run inside x11_session.sh)
set -euo pipefail
if [ -z "${ACCESSIBILITY_BUS:-}" ]; then
  ACCESSIBILITY_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# The window is made active by a window manager, as on a desktop.
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $launcher $wm 2>/dev/null || true' EXIT
for _ in $(seq 400); do xprop -root _NET_WORKAREA 2>/dev/null | grep -q = && break; sleep 0.05; done
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" --gtest_filter="$2"
