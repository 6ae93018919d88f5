#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What Orca, the desktop's screen reader, says of the real game: started with
# settings, a home and a debug log of its own, it reads the game through the
# accessibility bus as a blind player hears it, and what it says is read from
# its debug log ("SPEECH OUTPUT: '...'"), whatever speech synthesiser there is.
# Checked: the framed cell on activation, a frame move, a card taken up and
# put back, a move, its undo, a gap that takes no card, a whole deal played
# by keys along the solver's line to the congratulation and the new deal
# after it, F2's new deal, F10's menu bar, and the About box opened from it
# (its rows read as it opens, a link reached with Tab). Run inside its own D-Bus
# session and X server (accessibility_session.sh):
#   orca_board.py GAME DEAL_PRINTER SOLVER
# Every wait is bounded; Orca and the game are ended whatever happens.

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_tree import find  # noqa: E402
from check_log import check, failures, stop_process  # noqa: E402
from orca_speech import Orca  # noqa: E402

RANKS = ["Туз", "Двойка", "Тройка", "Четвёрка", "Пятёрка", "Шестёрка", "Семёрка", "Восьмёрка",
         "Девятка", "Десятка", "Валет", "Дама"]
SUITS = ["треф", "бубен", "червей", "пик"]
TITLE = 'Пасьянс "Тарвель"'
GAP = "-"
# The clock the game starts with: its first deal is seeded a second or two later.
START = 1900000000



def card_words(cell):
    if cell == GAP:
        return "Пустое место"
    suit, rank = (int(part) for part in cell.split("."))
    return f"{RANKS[rank]} {SUITS[suit]}"


def place(index):
    return f"ряд {index // 9 + 1}, место {index % 9 + 1}"


def cell_name(board, index):
    return f"{card_words(board[index])}, {place(index)}"


def deal(deal_printer, seed, number=1):
    cells = subprocess.run([deal_printer, str(seed), str(number)], capture_output=True, text=True,
                           check=True, timeout=10).stdout.split()
    return [GAP if cell in (".", "\u2014", "-") else cell for cell in cells]


def takes_no_card(board, index):
    return all(board[i % 54] == GAP for i in (index - 1, index, index + 1))


# The keys that bring the focus from one cell to another, fewest first: the
# arrows wrap round the board, Home and End go to its ends.
STEPS = {"Left": lambda c: (c + 53) % 54, "Right": lambda c: (c + 1) % 54, "Up": lambda c: (c + 45) % 54,
         "Down": lambda c: (c + 9) % 54, "Home": lambda c: 0, "End": lambda c: 53}


def keys_between(start, goal):
    paths = {start: []}
    queue = collections.deque([start])
    while queue:
        cell = queue.popleft()
        if cell == goal:
            return paths[cell]
        for key, step in STEPS.items():
            target = step(cell)
            if target not in paths:
                paths[target] = paths[cell] + [key]
                queue.append(target)
    raise ValueError(goal)


def board_names():
    """The 54 names the game's table shows on the accessibility bus, once it is there."""
    for _ in range(150):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is None or app.get_name() != "tarvel":
                continue
            table = find(app, lambda n: n.get_role() == Atspi.Role.TABLE)
            if table is not None and table.get_child_count() == 54:
                return [table.get_child_at_index(k).get_name() for k in range(54)]
        time.sleep(0.2)
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], timeout=30, check=True)


class Player:
    """Plays by keys, knowing the board, and checks what Orca says of it."""

    def __init__(self, orca, board):
        self.orca = orca
        self.board = board
        self.focus = 0

    def go(self, cell, heard=True):
        """Brings the focus to the cell; with `heard`, waits till Orca says its name."""
        keys = keys_between(self.focus, cell)
        if not keys:
            return True
        since = self.orca.mark()
        key(*keys)
        self.focus = cell
        return not heard or self.orca.says(since, cell_name(self.board, cell))

    def press(self, keys, phrase):
        since = self.orca.mark()
        key(*keys)
        return self.orca.says(since, phrase)

    def take(self, cell):
        return self.go(cell, heard=False) and self.press(["space"],
                                                         f"Выбрана карта: {card_words(self.board[cell])}")

    def put(self, source, gap):
        said = self.go(gap, heard=False) and self.press(["Return"],
                                                        f"{card_words(self.board[source])} — {place(gap)}")
        self.board[source], self.board[gap] = self.board[gap], self.board[source]
        return said


def play(orca, deal_printer, solver):
    names = board_names()
    if not check("the game's board is on the accessibility bus", names is not None):
        return
    seed = next((s for s in range(START, START + 20)
                 if [cell_name(deal(deal_printer, s), i) for i in range(54)] == names), None)
    if not check("the board read is the first deal of a seed near the faked clock", seed is not None, names[0]):
        return
    board = deal(deal_printer, seed)
    solved = subprocess.run([solver, str(seed), "1"], capture_output=True, text=True, timeout=120).stdout
    line = [tuple(int(n) for n in row.split()) for row in solved.splitlines() if re.fullmatch(r"\d+ \d+", row)]
    if not check(f"the solver wins deal 1 of seed {seed}", "won" in solved and line):
        return

    window = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"], capture_output=True, text=True,
                            timeout=10).stdout.split()
    if not check("the game's window is found", bool(window)):
        return
    since = orca.mark()
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=10)
    check(f"activation: Orca says the framed cell, «{cell_name(board, 0)}»", orca.says(since, cell_name(board, 0)))

    player = Player(orca, board)
    check(f"a frame move: Right, Orca says «{cell_name(board, 1)}»", player.go(1))

    told_gap = False
    for number, (source, gap) in enumerate(line):
        if not told_gap:
            blocked = next((c for c in range(54) if takes_no_card(board, c)), None)
            if blocked is not None and blocked != player.focus:
                told_gap = True
                since = orca.mark()
                check(f"a gap between two gaps reached: Orca says it takes no card ({place(blocked)})",
                      player.go(blocked) and orca.says(
                          since, f"{cell_name(board, blocked)}: между двумя пустыми местами, сюда карту не положить"))
        card = card_words(board[source])
        if number == 0:
            check(f"a selection: Space, Orca says «Выбрана карта: {card}»", player.take(source))
            check("the selection dropped: Esc, Orca says «Выбор снят»", player.press(["Escape"], "Выбор снят"))
            player.take(source)
            check(f"a move into a gap: Enter, Orca says «{card} — {place(gap)}»", player.put(source, gap))
            board[source], board[gap] = board[gap], board[source]
            check(f"Undo: Ctrl+Z, Orca says «Ход отменён: {card} — {place(source)}»",
                  player.press(["ctrl+z"], f"Ход отменён: {card} — {place(source)}"))
        if number == len(line) - 1:
            break
        if not (player.take(source) and player.put(source, gap)):
            check(f"move {number + 1} of {len(line)} ({source} to {gap}) is said", False)
            return
    check(f"every one of the {len(line)} moves was said", True)
    if not told_gap:
        check("a gap between two gaps came up in the deal", False)

    # The winning move, the congratulation, and the deal after it.
    source, gap = line[-1]
    card = card_words(board[source])
    check(f"the winning move is said: «{card} — {place(gap)}»", player.take(source) and player.put(source, gap))
    since = orca.mark()
    check("the congratulation box is read: «Пасьянс успешно разложен!»",
          orca.wait(since, lambda said: "Пасьянс успешно разложен!" in said) is not None)
    since = orca.mark()
    key("Return")
    dealt = orca.wait(since, lambda said: said.startswith("Новый расклад. "))
    check("the box closed, Orca says the new deal and the framed cell", dealt is not None and
          dealt.endswith(place(player.focus)), str(dealt))
    # With no window manager on this display, the window is given the focus
    # back as a desktop gives it to the window left active.
    since = orca.mark()
    subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], timeout=10)
    check("back on the board, Orca says the framed cell",
          orca.wait(since, lambda said: said.endswith(", " + place(player.focus)) and
                    not said.startswith("Новый")) is not None)

    since = orca.mark()
    key("F2")
    check("F2: Orca says «Новый расклад.» and the framed cell",
          orca.wait(since, lambda said: said.startswith("Новый расклад. ") and said.endswith(place(player.focus)))
          is not None)
    since = orca.mark()
    key("F10")
    check("F10 opens the menu bar: Orca says «Игра» or its first item",
          orca.wait(since, lambda said: said.startswith("Игра") or said.startswith("Новая игра")) is not None)
    about(orca)


def about(orca):
    """The About box, from the menu bar F10 opened: the Help menu is the bar's last, About its last item."""
    since = orca.mark()
    key("Left", "Down")
    item = orca.wait(since, lambda said: True)
    # Down from item to item, each said, till About (a few at most).
    for _ in range(5):
        if item is None or item.startswith("О программе"):
            break
        since = orca.mark()
        key("Down")
        item = orca.wait(since, lambda said: True)
    if not check("the Help menu, item by item, reaches «О программе»", item is not None and
                 item.startswith("О программе"), str(item)):
        key("Escape", "Escape")
        return
    since = orca.mark()
    key("Return")
    words = ["Версия: ", "Дата: 2009-06-03", "Автор: ", "E-mail: ", "Сайт: "]
    opened = orca.wait(since, lambda said: all(word in said for word in words))
    check("the About box opens: Orca reads its rows, «Версия: …», «Дата: 2009-06-03», «Автор: …», "
          "«E-mail: …», «Сайт: …»", opened is not None, " | ".join(orca.said[since:]))
    if opened:
        print("  Orca: " + opened)
    since = orca.mark()
    key("Tab")
    link = orca.wait(since, lambda said: said.startswith("E-mail: ") and said.split()[-1] == "link")
    check("Tab from OK: Orca says the e-mail link with its caption and as a link, «E-mail: … link»",
          link is not None,
          " | ".join(orca.said[since:]))
    if link:
        print("  Orca: " + link)
    key("Escape")


def main():
    game, deal_printer, solver = sys.argv[1:4]
    work = tempfile.mkdtemp(prefix="tarvel-orca-")
    orca = Orca(work)
    game_process = None
    try:
        since = 0
        if not check("Orca starts and speaks", orca.says(since, "Screen reader on")):
            return
        environment = dict(orca.environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Only the wall clock is faked: Qt's timers and its D-Bus timeouts run
        # on the monotonic one.
        environment["DONT_FAKE_MONOTONIC"] = "1"
        # faketime's library is preloaded ahead of AddressSanitizer's runtime
        # in the sanitizers' build, which ASan refuses unless told otherwise.
        asan = environment.get("ASAN_OPTIONS", "")
        environment["ASAN_OPTIONS"] = f"{asan}:verify_asan_link_order=0" if asan else "verify_asan_link_order=0"
        game_process = subprocess.Popen(["faketime", f"@{START}", game], env=environment)
        play(orca, deal_printer, solver)
    finally:
        if game_process is not None:
            stop_process(game_process)
        orca.stop()
        # What Orca said, kept where asked, and on a failure.
        keep = os.environ.get("TARVEL_ORCA_LOG_DIR") or (tempfile.gettempdir() if failures else None)
        if keep:
            kept = os.path.join(keep, f"tarvel-orca-{os.getpid()}.log")
            shutil.copy(orca.log, kept)
            print("What Orca said is kept in " + kept)
        shutil.rmtree(work, ignore_errors=True)


main()
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
