"""Reads the program PID over the accessibility bus under the desktop LANG: what a screen reader
hears of the grid, the grid's menu beside the count box's, and the error box's button, each in
the desktop's language as the table below has it."""
import sys
import time

import pyatspi

import atspi_client
from atspi_client import application, find, finish, form_frame, grid_table, pump, window_of, xdotool

pid, desktop = int(sys.argv[1]), sys.argv[2]
# The words each desktop's user meets: Qt's own and the toolkit's.
WORDS = {
    "ru_RU.UTF-8": {"empty": "пусто", "place": "столбец 1 из 3", "undo": "Отменить действие", "ok": "OK"},
    "en_US.UTF-8": {"empty": "empty", "place": "column 1 of 3", "undo": "Undo", "ok": "OK"},
}
words = WORDS[desktop]


def check(what, ok):
    atspi_client.check(what, ok, desktop + ": ")

# A menu is no child of the application over the bus: it is read from the item the keyboard
# comes to in it.
menus = []


def on_focus(event):
    if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_MENU_ITEM:
        menus.append([item.name for item in event.source.parent if item.getRole() == pyatspi.ROLE_MENU_ITEM])


def read_menu(*open_keys):
    menus.clear()
    xdotool(*open_keys)
    time.sleep(0.5)
    xdotool("key", "Down")
    pump(10.0, lambda: bool(menus))
    xdotool("key", "Escape")
    pump(1.0)
    return menus[0] if menus else []


app = application(pid)
# Once the bus and the program are up: a listener registered earlier can be lost.
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
frame = form_frame(app)
window = window_of(pid)
xdotool("mousemove", "--window", window, "330", "18", "click", "1")
xdotool("type", "--delay", "20", "3")
xdotool("mousemove", "--window", window, "395", "18", "click", "1")
table, cells = grid_table(frame, 3)
check("an empty cell is named %r: %r" % (words["empty"], cells.getAccessibleAt(0, 0).name),
      cells.getAccessibleAt(0, 0).name == words["empty"])
check("the first column is described as %r: %r" % (words["place"], cells.getColumnDescription(0)),
      cells.getColumnDescription(0) == words["place"])

# The grid's menu says what the count box's says: the count box's shows no key for Delete.
count_box = read_menu("mousemove", "--window", window, "330", "18", "click", "3")
xdotool("mousemove", "--window", window, "25", "76", "click", "1")
grid = read_menu("key", "Menu")
check("the count box's menu begins with %r: %s" % (words["undo"], count_box),
      bool(count_box) and count_box[0].startswith(words["undo"]))
check("the grid's menu says what the count box's says: %s" % grid,
      len(grid) == 7 and all(item in count_box or item.split("\t")[0] in count_box for item in grid))

# A count that is not an integer brings up the error box; its button is Qt's.
xdotool("mousemove", "--window", window, "330", "18", "click", "1")
xdotool("type", "--delay", "20", "x")
xdotool("mousemove", "--window", window, "395", "18", "click", "1")
buttons = []


def error_box_button():
    for w in application(pid):
        if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            button = find(w, pyatspi.ROLE_PUSH_BUTTON)
            if button is not None:
                buttons.append(button.name)
                return True
    return False


pump(10.0, error_box_button)
check("the error box's button is %r: %s" % (words["ok"], buttons), buttons[:1] == [words["ok"]])
xdotool("key", "Return")
finish()
