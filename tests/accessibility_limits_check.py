"""Asks the program PID, over the accessibility bus, every table question about places inside the
row, past its end, before its start and left stale after the row shrank from 2147483647 cells to
one: each gets an answer (a value or an error reply) and the program lives on. A client holding
cells of columns that are gone does not make the program warn on each question. The program's
standard error is read from the file PROGRAM_LOG names."""
import os
import sys

import pyatspi
from gi.repository import GLib

from atspi_client import application, check, find, finish, form_frame, pump, window_of, xdotool

pid = int(sys.argv[1])
log = os.environ["PROGRAM_LOG"]
LAST = 2147483647


def alive():
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(") ", 1)[1][0] not in "ZX"
    except FileNotFoundError:
        return False


def ask(call, *args):
    """The answer to one question, or the error the program replied with."""
    try:
        return call(*args)
    except GLib.GError as error:
        return error


def create(count):
    """Types COUNT into the count box and presses «Создать», as a user does."""
    xdotool("mousemove", "--window", window, "330", "18", "click", "1")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "10", str(count))
    xdotool("mousemove", "--window", window, "395", "18", "click", "1")
    pump(20.0, lambda: isinstance(ask(lambda: cells.nColumns), int) and cells.nColumns == count)
    check("the row has %d columns" % count, cells.nColumns == count)


def ask_everything(columns):
    """Every table question about rows, columns and indexes in, past and before the row."""
    rows = [0, 1, -1, LAST]
    cols = sorted({0, columns - 1, columns, -1, LAST - 1, LAST})
    indexes = sorted({0, columns - 1, columns, -1, LAST - 1, LAST})
    asked = 0
    for r in rows:
        ask(cells.getRowDescription, r)
        ask(cells.getRowHeader, r)
        ask(cells.isRowSelected, r)
        asked += 3
        for c in cols:
            for call in (cells.getAccessibleAt, cells.getIndexAt, cells.getRowExtentAt,
                         cells.getColumnExtentAt, cells.isSelected):
                ask(call, r, c)
                asked += 1
    for c in cols:
        for call in (cells.getColumnDescription, cells.getColumnHeader, cells.isColumnSelected):
            ask(call, c)
            asked += 1
    for i in indexes:
        for call in (cells.getRowColumnExtentsAtIndex, cells.getRowAtIndex, cells.getColumnAtIndex,
                     table.getChildAtIndex):
            ask(call, i)
            asked += 1
    return asked


def invalid_warnings():
    with open(log, errors="replace") as text:
        return text.read().count("Accessible invalid")


app = application(pid)
frame = form_frame(app)
window = window_of(pid)
table = find(frame, pyatspi.ROLE_TABLE)
check("the grid is a table", table is not None)
if table is None:
    sys.exit(1)
cells = table.queryTable()

create(5)
asked = ask_everything(5)
check("%d questions about a row of 5 are answered and the program lives on" % asked, alive())
if not alive():
    sys.exit(1)
check("a column inside the row is described by its place",
      ask(cells.getColumnDescription, 4) == "column 5 of 5")
check("a column past the row has no description", ask(cells.getColumnDescription, 5) == "")
check("a cell inside the row spans one row and one column",
      (ask(cells.getRowExtentAt, 0, 4), ask(cells.getColumnExtentAt, 0, 4)) == (1, 1))
check("a place past the row spans nothing and is not selected",
      (ask(cells.getRowExtentAt, 0, 5), ask(cells.getColumnExtentAt, 0, 5),
       ask(cells.isSelected, 0, 5)) == (0, 0, False))
check("a place past the row holds no cell", ask(cells.getAccessibleAt, 0, 5) is None or
      isinstance(ask(cells.getAccessibleAt, 0, 5), GLib.GError))

create(LAST)
asked = ask_everything(LAST)
check("%d questions about a row of 2147483647 are answered and the program lives on" % asked,
      alive())
if not alive():
    sys.exit(1)
held = [cells.getAccessibleAt(0, c) for c in (0, 6, LAST - 1)]
check("the last cell is at hand", held[2] is not None and held[2].getIndexInParent() == LAST - 1)
headers = [cells.getColumnHeader(c) for c in (0, 6, LAST - 1)]

create(1)
before = invalid_warnings()
for _ in range(50):
    for cell in held + headers:
        if cell is not None:
            ask(cell.getState)
            ask(cell.getIndexInParent)
            ask(cell.get_child_count)
asked = ask_everything(1) + ask_everything(5)
pump(1.0)
check("questions about cells of columns that are gone, and %d others, are answered and the "
      "program lives on" % asked, alive())
check("the first column stays the cell it was",
      alive() and held[0].getIndexInParent() == 0 and ask(cells.getAccessibleAt, 0, 0) == held[0])
warned = invalid_warnings() - before
check("the program warned %d times of the cells that are gone, not once a question" % warned,
      warned <= 2)

finish()
