#!/usr/bin/python3
"""Reads the running program's window over AT-SPI, as a screen reader does: every control's
name and role, the colour picker's 16 swatches, and what changes when the user chooses a
colour with the mouse and a region with the keyboard.

Usage: atspi_tree.py (with DISPLAY and the session bus of the running program)."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, file=sys.stderr)


def find_window():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for window in app:
                if window is not None and window.name == "50x50 Zellora":
                    return window
        time.sleep(0.1)
    sys.exit("FAIL: no window \"50x50 Zellora\" on the accessibility bus")


def walk(node, found):
    found.append(node)
    for child in node:
        if child is not None:
            walk(child, found)
    return found


def by_name_and_role(nodes, name, role):
    return [n for n in nodes if n.name == name and n.getRole() == role]


def swatches(picker):
    return [picker.getChildAtIndex(i) for i in range(picker.childCount)]


def selected(picker):
    return [s.name for s in swatches(picker) if s.getState().contains(pyatspi.STATE_SELECTED)]


def run_loop_while(action, seconds=2.0):
    """Runs the event loop for a while and the action within it, after a pause that lets
    the program learn which events are listened for."""
    loop = GLib.MainLoop()
    GLib.timeout_add(500, lambda: (action(), False)[1])
    GLib.timeout_add(int(seconds * 1000), lambda: (loop.quit(), False)[1])
    loop.run()


window = find_window()
nodes = walk(window, [])

# Every control under its German name and role.
R = pyatspi
expected = [
    ("50x50 Zellora", R.ROLE_FRAME),
    ("Datei", R.ROLE_MENU_ITEM),
    ("Vorlagen", R.ROLE_MENU_ITEM),
    ("Neu", R.ROLE_MENU_ITEM),
    ("Öffnen...", R.ROLE_MENU_ITEM),
    ("Speichern unter...", R.ROLE_MENU_ITEM),
    ("Beenden", R.ROLE_MENU_ITEM),
    ("Das Wetter in der Welt", R.ROLE_MENU_ITEM),
    ("Zyklone über Europa", R.ROLE_MENU_ITEM),
    ("Druckgebiete in Deutschland", R.ROLE_MENU_ITEM),
    ("Starkregen in Sachsen", R.ROLE_MENU_ITEM),
    ("Sonne in Flöha", R.ROLE_MENU_ITEM),
    ("Arbeitsfläche", None),
    ("Karte", R.ROLE_PANEL),
    ("Karte", R.ROLE_CANVAS),
    ("Programmsteuerung", R.ROLE_PANEL),
    ("Linienfarbe:", R.ROLE_LABEL),
    ("weiß = transparent", R.ROLE_LABEL),
    ("Schließen", R.ROLE_PUSH_BUTTON),
    ("Alles Löschen", R.ROLE_PUSH_BUTTON),
    ("Region", R.ROLE_COMBO_BOX),
    ("ziehend Zeichnen", R.ROLE_CHECK_BOX),
    ("Linienfarbe", R.ROLE_LIST),
    ('Tief eintragen "T"', R.ROLE_CHECK_BOX),
    ('Hoch eintragen "H"', R.ROLE_CHECK_BOX),
    ("Löschen", R.ROLE_CHECK_BOX),
]
for name, role in expected:
    matches = [n for n in nodes if n.name == name and (role is None or n.getRole() == role)]
    check(len(matches) == 1, "%s (%s): found %d times" % (name, role, len(matches)))

pickers = by_name_and_role(nodes, "Linienfarbe", R.ROLE_LIST)
maps = by_name_and_role(nodes, "Karte", R.ROLE_CANVAS)
if len(pickers) != 1 or len(maps) != 1:
    sys.exit("FAIL: the picker or the map area is missing")
picker, map_area = pickers[0], maps[0]

# The 16 swatches, black chosen at start.
names = ["Schwarz", "Purpur", "Grün", "Olivgrün", "Marineblau", "Violett", "Dunkelblau", "Grau",
         "Anthrazit", "Rot", "Hellgrün", "Gelb", "Blau", "Pink", "Türkis", "Weiß"]
check([s.name for s in swatches(picker)] == names, "swatch names: %s" % [s.name for s in swatches(picker)])
check(all(s.getRole() == R.ROLE_LIST_ITEM for s in swatches(picker)), "swatch roles")
check(selected(picker) == ["Schwarz"], "selected at start: %s" % selected(picker))
check(map_area.description == "keine Karte", "map description at start: %r" % map_area.description)

# A click on the red swatch, where AT-SPI says it lies: the selection moves, and a
# listening tool is told so.
events = []
pyatspi.Registry.registerEventListener(
    lambda e: events.append((str(e.type), e.source.name)),
    "object:state-changed:selected", "object:property-change:accessible-description")
red = swatches(picker)[names.index("Rot")]
box = red.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check(box.width == 25 and box.height == 25, "red swatch size %dx%d" % (box.width, box.height))
x, y = box.x + box.width // 2, box.y + box.height // 2
run_loop_while(lambda: subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True))
check(selected(picker) == ["Rot"], "selected after the click: %s" % selected(picker))
check(("object:state-changed:selected", "Rot") in events, "no selection event for Rot: %s" % events)

# The region chosen by keyboard: Tab twice from the close button to the selector, then
# the first item; the map area then describes the world map.
run_loop_while(lambda: subprocess.run(["xdotool", "key", "Tab", "Tab", "Down"], check=True), 1.0)
check(map_area.description == "Welt", "map description after choosing the world: %r" % map_area.description)
check(("object:property-change:accessible-description", "Karte") in events,
      "no event for the map's new description: %s" % events)

if failures:
    sys.exit(1)
print("ok")
