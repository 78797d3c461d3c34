#!/usr/bin/env bash
# The session's X server keeps what a client left on it, as a desktop's does: a server that reset
# when its last client left would drop the root window's properties, and turn away clients that
# connect meanwhile. Run inside x11_session.sh.
set -euo pipefail
xprop -root -format _EXTREMES_SESSION 8s -set _EXTREMES_SESSION kept
[[ $(xprop -root _EXTREMES_SESSION) == *'"kept"'* ]] || {
  echo "the X server reset when its last client left"
  exit 1
}
