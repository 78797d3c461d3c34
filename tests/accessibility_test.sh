#!/usr/bin/env bash
# The real executable read over the real accessibility bus (AT-SPI), as a screen reader reads it.
# Usage: accessibility_test.sh EXECUTABLE [CHECK]   (run inside x11_session.sh)
# CHECK is the client that reads it, accessibility_check.py unless given; it finds the program's
# standard error in the file PROGRAM_LOG names.
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION:-}" ]; then
  ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
exe=$1
here=$(dirname "$0")
check=${2:-$here/accessibility_check.py}
PROGRAM_LOG=$(mktemp)
export PROGRAM_LOG

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# Qt speaks to the bus even where no desktop setting asks for assistive technology.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" 2> >(tee "$PROGRAM_LOG" >&2) &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true; rm -f "$PROGRAM_LOG"' EXIT
/usr/bin/python3 "$check" "$pid"
