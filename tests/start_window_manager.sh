# Starts openbox on the session's display and waits until it is ready to manage windows: it has
# set up the screen's work area and loaded its theme, whose frame it reports to a window that
# asks before it shows. Fails at once when it does not. Sourced by the X tests; sets $wm.
openbox >/dev/null 2>&1 &
wm=$!
ready() { [ "$(xprop -root _NET_WORKAREA _OB_THEME 2>/dev/null | grep -c =)" = 2 ]; }
for _ in $(seq 400); do
  ready && break
  kill -0 $wm 2>/dev/null || { echo "openbox ended at start"; exit 1; }
  sleep 0.05
done
ready || { echo "openbox was not ready in 20 s"; exit 1; }
