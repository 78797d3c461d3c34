"""Runs Orca with its speech off and every utterance logged, starts the program EXECUTABLE, and
goes through the window by keyboard alone: the count, «Создать», four values typed with Tab,
the arrows, a cell cleared, taken back, cleared again and taken back, a paste and its undo,
«Преобразовать», a cell that is not an integer, its error box and closing it. Each step must say
what a blind user needs there, in the words Orca has for it, in the desktop's language (LANG: English
or Russian)."""
import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi

executable, work = sys.argv[1], sys.argv[2]
log = os.path.join(work, "orca.log")

# The words the program and Orca say that follow the desktop's language (LANG): a cell's place,
# an empty cell, the table as Orca sums it up.
WORDS = {
    "ru": {"place": "столбец %d из 4", "empty": "пусто", "table": "таблица с 1 строкой 4 столбца"},
    "en": {"place": "column %d of 4", "empty": "empty", "table": "table with 1 row 4 columns"},
}
words = WORDS["ru" if os.environ.get("LANG", "").startswith("ru") else "en"]

# (what the step is, the keys it presses, what must be said, each as a piece of what is said)
STEPS = [
    ("Ctrl+Tab from the row to «Создать»", "ctrl+Tab", ["Создать push button"]),
    ("Tab to the count box", "Tab", ["Введите число, равное количеству элементов в массиве.", "text"]),
    ("typing the count", "4", ["4"]),
    ("Shift+Tab back to «Создать»", "shift+Tab", ["Создать push button"]),
    ("Space on «Создать»", "space", []),
    ("Shift+Tab to the row", "shift+Tab", ["Введите элементы массива.", words["table"]]),
    ("typing 8", "8", ["8"]),
    ("Tab to the second cell", "Tab", [words["place"] % 2, words["empty"]]),
    ("typing -3", "minus 3", ["3"]),
    ("Tab to the third cell", "Tab", [words["place"] % 3, words["empty"]]),
    ("typing 15", "1 5", ["5"]),
    ("Tab to the fourth cell", "Tab", [words["place"] % 4, words["empty"]]),
    ("typing 0", "0", ["0"]),
    ("Tab round to the first cell", "Tab", [words["place"] % 1, "8"]),
    ("Right", "Right", [words["place"] % 2, "-3"]),
    ("End", "End", [words["place"] % 4, "0"]),
    ("Home", "Home", [words["place"] % 1, "8"]),
    ("Delete clears the cell", "Delete", [words["empty"]]),
    ("Ctrl+Z takes it back", "ctrl+z", ["8"]),
    ("Ctrl+Y does it again", "ctrl+y", [words["empty"]]),
    ("Ctrl+Z takes it back again", "ctrl+z", ["8"]),
    ("Ctrl+C copies the cell", "ctrl+c", []),
    ("Right to the second cell", "Right", [words["place"] % 2, "-3"]),
    ("Ctrl+V pastes over it", "ctrl+v", ["8"]),
    ("Ctrl+Z takes the paste back", "ctrl+z", ["-3"]),
    ("Home again", "Home", [words["place"] % 1, "8"]),
    ("Ctrl+Shift+Tab to «Преобразовать»", "ctrl+shift+Tab", ["Преобразовать push button"]),
    ("Space on «Преобразовать»", "space", []),
    ("Tab back to the row", "Tab", ["Введите элементы массива.", "8", "15", "-3", "0"]),
    ("typing x over the first cell", "x", ["x"]),
    ("Return keeps it", "Return", ["x"]),
    ("Ctrl+Shift+Tab to «Преобразовать»", "ctrl+shift+Tab", ["Преобразовать push button"]),
    ("Space brings up the error box", "space", ["'x' is not a valid integer value.", "OK push button"]),
    ("Return closes it", "Return", ["Form1 frame", "Преобразовать push button"]),
]
PAUSE = float(os.environ.get("SCREEN_READER_PAUSE", "1.5"))


def spoken():
    """What Orca said so far, as (time, words)."""
    said = []
    if not os.path.exists(log):
        return said
    day = datetime.date.today()
    with open(log, errors="replace") as f:
        for line in f:
            m = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?\{'established", line)
            if m:
                at = datetime.datetime.combine(day, datetime.time(int(m.group(1)), int(m.group(2))))
                said.append((at.timestamp() + float(m.group(3)), m.group(4).strip()))
    return said


def events():
    """The events Orca took in and what it made of them, as (time, line)."""
    day = datetime.date.today()
    result = []
    with open(log, errors="replace") as f:
        for line in f:
            m = re.match(r"(\d\d):(\d\d):(\d\d\.\d+) - ((EVENT MANAGER: Dequeued|ORCA:|SCRIPT: Skipping|DEFAULT:).*)", line)
            if m:
                at = datetime.datetime.combine(day, datetime.time(int(m.group(1)), int(m.group(2))))
                result.append((at.timestamp() + float(m.group(3)), m.group(4)[:160]))
    return result


def wait_for(what, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if what():
            return True
        time.sleep(0.1)
    return False


# Orca beside any other of the same user, which it neither looks for nor replaces.
orca = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "orca_alone.py"),
                         "-d", "speech", "-d", "braille", "--debug-file", log],
                        stdout=open(os.path.join(work, "orca.out"), "w"), stderr=subprocess.STDOUT)
program = None
try:
    # Orca writes its log only now and then: that it runs shows on the accessibility bus, where it
    # is an application too, and so does the program once its window is up.
    def on_bus(name):
        return any(app is not None and app.name == name for app in pyatspi.Registry.getDesktop(0))
    if not wait_for(lambda: on_bus("orca"), 60):
        sys.exit("Orca never came on the accessibility bus: " + open(os.path.join(work, "orca.out")).read()[-2000:])
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([executable], env=env)
    if not wait_for(lambda: on_bus("extremes") and subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Form1$"], capture_output=True).returncode == 0, 60):
        sys.exit("the program's window never showed")
    time.sleep(2 * PAUSE)
    marks = []
    for name, keys, _ in STEPS:
        marks.append(time.time())
        for key in keys.split():
            subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(PAUSE)
    marks.append(time.time())
    # Orca writes its log in blocks, and what is not written when it stops is lost: a few presses
    # of Shift, which change nothing, push what the last step said out to the file.
    for _ in range(8):
        subprocess.run(["xdotool", "key", "shift"], check=True)
        time.sleep(0.2)
    time.sleep(PAUSE)
finally:
    if program:
        program.terminate()
        program.wait(10)
    orca.terminate()
    try:
        orca.wait(10)
    except subprocess.TimeoutExpired:
        orca.kill()

said = spoken()
failures = 0
for (name, _, needed), start, end in zip(STEPS, marks, marks[1:]):
    words = " | ".join(w for at, w in said if start <= at < end)
    missing = [n for n in needed if n.lower() not in words.lower()]
    print(("ok   " if not missing else "FAIL ") + "%-36s %s" % (name, words))
    if missing:
        print("     missing: %s" % missing)
        print("     what Orca did meanwhile:")
        for at, line in events():
            if start <= at < end:
                print("       " + line)
        failures += 1
sys.exit(1 if failures else 0)
