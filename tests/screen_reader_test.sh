#!/usr/bin/env bash
# The real executable used by keyboard alone under a real screen reader (Orca, its speech off and
# every utterance logged), on the real accessibility bus under a real window manager: each step
# must say what a blind user needs there.
# Usage: screen_reader_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION:-}" ]; then
  ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(dirname "$0")
work=$(mktemp -d)
export HOME=$work
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# shellcheck source=start_window_manager.sh
. "$(dirname "$0")/start_window_manager.sh"
trap 'kill $launcher $wm 2>/dev/null || true; rm -rf "$work"' EXIT
/usr/bin/python3 "$here/screen_reader_check.py" "$1" "$work"
