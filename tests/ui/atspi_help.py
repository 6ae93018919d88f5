#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The help window as a screen reader on Linux reaches it, through the
# desktop's accessibility bus (AT-SPI): F1 in the real game opens the help
# viewer, a process of its own locked in after start-up, and its window, its
# title, the contents tree and the page's text are read from the bus, while
# every thread of the viewer is held by its filter. The desktop says a
# screen reader is on as Orca does (org.a11y.Status), and nothing forces
# Qt's bridge on. Run
# inside its own D-Bus session and X server (accessibility_session.sh):
#   atspi_help.py GAME
# Every wait is bounded; the game is ended whatever happens.

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_tree import find  # noqa: E402
from check_log import check, failures, stop_process  # noqa: E402

GAME_TITLE = 'Пасьянс "Тарвель"'
HELP_TITLE = 'Пасьянс "Тарвель": правила игры'
CONTENTS = ['Пасьянс "Тарвель"', "Правила", "Команды и клавиши", "Игра с клавиатуры", "Советы"]



def application_with_frame(title):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and find(app, lambda n: n.get_role() == Atspi.Role.FRAME and n.get_name() == title):
            return app
    return None


def wait_for(what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = what()
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def text_of(node):
    text = node.get_text_iface() if hasattr(node, "get_text_iface") else None
    if text is None:
        return ""
    return text.get_text(0, min(text.get_character_count(), 20000))


def main():
    game = sys.argv[1]
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
    environment.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:ScreenReaderEnabled",
                    "variant:boolean:true"], check=True, timeout=10, stdout=subprocess.DEVNULL)
    process = subprocess.Popen([game], env=environment)
    try:
        app = wait_for(lambda: application_with_frame(GAME_TITLE))
        check("the game is on the accessibility bus", app is not None)
        if app is None:
            return
        window = subprocess.run(["xdotool", "search", "--sync", "--name", f"^{GAME_TITLE}$"], capture_output=True,
                                text=True, timeout=30).stdout.split()
        check("the game's window is found", bool(window))
        if not window:
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0], "key", "F1"], timeout=30)

        viewer = wait_for(lambda: application_with_frame(HELP_TITLE), 60)
        check("the help viewer is on the accessibility bus, its window titled «" + HELP_TITLE + "»",
              viewer is not None)
        if viewer is None:
            return
        check("the help window is another application than the game's",
              viewer.get_process_id() != app.get_process_id(), str(viewer.get_process_id()))
        pid = viewer.get_process_id()
        unfiltered = []
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/status") as status:
                if "Seccomp:\t2" not in status.read():
                    unfiltered.append(task)
        check("every thread of the viewer is held by its filter", not unfiltered, " ".join(unfiltered))
        tree = find(viewer, lambda n: n.get_role() in (Atspi.Role.TREE, Atspi.Role.TREE_TABLE))
        check("the contents are a tree", tree is not None)
        if tree is not None:
            names = []

            def collect(node, depth=0):
                if node is None or depth > 4:
                    return
                if node.get_role() in (Atspi.Role.TREE_ITEM, Atspi.Role.TABLE_CELL) and node.get_name():
                    names.append(node.get_name())
                for k in range(min(node.get_child_count(), 200)):
                    collect(node.get_child_at_index(k), depth + 1)

            collect(tree)
            check("the contents read as the help file gives them", names[:len(CONTENTS)] == CONTENTS or
                  all(name in names for name in CONTENTS), str(names))
        page = find(viewer, lambda n: "Цель игры" in text_of(n))
        check("the page's text is read", page is not None)
        if page is not None:
            print("  page: " + " ".join(text_of(page).split())[:200])
    finally:
        stop_process(process)


if __name__ == "__main__":
    # Counted after main, which returns early on a failure that leaves nothing to check further.
    main()
    print(f"{len(failures)} failed")
    sys.exit(1 if failures else 0)
