#!/usr/bin/env bash
# The real executable started where no display can be had: it says so in one line on standard
# error and ends with status 1, whatever names a display that does not answer.
# Usage: no_display_test.sh EXECUTABLE
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
failed=0
# Each case an environment, the whole of it.
for environment in "" "DISPLAY=:64999" "WAYLAND_DISPLAY=nowhere XDG_RUNTIME_DIR=$work" \
  "QT_QPA_PLATFORM=xcb DISPLAY=:64999" "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$work"; do
  status=0
  # shellcheck disable=SC2086
  env -i $environment "$exe" >"$work/out" 2>"$work/err" </dev/null || status=$?
  err=$(cat "$work/err")
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ] || [[ $err != "extremes: there is no display to open its window on: "* ]] || [ -s "$work/out" ]; then
    echo "FAIL with {$environment}: status $status, standard error:"
    cat "$work/err"
    failed=1
  else
    echo "ok with {$environment}: $err"
  fi
done
exit $failed
