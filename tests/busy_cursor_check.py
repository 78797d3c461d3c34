"""The busy cursor over the program PID while a click or a key runs long, and only then: a paste of
10,000,000 values and «Преобразовать» over them show it; a quick «Создать» does not, nor does an
error box waiting for OK, nor the row's menu waiting for a choice. A paste from a clipboard whose
owner never answers shows it for one of Qt's waits, then says that nothing came."""
import subprocess
import sys
import time

from Xlib import X, display

from cursor_watch import check, cursor, cursors_while, failures

pid = int(sys.argv[1])


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


window = ""
for _ in range(300):
    found = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", "^Form1$"],
                           capture_output=True, text=True).stdout.split()
    if found:
        window = found[0]
        break
    time.sleep(0.1)
if not window:
    sys.exit("no window")

count = 10000000
xdotool("mousemove", "--window", window, "330", "18", "click", "1")
xdotool("type", "--delay", "20", str(count))
xdotool("mousemove", "--window", window, "395", "18", "click", "1")
time.sleep(0.5)
subprocess.run("yes 7 | head -n %d | xclip -selection clipboard" % count, shell=True, check=True)
xdotool("mousemove", "--window", window, "25", "76", "click", "1")
xdotool("mousemove", "--window", window, "60", "100")
time.sleep(0.5)
usual = cursor()

xdotool("key", "ctrl+v")
seen = cursors_while(60, usual)
check("a long paste shows another cursor, then the usual one: %s" % seen,
      len(seen) >= 3 and seen[0] == usual and any(s != usual for s in seen) and seen[-1] == usual)
busy = next((s for s in seen if s != usual), None)

xdotool("mousemove", "--window", window, "230", "140", "click", "1")
seen = cursors_while(60, usual)
check("a long «Преобразовать» shows the busy cursor, then the usual one: %s" % seen,
      busy in seen and seen[-1] == usual)

xdotool("mousemove", "--window", window, "330", "18", "click", "1")
xdotool("key", "ctrl+a")
xdotool("type", "--delay", "20", "5")
xdotool("mousemove", "--window", window, "395", "18")
time.sleep(0.3)
usual = cursor()
xdotool("click", "1")
seen = cursors_while(1)
check("a quick «Создать» shows no busy cursor: %s" % seen, busy not in seen)


def shown_window(seconds, name, accept):
    """The first visible window of the program's named NAME that ACCEPT takes, once it shows; None
    when none has in SECONDS."""
    end = time.time() + seconds
    while True:
        found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", name],
                               capture_output=True, text=True).stdout.split()
        for w in found:
            if accept(w):
                return w
        if time.time() >= end:
            return None
        time.sleep(0.05)


def error_box(seconds):
    """The error box, a dialog of the program's."""
    return shown_window(seconds, "^Extremes$", lambda w: "DIALOG" in subprocess.run(
        ["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], capture_output=True, text=True).stdout)


# A box that waits for OK is no work: the cursor stays the usual one however long it waits.
xdotool("mousemove", "--window", window, "330", "18", "click", "1")
xdotool("key", "ctrl+a")
xdotool("type", "--delay", "20", "ab")
xdotool("mousemove", "--window", window, "395", "18")
time.sleep(0.3)
usual = cursor()
xdotool("click", "1")
box = error_box(30)
check("«Создать» with ab brings up the error box", box is not None)
xdotool("mousemove", "--window", window, "60", "100")
seen = cursors_while(1.5)
check("the cursor stays the usual one behind the error box: %s" % seen, busy not in seen)
if box:
    xdotool("windowfocus", "--sync", box)
xdotool("key", "Return")
end = time.time() + 10
while error_box(0) and time.time() < end:
    pass


def popup_menu(seconds):
    """The row's menu, a popup of the program's: the only window of its that a window manager
    would leave alone."""
    return shown_window(seconds, "", lambda w: "Override Redirect State: yes" in subprocess.run(
        ["xwininfo", "-id", w], capture_output=True, text=True).stdout)


# The row's menu waiting for a choice is no work either. The open menu holds the pointer, and the
# screen shows the menu's cursor wherever the pointer is; with the menu's window taken off the
# screen, the hold goes and the window's own cursor shows, while the menu still waits.
xdotool("mousemove", "--window", window, "25", "76")
time.sleep(0.3)
xdotool("click", "3")
menu = popup_menu(30)
check("a right click on a cell opens the row's menu", menu is not None)
xdotool("mousemove", "--window", window, "420", "120")
time.sleep(1)
if menu:
    xdotool("windowunmap", menu)
seen = cursors_while(1)
check("the window's cursor stays the usual one while the menu waits: %s" % seen, busy not in seen)
xdotool("key", "Escape")
time.sleep(0.3)

# A clipboard owner that takes the clipboard and never answers a request for its text.
silent = display.Display()
owner = silent.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
owner.set_selection_owner(silent.intern_atom("CLIPBOARD"), X.CurrentTime)
# Owned once the server answers, before the program is asked to paste.
silent.sync()
xdotool("mousemove", "--window", window, "25", "76", "click", "1")
xdotool("mousemove", "--window", window, "60", "100")
time.sleep(0.3)
started = time.time()
xdotool("key", "ctrl+v")
seen = []
box = None
while box is None and time.time() - started < 30:
    shape = cursor()
    if not seen or seen[-1] != shape:
        seen.append(shape)
    box = error_box(0)
waited = time.time() - started
check("a paste from a silent owner says so after one of Qt's waits, not three: %.1f s" % waited,
      box is not None and waited < 9)
check("the busy cursor shows while it waits: %s" % seen, busy in seen)
if box:
    xdotool("windowfocus", "--sync", box)
    xdotool("key", "Return")
silent.close()

sys.exit(1 if failures else 0)
