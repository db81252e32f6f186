#!/usr/bin/python3
"""Presses a push button of the running program's window through its AT-SPI action, the
way a screen reader user does; on a Wayland desktop without a keyboard or pointer to drive.

Usage: press_button.py NAME (with the session bus of the running program)."""
import sys
import time

import pyatspi


def find(node, name):
    if node.name == name and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return node
    for child in node:
        found = child is not None and find(child, name)
        if found:
            return found
    return None


for _ in range(100):
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.name == "50x50 Zellora":
                button = find(window, sys.argv[1])
                if button is None:
                    sys.exit("FAIL: no button %r" % sys.argv[1])
                button.queryAction().doAction(0)
                sys.exit(0)
    time.sleep(0.1)
sys.exit("FAIL: no window \"50x50 Zellora\" on the accessibility bus")
