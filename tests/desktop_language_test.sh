#!/usr/bin/env bash
# The real executable under a Russian and an English desktop, read over the real accessibility
# bus (AT-SPI): the words Qt and the toolkit add follow the desktop's language.
# Usage: desktop_language_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
if [ -z "${ACCESSIBILITY_SESSION:-}" ]; then
  ACCESSIBILITY_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
exe=$1
here=$(dirname "$0")

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
# The menus take the keyboard from a window manager, as on a desktop.
# shellcheck source=start_window_manager.sh
. "$here/start_window_manager.sh"
pid=""
trap 'kill $pid $launcher $wm 2>/dev/null || true' EXIT
status=0
for desktop in ru_RU.UTF-8 en_US.UTF-8; do
  LANG=$desktop LANGUAGE="" LC_ALL=$desktop QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" &
  pid=$!
  /usr/bin/python3 "$here/desktop_language_check.py" "$pid" "$desktop" || status=1
  kill $pid
  wait $pid 2>/dev/null || true
done
exit $status
