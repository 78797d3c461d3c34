# Steps shared by the tests that drive the real executable's window on an X server.

# until_ok SECONDS WHAT COMMAND...: runs COMMAND until it succeeds, or fails saying WHAT never came.
until_ok() {
  local seconds=$1 what=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $end ] || { echo "never: $what"; exit 1; }
    sleep 0.05
  done
}

# find_window: sets $window to the program's shown Form1, when there is one.
window=""
find_window() {
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Form1$' 2>/dev/null) && window=${window%%$'\n'*} && [ -n "$window" ]
}

# start_program COMMAND...: starts the program, its process in $pid, which ends with the test as
# the window manager does (in $wm, when one runs), and waits for its Form1.
start_program() {
  "$@" &
  pid=$!
  trap 'kill $pid ${wm:-} 2>/dev/null || true' EXIT
  until_ok 30 "the window" find_window
}
