#!/usr/bin/env python3
"""Reads the pane shown by PaneOnTheBus through AT-SPI, as a screen reader does, and checks what
it hears: the name, the text, the caret, the line at the caret and that it is unmatched."""
import sys
import time

import pyatspi

APP = "zorvane-pane-on-the-bus"
NAME = "File 1: /tmp/one.txt"


def find(node, test, depth=0):
    if node is None or depth > 20:
        return None
    if test(node):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), test, depth + 1)
        if found is not None:
            return found
    return None


def pane_on_the_bus(timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APP:
                pane = find(app, lambda n: n.name == NAME)
                if pane is not None:
                    return pane
        time.sleep(0.2)
    return None


def main():
    pane = pane_on_the_bus(float(sys.argv[1]) if len(sys.argv) > 1 else 20)
    if pane is None:
        print(f"no object named {NAME!r} in {APP!r} on the accessibility bus")
        return 1
    text = pane.queryText()
    caret = text.caretOffset
    line, start, end = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    heard = {
        "name": pane.name,
        "role": pane.getRoleName(),
        "description": pane.description,
        "characters": text.characterCount,
        "text": text.getText(0, -1),
        "caret": caret,
        "line at caret": line,
        "line bounds": (start, end),
    }
    for key, value in heard.items():
        print(f"{key}: {value!r}")
    expected = {
        "name": NAME,
        "description": "Line 2 of 3, unmatched",
        "characters": 25,
        "text": "alpha\r\nbeta changed\ngamma",
        "caret": 7,
        "line at caret": "beta changed\n",
        "line bounds": (7, 20),
    }
    # A reader moving the caret: the pane follows, and the description tells the new line.
    text.setCaretOffset(21)
    time.sleep(0.3)
    heard["caret after moving"] = text.caretOffset
    heard["description after moving"] = pane.description
    print(f"caret after moving: {heard['caret after moving']!r}")
    print(f"description after moving: {heard['description after moving']!r}")
    expected["caret after moving"] = 21
    expected["description after moving"] = "Line 3 of 3"
    wrong = [k for k, v in expected.items() if heard[k] != v]
    for key in wrong:
        print(f"WRONG {key}: heard {heard[key]!r}, expected {expected[key]!r}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
