"""The toolkit as the README draws it: its folders are layers, each using only those below it;
no two of its pieces use each other, directly or round a circle; and a form's headers bring in
only what a form uses. Usage: check_layers.py SOURCE_DIR"""
import os
import re
import sys

root = sys.argv[1]
toolkit = os.path.join(root, "toolkit")
# Lowest first: a folder may use its own pieces and those of the folders before it.
LAYERS = ["core", "qt", "grid", "controls", "layout"]
# What a form may see: the classes it names and the values they hand it.
FORM_MAY_SEE = {"core", "controls"}
FORM_MAY_SEE_FILES = {"GridRect.h"}

folder_of = {}
includes = {}
for layer in LAYERS:
    for name in sorted(os.listdir(os.path.join(toolkit, layer))):
        if name.endswith((".h", ".cpp")):
            path = os.path.join(layer, name)
            if name.endswith(".h"):
                folder_of[name] = layer
            with open(os.path.join(toolkit, path)) as f:
                includes[path] = re.findall(r'^#include "([^"]+)"', f.read(), re.M)

failures = []
unit_edges = {}
for path, found in includes.items():
    layer = path.split("/")[0]
    unit = os.path.splitext(path)[0]
    for header in found:
        if header not in folder_of:
            failures.append("%s includes %s, which is not the toolkit's" % (path, header))
            continue
        target = folder_of[header]
        if LAYERS.index(target) > LAYERS.index(layer):
            failures.append("%s uses %s/%s: %s may use only %s" % (
                path, target, header, layer, ", ".join(LAYERS[:LAYERS.index(layer) + 1])))
        target_unit = os.path.join(target, os.path.splitext(header)[0])
        if target_unit != unit:
            unit_edges.setdefault(unit, set()).add(target_unit)

# A circle of pieces, each using the next.
state = {}
def visit(unit, trail):
    state[unit] = "open"
    for nxt in sorted(unit_edges.get(unit, ())):
        if state.get(nxt) == "open":
            failures.append("a circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
        elif nxt not in state:
            visit(nxt, trail + [nxt])
    state[unit] = "done"
for unit in sorted(unit_edges):
    if unit not in state:
        visit(unit, [unit])

# What every form's header brings in, all the way down.
seen, todo = set(), []
forms = os.path.join(root, "forms")
for name in sorted(os.listdir(forms)):
    if name.endswith(".h"):
        with open(os.path.join(forms, name)) as f:
            todo += re.findall(r'^#include "([^"]+)"', f.read(), re.M)
while todo:
    header = todo.pop()
    if header in seen or header not in folder_of:
        continue
    seen.add(header)
    if folder_of[header] not in FORM_MAY_SEE and header not in FORM_MAY_SEE_FILES:
        failures.append("a form sees %s/%s through its headers" % (folder_of[header], header))
    todo += includes[os.path.join(folder_of[header], header)]

for failure in failures:
    print("FAIL " + failure)
print("%d pieces in %d layers; a form sees %s" % (len(includes), len(LAYERS), ", ".join(sorted(seen))))
sys.exit(1 if failures else 0)
