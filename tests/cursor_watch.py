"""Reading the pointer's shape on the X server (XFixes), shared by the busy cursor checks: the
program's own on X11 and the one on Wine's desktop, which Wine draws on the same kind of server."""
import time

from Xlib import display

_display = display.Display()
_display.xfixes_query_version()
failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def cursor():
    image = _display.xfixes_get_cursor_image(_display.screen().root)
    return image.width, image.height, image.xhot, image.yhot


def cursors_while(seconds, back_to=None):
    """The cursor shapes seen in turn for SECONDS, or until one other than BACK_TO has given way to
    BACK_TO again: the sanitizer build takes its time."""
    seen = []
    end = time.time() + seconds
    while time.time() < end:
        shape = cursor()
        if not seen or seen[-1] != shape:
            seen.append(shape)
        if back_to is not None and len(seen) >= 2 and seen[-1] == back_to:
            break
        time.sleep(0.005)
    return seen
