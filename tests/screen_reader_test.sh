#!/usr/bin/env bash
# The real executable used by keyboard alone under a real screen reader (Orca, its speech off and
# every utterance logged), on the real accessibility bus under a real window manager: each step
# must say what a blind user needs there.
# The test's Orca has a session of its own (message bus, accessibility bus, runtime, home and
# settings folders) and never touches another: an Orca that runs in another session of the same
# user before the test, as a blind developer's own does, must still run after it, and two runs
# of the test go side by side.
# Usage: screen_reader_test.sh EXECUTABLE   (run inside x11_session.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ -n "${SCREEN_READER_SESSION:-}" ]; then
  # Inside the test's own message bus.
  work=$SCREEN_READER_SESSION
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  launcher=$!
  # shellcheck source=start_window_manager.sh
  . "$here/start_window_manager.sh"
  trap 'kill $launcher $wm 2>/dev/null || true' EXIT
  exec /usr/bin/python3 "$here/screen_reader_check.py" "$1" "$work"
fi

work=$(mktemp -d)
outside_session=""
# Orca takes its time to end, and at times never does: it is given ten seconds.
stop_outside() {
  local pid
  pid=$(cat "$work/outside/pid" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$outside_session" 2>/dev/null || true
}
trap 'stop_outside; rm -rf "$work"' EXIT
# What would lead the test to the user's own session, or to another run's.
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
# with_folders FOLDER COMMAND...: runs COMMAND with a session's own home, settings and runtime
# folders, under FOLDER.
with_folders() {
  local folder=$1
  shift
  mkdir -p "$folder"/{home,config,data,cache,state,runtime}
  chmod 700 "$folder/runtime"
  HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data XDG_CACHE_HOME=$folder/cache \
    XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime "$@"
}

# The Orca outside: another session, on an X server of its own, named "orca" as a user's is.
mkdir -p "$work/outside"
with_folders "$work/outside" "$here/x11_session.sh" dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  /usr/bin/python3 "$1" --named-orca -d speech -d braille >"$2/orca.out" 2>&1 &
  echo $! >"$2/pid"
  wait $!' outside "$here/orca_alone.py" "$work/outside" >"$work/outside/session.log" 2>&1 &
outside_session=$!
named_orca() { [ -s "$work/outside/pid" ] && [ "$(cat "/proc/$(cat "$work/outside/pid")/comm" 2>/dev/null)" = orca ]; }
for _ in $(seq 600); do
  named_orca && break
  sleep 0.05
done
named_orca || { echo "the Orca outside the test did not start:"; cat "$work/outside/orca.out"; exit 1; }

status=0
with_folders "$work/test" env SCREEN_READER_SESSION="$work/test" \
  dbus-run-session -- "$0" "$@" || status=$?

if ! named_orca; then
  echo "FAIL the Orca that ran in another session before the test ended during it"
  cat "$work/outside/orca.out"
  exit 1
fi
echo "ok   the Orca that ran in another session before the test still runs"
exit $status
