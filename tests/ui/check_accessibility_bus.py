#!/usr/bin/python3
"""What a screen reader finds on the accessibility bus (AT-SPI) in the viewer's
window: after the footer is shown by the header menu, the footer's sum; after
a filter, the filter panel's text. Runs the window of accessibility_bus_driver
and walks the bus from the desktop down, as a reader does.

    check_accessibility_bus.py DRIVER

Run it under run_on_accessibility_bus.sh (a private bus on Xvfb)."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT = 20.0  # seconds for the window to reach the bus, and a text to show
# A table's cells are many and hold nothing of what is looked for here.
TABLES = {Atspi.Role.TABLE, Atspi.Role.TREE_TABLE, Atspi.Role.TREE}


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def showing_named(root, name):
    """The objects under root, breadth first, named `name` and showing."""
    found = []
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            if node.get_name() == name and node.get_state_set().contains(Atspi.StateType.SHOWING):
                found.append(node)
            if node.get_role() in TABLES:
                continue
            queue.extend(c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c)
        except gi.repository.GLib.Error:
            continue  # gone while walked
    return found


def path(node):
    steps = []
    while node is not None and node.get_role() != Atspi.Role.APPLICATION:
        steps.append(f"{node.get_role_name()} '{node.get_name()}'")
        node = node.get_parent()
    return " < ".join(steps)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.2)
    sys.exit(f"FAIL: {what}")


def main():
    driver = subprocess.Popen([sys.argv[1]], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def ask(command):
        driver.stdin.write(command + "\n")
        driver.stdin.flush()
        reply = driver.stdout.readline().strip()
        if not reply or reply.startswith("error"):
            sys.exit(f"FAIL: the window answered '{reply}' to {command}")
        return reply

    try:
        if driver.stdout.readline().strip() != "ready":
            sys.exit("FAIL: the window did not start")
        app = wait_for("the window is not on the bus", lambda: application(driver.pid))
        for command, what in (("footer", "the footer's sum"), ("filter", "the filter panel's text")):
            text = ask(command)
            found = wait_for(f"{what} '{text}' is not on the bus", lambda: showing_named(app, text))
            print(f"found {what}: {path(found[0])}")
        ask_quit = "quit\n"
        driver.stdin.write(ask_quit)
        driver.stdin.flush()
        driver.wait(timeout=10)
    finally:
        if driver.poll() is None:
            driver.kill()
    print("PASS")


if __name__ == "__main__":
    main()
