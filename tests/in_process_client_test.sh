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
# shellcheck source=start_window_manager.sh
. "$(dirname "$0")/start_window_manager.sh"
trap 'kill $launcher $wm 2>/dev/null || true' EXIT
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" --gtest_filter="$2"
