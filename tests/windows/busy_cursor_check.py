"""The busy cursor over the program on Wine's desktop while a key runs long, and only then: a paste
of 10,000,000 values shows it and then the usual one again; a quick «Создать» does not, nor does
an error box waiting for OK. The cursor is read on the X server that Wine draws on (XFixes); the
program is driven by the tests' probe. Usage: busy_cursor_check.py PROBE (the program showing)"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from cursor_watch import check, cursor, cursors_while, failures  # noqa: E402

probe_exe = sys.argv[1]


def probe(*args):
    done = subprocess.run(["wine", probe_exe, *args], capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        sys.exit("probe %s: %s" % (" ".join(args), done.stderr.strip()))
    return done.stdout


probe("window", "Form1", "60")
probe("focus", "Form1")
count = 10000000
# The count, «Создать», and the grid with the keyboard; the pointer over the window's client area,
# where Wine's desktop puts Windows' coordinates on the X screen's.
probe("keys", "ctrl+tab", "tab", "text:%d" % count, "shift+tab", "space")
subprocess.run("yes 7 | head -n %d | xclip -selection clipboard" % count, shell=True, check=True)
probe("keys", "shift+tab")
subprocess.run(["xdotool", "mousemove", "200", "250"], check=True)
time.sleep(0.5)
usual = cursor()

subprocess.Popen(["wine", probe_exe, "keys", "ctrl+v"])
seen = cursors_while(120, usual)
busy = next((s for s in seen if s != usual and s[0] > 1), None)
check("a long paste shows the busy cursor, then the usual one: %s" % seen,
      busy is not None and seen[-1] == usual)

probe("keys", "ctrl+tab", "tab", "ctrl+a", "text:5", "shift+tab")
time.sleep(0.3)
usual = cursor()
probe("keys", "space")
seen = cursors_while(1)
check("a quick «Создать» shows no busy cursor: %s" % seen, busy not in seen)

# A count that is no number: the error box waits for OK, and the program is not busy.
probe("keys", "tab", "ctrl+a", "text:ab", "shift+tab", "space")
probe("window", "extremes", "30")
seen = cursors_while(1.5)
check("the cursor stays the usual one behind the error box: %s" % seen, busy not in seen)
probe("focus", "extremes")
probe("keys", "enter")
probe("gone", "extremes", "10")
probe("close", "Form1")
sys.exit(1 if failures else 0)
