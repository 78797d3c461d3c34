#!/usr/bin/env bash
# The real executable read over the real accessibility bus (AT-SPI), as a screen reader reads it.
# Usage: accessibility_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION:-}" ]; then
  ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
exe=$1
here=$(dirname "$0")

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# Qt speaks to the bus even where no desktop setting asks for assistive technology.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT
/usr/bin/python3 "$here/accessibility_check.py" "$pid"
