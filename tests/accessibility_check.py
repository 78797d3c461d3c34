"""Reads the program PID over the accessibility bus while xdotool types a row into its window:
the frame, the labelled count box and grid, the table's cells, and the focus moving along them."""
import sys
import time

import pyatspi

from atspi_client import application, check, find, finish, form_frame, grid_table, pump, window_of, xdotool

pid = int(sys.argv[1])


heard = []


def on_focus(event):
    source = event.source
    if event.detail1 == 1 and source.getRole() == pyatspi.ROLE_TABLE_CELL:
        heard.append((source.get_index_in_parent(), source.name))


app = application(pid)
# Once the bus and the program are up: a listener registered earlier can be lost.
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
frame = form_frame(app)
check("the window is a frame named Form1", frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Form1")

count_prompt = "Введите число, равное количеству элементов в массиве."
edit = find(frame, pyatspi.ROLE_TEXT, count_prompt)
check("the count box is named by its prompt", edit is not None)
if edit is not None:
    labels = [r for r in edit.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check("the count box is labelled by the prompt",
          bool(labels) and labels[0].getTarget(0).name == count_prompt)

window = window_of(pid)
xdotool("mousemove", "--window", window, "330", "18", "click", "1")
pump(10.0, lambda: edit is not None and edit.getState().contains(pyatspi.STATE_FOCUSED))
xdotool("type", "--delay", "20", "4")
pump(10.0, lambda: edit is not None and edit.queryText().getText(0, -1) == "4")
check("the count box reads what was typed", edit is not None and edit.queryText().getText(0, -1) == "4")
xdotool("mousemove", "--window", window, "395", "18", "click", "1")
table, cells = grid_table(frame, 4)
xdotool("mousemove", "--window", window, "25", "76", "click", "1")
for value in ["8", "-3", "15", "0"]:
    xdotool("type", "--delay", "20", "--", value)
    xdotool("key", "Tab")


def row():
    return [cells.getAccessibleAt(0, c).name for c in range(cells.nColumns)]


pump(10.0, lambda: row() == ["8", "-3", "15", "0"])
check("the table is named by the second prompt", table.name == "Введите элементы массива.")
check("the table has one row of four columns", cells.nRows == 1 and cells.nColumns == 4)
check("the cells hold what was typed: %s" % row(), row() == ["8", "-3", "15", "0"])

# The program hears of the listener above through the bus; on a loaded machine that can take a
# while, so the focus is moved until its events flow, then checked from a known cell.
deadline = time.time() + 20
while not heard and time.time() < deadline:
    xdotool("key", "Right")
    pump(0.5, lambda: bool(heard))
check("focus events reach the bus", bool(heard))
xdotool("key", "Home")
pump(5.0, lambda: (0, "8") in heard)
heard.clear()
xdotool("key", "Right")
pump(5.0, lambda: (1, "-3") in heard)
check("moving right announces the second cell: %s" % heard, (1, "-3") in heard)
xdotool("key", "End")
pump(5.0, lambda: (3, "0") in heard)
check("End announces the last cell: %s" % heard, (3, "0") in heard)

xdotool("mousemove", "--window", window, "230", "140", "click", "1")
pump(10.0, lambda: row() == ["8", "15", "-3", "0"])
check("after the exchange the cells read %s" % row(), row() == ["8", "15", "-3", "0"])

finish()
