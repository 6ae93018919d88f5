#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The real game as a screen reader on Linux reads it, through the desktop's
# accessibility bus (AT-SPI): the board's table of 6 x 9 cells, the 54 names
# of a known deal, the focus followed as arrow keys move it, and the names of
# the menu. Run inside its own D-Bus session and X server:
#   dbus-run-session -- xvfb-run -a atspi_board.py GAME DEAL_PRINTER MENU_TABLE
# MENU_TABLE is tarvel-menu, which prints the menu the game builds.
# Every wait is bounded; the game is ended whatever happens.

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from atspi_tree import find  # noqa: E402
from check_log import check, failures, stop_process  # noqa: E402

RANKS = ["Туз", "Двойка", "Тройка", "Четвёрка", "Пятёрка", "Шестёрка", "Семёрка", "Восьмёрка",
         "Девятка", "Десятка", "Валет", "Дама"]
SUITS = ["треф", "бубен", "червей", "пик"]
TITLE = 'Пасьянс "Тарвель"'



def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def expected_names(deal_printer, seed):
    cells = subprocess.run([deal_printer, str(seed), "1"], capture_output=True, text=True,
                           check=True, timeout=10).stdout.split()
    names = []
    for index, cell in enumerate(cells):
        if cell in (".", "\u2014"):
            card = "Пустое место"
        else:
            suit, rank = (int(part) for part in cell.split("."))
            card = f"{RANKS[rank]} {SUITS[suit]}"
        names.append(f"{card}, ряд {index // 9 + 1}, место {index % 9 + 1}")
    return names


def menu_table(printer):
    """The captions a reader must hear: the bar's, then the menus' commands."""
    rows = [line.split("\t") for line in subprocess.run([printer], capture_output=True, text=True, check=True,
                                                          timeout=10).stdout.splitlines()]
    bar = [row[3] for row in rows if row[1] == "bar"]
    items = [row[3] for row in rows if row[1] == "menu" and row[0] == "command"]
    return bar, items, {row[2]: row[3] for row in rows}


def game_application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and find(app, lambda n: n.get_role() == Atspi.Role.FRAME and n.get_name() == TITLE):
            return app
    return None


def focused_cell(table):
    for i in range(table.get_child_count()):
        if table.get_child_at_index(i).get_state_set().contains(Atspi.StateType.FOCUSED):
            return i
    return None


def main():
    game, deal_printer = sys.argv[1], sys.argv[2]
    table_bar, table_items, captions = menu_table(sys.argv[3])
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_ACCESSIBILITY="1")
    start = int(time.time())
    process = subprocess.Popen([game], env=environment)
    try:
        app = None
        for _ in range(100):
            app = game_application()
            if app is not None:
                break
            time.sleep(0.2)
        check("the game is on the accessibility bus", app is not None)
        if app is None:
            return

        table = find(app, lambda n: n.get_role() == Atspi.Role.TABLE)
        check("the board is a table", table is not None)
        if table is None:
            return
        check("the table is named «Расклад»", table.get_name() == "Расклад", table.get_name())
        grid = table.get_table_iface() if hasattr(table, "get_table_iface") else table
        check("6 rows and 9 columns", (grid.get_n_rows(), grid.get_n_columns()) == (6, 9),
              f"{grid.get_n_rows()} x {grid.get_n_columns()}")
        check("54 cells", table.get_child_count() == 54, str(table.get_child_count()))
        names = [table.get_child_at_index(i).get_name() for i in range(table.get_child_count())]
        roles = {table.get_child_at_index(i).get_role() for i in range(table.get_child_count())}
        check("every child is a table cell", roles == {Atspi.Role.TABLE_CELL}, str(roles))
        check("row 2, column 5 by the table is child 13",
              grid.get_accessible_at(1, 4).get_name() == names[13], grid.get_accessible_at(1, 4).get_name())

        # The first deal's seed is the clock's second at start-up.
        seed = next((s for s in range(start - 2, int(time.time()) + 2) if expected_names(deal_printer, s) == names),
                    None)
        check("the 54 names read are those of the deal on the board", seed is not None,
              " | ".join(names[:10]))
        print("  " + " | ".join(names[:9]))

        window = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"], capture_output=True, text=True,
                                timeout=10).stdout.split()
        check("the game's window is found", bool(window))
        if not window:
            return
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=10)
        pump(1.0)

        heard = []

        def on_focus(event):
            try:
                if event.detail1 == 1 and event.source.get_role() == Atspi.Role.TABLE_CELL:
                    heard.append(event.source.get_name())
            except GLib.Error:
                pass

        listener = Atspi.EventListener.new(on_focus)
        listener.register("object:state-changed:focused")

        # From cell 0: Right, Down, Up twice (wrapping to the bottom row), Left at 46.
        for key, cell in [("Right", 1), ("Down", 10), ("Up", 1), ("Up", 46), ("Left", 45), ("End", 53),
                          ("Right", 0)]:
            heard.clear()
            subprocess.run(["xdotool", "key", key], timeout=10)
            for _ in range(40):
                pump(0.1)
                if names[cell] in heard:
                    break
            check(f"{key}: the reader hears «{names[cell]}»", names[cell] in heard, " / ".join(heard))
            check(f"{key}: cell {cell} is the focused one", focused_cell(table) == cell, str(focused_cell(table)))
        listener.deregister("object:state-changed:focused")

        # The menu as a reader reads it: no accelerator marks left in the names.
        bar = find(app, lambda n: n.get_role() == Atspi.Role.MENU_BAR)
        check("the menu bar is there", bar is not None)
        if bar is not None:
            titles = [bar.get_child_at_index(i).get_name() for i in range(bar.get_child_count())]
            check(f"the menu bar reads {', '.join(table_bar)}", titles == table_bar, str(titles))
            # Each title holds its popup menu, whose items a reader reads as it opens.
            items = []
            for i in range(bar.get_child_count()):
                title = bar.get_child_at_index(i)
                for j in range(title.get_child_count()):
                    popup = title.get_child_at_index(j)
                    items += [popup.get_child_at_index(k).get_name() for k in range(popup.get_child_count())]
            items = [item for item in items if item]
            check("the menus' items read as the table gives them", items == table_items, str(items))

            # The About box, opened as a reader's user opens it: its labels read as shown.
            about = find(bar, lambda n: n.get_role() == Atspi.Role.MENU_ITEM and n.get_name() == captions["mnuAbout"])
            actions = about.get_action_iface() if about is not None else None
            if actions is not None and actions.get_n_actions() > 0:
                # The box is modal: the game answers the action only once it is
                # closed, so the call gives up waiting while the box is open.
                Atspi.set_timeout(2000, -1)
                try:
                    actions.do_action(0)
                except GLib.Error:
                    pass
            box = None
            for _ in range(50):
                pump(0.1)
                box = find(app, lambda n: n.get_role() == Atspi.Role.DIALOG)
                if box is not None:
                    break
            check(f"{captions['mnuAbout']} opens the About box", box is not None)
            if box is not None:
                labels = []

                def collect(node, depth=0):
                    if node is None or depth > 6:
                        return
                    if node.get_role() == Atspi.Role.LABEL and node.get_name():
                        labels.append(node.get_name())
                    for k in range(node.get_child_count()):
                        collect(node.get_child_at_index(k), depth + 1)

                collect(box)
                # Each value and link read with its caption.
                wanted = [TITLE, "Версия:", "Дата:", "Дата: 2009-06-03", "Автор:", "E-mail:", "Сайт:"]
                check("the About box's labels read right", all(label in labels for label in wanted), str(labels))
                subprocess.run(["xdotool", "key", "Escape"], timeout=10)
    finally:
        stop_process(process)


main()
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
