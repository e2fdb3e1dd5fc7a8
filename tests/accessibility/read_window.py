#!/usr/bin/env python3
"""Reads the real program's window through AT-SPI, as a screen reader does: the two panes' names,
the toolbar buttons' names and descriptions, the status message, and that a new status message
is announced (a name-change event) when a menu command writes it.
    read_window.py TIMEOUT FILE1 FILE2"""
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "zorvane"


def walk(node, depth=0):
    if node is None or depth > 25:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(root, test):
    return next((n for n in walk(root) if test(n)), None)


def application(timeout, file1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name.lower() == APP:
                if find(app, lambda n: n.name == f"File 1: {file1}") is not None:
                    return app
        time.sleep(0.2)
    return None


def status_message(app):
    bar = find(app, lambda n: n.getRoleName() == "status bar")
    if bar is None:
        return None
    # The first panel is the message; date and time follow.
    return bar.getChildAtIndex(0).name if bar.childCount else None


def announced_after(app, command):
    """Runs a menu command through AT-SPI and collects the name changes it causes."""
    heard = []

    def listener(event):
        heard.append((event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
    item = find(app, lambda n: n.getRoleName() == "menu item" and n.name == command)
    if item is None:
        return None
    item.queryAction().doAction(0)
    loop = GLib.MainLoop()
    GLib.timeout_add(1500, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")
    return heard


def main():
    timeout, file1, file2 = float(sys.argv[1]), sys.argv[2], sys.argv[3]
    app = application(timeout, file1)
    if app is None:
        print(f"no pane named 'File 1: {file1}' in {APP!r} on the accessibility bus")
        return 1
    heard = {
        "pane 1": find(app, lambda n: n.name.startswith("File 1:")).name,
        "pane 2": find(app, lambda n: n.name.startswith("File 2:")).name,
        "status message": status_message(app),
    }
    for key in ("Open", "Compare in LibreOffice Writer", "Compare side by side"):
        button = find(app, lambda n, k=key: n.name == k and n.getRoleName() != "menu item")
        # Qt shows a checkable tool button as a check box; what matters is that it says whether
        # it is the chosen method.
        heard[f"button {key}"] = (
            (button.getRoleName(), button.description,
             button.getState().contains(pyatspi.STATE_CHECKED)) if button else None)
    announced = announced_after(app, "Next Difference")
    heard["announced"] = announced
    heard["status message after Next Difference"] = status_message(app)
    for key, value in heard.items():
        print(f"{key}: {value!r}")

    expected = {
        "pane 1": f"File 1: {file1}",
        "pane 2": f"File 2: {file2}",
        "status message": "File 1: 1 difference found.  File 2: 1 difference found. ",
        "button Open": ("push button", "Open routines for compare", False),
        "button Compare in LibreOffice Writer":
            ("check box", "Compare files using LibreOffice Writer", False),
        "button Compare side by side": ("check box", "Compare files using split-pane view", True),
        "status message after Next Difference": "Difference 1 of 2.",
    }
    wrong = [k for k, v in expected.items() if heard[k] != v]
    if not announced or ("label", "Difference 1 of 2.") not in announced:
        wrong.append("announced")
    for key in wrong:
        print(f"WRONG {key}: heard {heard[key]!r}, "
              f"expected {expected.get(key, 'a name change of the message panel')!r}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
