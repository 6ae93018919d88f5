#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""orca_web.py: what Orca, the desktop's screen reader, says of the page in
Debian's Chromium, shown on an X display with its accessibility on, as a
blind player hears it: the framed cell when the page opens, a frame move, a
card taken up and let go, a move (the live region), its undo, F2's new deal.
The keys are pressed on the display (xdotool), as Orca hears a player's.
Run inside a D-Bus session and X server of its own
(tests/ui/accessibility_session.sh), with TARVEL_SITE and TARVEL_HOST_BUILD
as browser.py has them. Every wait is bounded; Orca and Chromium are ended
whatever happens."""
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'ui'))
from orca_speech import Orca  # noqa: E402

import browser  # noqa: E402
from browser import COLUMNS, ROWS, cell_name, check, deal, failures, winning_line  # noqa: E402

SEED = 1000


def place(cell):
    return f'ряд {cell // COLUMNS + 1}, место {cell % COLUMNS + 1}'


def card(token):
    return cell_name(token, 0).split(',')[0]


def key(*keys):
    subprocess.run(['xdotool', 'key', '--delay', '40', *keys], timeout=30, check=True)


def keys_between(focus, cell):
    """Along the row, then up or down the column, the shorter way round."""
    columns = cell % COLUMNS - focus % COLUMNS
    keys = ['Right' if columns > 0 else 'Left'] * abs(columns)
    rows = (cell // COLUMNS - focus // COLUMNS) % ROWS
    return keys + (['Down'] * rows if rows <= ROWS // 2 else ['Up'] * (ROWS - rows))


def heard(orca, what, keys, phrase):
    """Presses the keys; checks that Orca then says the phrase, or one that passes it (a test)."""
    since = orca.mark()
    if keys:
        key(*keys)
    test = phrase if callable(phrase) else (lambda said: said == phrase)
    said = orca.wait(since, test)
    return check(said is not None, what + ('' if said is not None else f' (said: {orca.said[since:]})'))


def listen(orca):
    cells = deal(SEED, 1)
    heard(orca, f'the page opens on the board: Orca says the framed cell, «{cell_name(cells[0], 0)}»', [],
          cell_name(cells[0], 0))
    heard(orca, f'a frame move: Right, Orca says «{cell_name(cells[1], 1)}»', ['Right'], cell_name(cells[1], 1))
    source, gap = winning_line(SEED, 1)[0]
    taken = card(cells[source])
    heard(orca, f'the frame to {place(source)}: Orca says «{cell_name(cells[source], source)}»',
          keys_between(1, source), cell_name(cells[source], source))
    heard(orca, f'a selection: Space, Orca says «Выбрана карта: {taken}»', ['space'], f'Выбрана карта: {taken}')
    heard(orca, 'the selection dropped: Esc, Orca says «Выбор снят»', ['Escape'], 'Выбор снят')
    key('space')
    heard(orca, f'the frame to the gap: Orca says «{cell_name("-", gap)}»', keys_between(source, gap),
          cell_name('-', gap))
    heard(orca, f'a move into the gap: Enter, Orca says «{taken} — {place(gap)}»', ['Return'],
          f'{taken} — {place(gap)}')
    heard(orca, f'Undo: Ctrl+Z, Orca says «Ход отменён: {taken} — {place(source)}»', ['ctrl+z'],
          f'Ход отменён: {taken} — {place(source)}')
    heard(orca, f'F2: Orca says «Новый расклад.» and the framed cell ({place(gap)})', ['F2'],
          lambda said: said.startswith('Новый расклад. ') and said.endswith(place(gap)))
    # The menu, through Chromium: F10 and Alt+letter reach the page.
    heard(orca, 'F10: Orca says «Игра» on the menu bar', ['F10'], lambda said: said.startswith('Игра'))
    heard(orca, 'Right: Orca says «Отмена», greyed', ['Right'], lambda said: said.startswith('Отмена'))
    heard(orca, 'Right, Down: Orca says «Правила игры»', ['Right', 'Down'],
          lambda said: said.startswith('Правила игры'))
    heard(orca, 'Esc twice: back on the board, Orca says the framed cell', ['Escape', 'Escape'],
          lambda said: said.endswith(place(gap)))
    # Under a Russian layout, as a player here types it.
    subprocess.run(['setxkbmap', 'ru'], timeout=30, check=True)
    try:
        heard(orca, 'Alt+И: Orca says «Новая игра»', ['alt+Cyrillic_i'],
              lambda said: said.startswith('Новая игра'))
        key('Escape', 'Escape')
    finally:
        subprocess.run(['setxkbmap', 'us'], timeout=30, check=True)


def main():
    work = tempfile.mkdtemp(prefix='tarvel-orca-web-')
    orca = Orca(work)
    page = None
    try:
        if not check(orca.says(0, 'Screen reader on'), 'Orca starts and speaks'):
            return
        page = browser.Page(SEED, desktop=orca.environment)
        listen(orca)
        page.console_clean()
    finally:
        if page is not None:
            page.close()
        orca.stop()
        keep = os.environ.get('TARVEL_ORCA_LOG_DIR') or (tempfile.gettempdir() if failures else None)
        if keep:
            kept = os.path.join(keep, f'tarvel-orca-web-{os.getpid()}.log')
            with open(kept, 'wb') as out:
                for name in (orca.log, os.path.join(work, 'orca.err')):
                    if os.path.exists(name):
                        with open(name, 'rb') as log:
                            shutil.copyfileobj(log, out)
            print('What Orca said, and its errors, are kept in ' + kept)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
    print(f'{len(failures)} failed', flush=True)
    sys.exit(1 if failures else 0)
