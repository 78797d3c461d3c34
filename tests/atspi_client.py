"""What the checks that read the real program over the accessibility bus share: their verdicts,
the bus's events delivered while they wait, the program found by its process, and xdotool."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(what, ok, prefix=""):
    print(("ok   " if ok else "FAIL ") + prefix + what)
    if not ok:
        failures.append(what)


def finish():
    sys.exit(1 if failures else 0)


def pump(seconds, until=lambda: False):
    """Delivers the bus's events for SECONDS, or until UNTIL holds: a loaded machine is slow."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end and not until():
        context.iteration(False)
        time.sleep(0.01)
    return until()


def application(pid):
    """The program's application on the bus, once it shows a window there."""
    for _ in range(300):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        time.sleep(0.1)
    sys.exit("the program never appeared on the accessibility bus")


def form_frame(app):
    """The frame of the program's Form1, whichever of its windows the bus lists first."""
    for _ in range(100):
        for child in app:
            if child is not None and child.getRole() == pyatspi.ROLE_FRAME and child.name == "Form1":
                return child
        time.sleep(0.1)
    sys.exit("the program shows no Form1 on the accessibility bus")


def find(root, role, name=None):
    return pyatspi.utils.findDescendant(root, lambda a: a.getRole() == role and (name is None or a.name == name))


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def window_of(pid):
    """The X window of the program's form."""
    return subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", "^Form1$"],
                          capture_output=True, text=True, check=True).stdout.split()[0]


def grid_table(frame, columns):
    """The grid's table interface once the row has COLUMNS cells; the check ends when the form
    shows no table."""
    table = find(frame, pyatspi.ROLE_TABLE)
    check("the grid is a table", table is not None)
    if table is None:
        finish()
    cells = table.queryTable()
    pump(10.0, lambda: cells.nColumns == columns)
    return table, cells
