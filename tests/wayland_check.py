"""Drives the program PID over the accessibility bus alone, as on a Wayland desktop where no
other program may send it keys: a count into the count box, «Создать», the row read back, and
«Преобразовать» on an empty row, whose error box is read and closed."""
import sys
import time

import pyatspi

pid = int(sys.argv[1])
failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def until(seconds, condition):
    end = time.time() + seconds
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def find(root, role, name=None):
    return pyatspi.utils.findDescendant(root, lambda a: a.getRole() == role and (name is None or a.name == name))


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            return action.doAction(i)
    return action.doAction(0)


app = until(30, application)
if app is None:
    sys.exit("the program never appeared on the accessibility bus")
frame = until(10, lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME), None))
check("the window is a frame named Form1", frame is not None and frame.name == "Form1")
if frame is None:
    sys.exit(1)
edit = find(frame, pyatspi.ROLE_TEXT, "Введите число, равное количеству элементов в массиве.")
check("the count box is there", edit is not None)
edit.queryEditableText().setTextContents("4")
press(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Создать"))
table = until(10, lambda: find(frame, pyatspi.ROLE_TABLE))
columns = until(10, lambda: table is not None and table.queryTable().nColumns == 4)
check("«Создать» lays out a row of four cells", bool(columns))
check("the second prompt shows", table is not None and table.name == "Введите элементы массива.")

press(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Преобразовать"))
box = until(10, lambda: next((w for w in app if w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)), None))
check("«Преобразовать» on an empty row brings up the error box", box is not None)
if box is not None:
    label = find(box, pyatspi.ROLE_LABEL, "'' is not a valid integer value.")
    check("the box says which cell is not an integer", label is not None)
    press(find(box, pyatspi.ROLE_PUSH_BUTTON))
    gone = until(10, lambda: not any(w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) for w in app))
    check("OK closes the box and the window goes on", bool(gone) and frame.name == "Form1")

sys.exit(1 if failures else 0)
