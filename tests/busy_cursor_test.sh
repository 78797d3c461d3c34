#!/usr/bin/env bash
# The real executable shows the busy cursor while a click or a key runs long, and only then.
# Usage: busy_cursor_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
"$1" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
/usr/bin/python3 "$(dirname "$0")/busy_cursor_check.py" "$pid"
