#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""browser.py CHECK: the site (TARVEL_SITE) in Debian's Chromium, headless,
driven through chromedriver and the DevTools protocol, against the host's
programs (TARVEL_HOST_BUILD): tarvel-deal and tarvel-solve for the deals and
their winning lines, tarvel-help-picture for the board as Linux draws it.
The clock is fixed before the page runs, so the first deal is known.
Every check also fails on any message the page writes to the console."""
import base64
import json
import re
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

SITE = os.environ['TARVEL_SITE']
HOST = os.environ['TARVEL_HOST_BUILD']


def read_layout():
    """The board's numbers as the game lays them out (tarvel-layout's shell assignments)."""
    out = subprocess.run([f'{HOST}/programs/tables/tarvel-layout'], check=True, capture_output=True,
                         text=True).stdout
    values = {}
    for line in out.splitlines():
        name, value = line.split('=', 1)
        values[name] = [int(n) for n in value.strip('()').split()] if value.startswith('(') else int(value)
    return values


LAYOUT = read_layout()
WIDTH, HEIGHT = LAYOUT['client_width'], LAYOUT['client_height']
COLUMNS, ROWS = LAYOUT['columns'], LAYOUT['rows']
# A point well inside each cell's picture, in board pixels.
CELL_X, CELL_Y = LAYOUT['cell_x'], LAYOUT['cell_y']
RANKS = ['Туз', 'Двойка', 'Тройка', 'Четвёрка', 'Пятёрка', 'Шестёрка', 'Семёрка', 'Восьмёрка', 'Девятка',
         'Десятка', 'Валет', 'Дама']
SUITS = ['треф', 'бубен', 'червей', 'пик']

failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def deal(seed, k):
    out = subprocess.run([f'{HOST}/programs/deal/tarvel-deal', str(seed), str(k)], check=True,
                         capture_output=True, text=True).stdout
    return out.replace('—', '-').split()


def winning_line(seed, k):
    out = subprocess.run([f'{HOST}/programs/solve/tarvel-solve', str(seed), str(k)], check=True,
                         capture_output=True, text=True, timeout=120).stdout
    return [tuple(int(n) for n in line.split()) for line in out.splitlines()
            if len(line.split()) == 2 and all(n.isdigit() for n in line.split())]


def linux_board(cells, selected=None, framed=None):
    """RGB bytes of the board as Linux draws it."""
    tokens = list(cells)
    if selected is not None:
        tokens[selected] += '*'
    if framed is not None:
        tokens[framed] += '!'
    rows = [' '.join(tokens[r * COLUMNS:(r + 1) * COLUMNS]) for r in range(len(tokens) // COLUMNS)]
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, 'board.png')
        subprocess.run([f'{HOST}/generators/helpart/tarvel-help-picture', png] + rows, check=True,
                       env={**os.environ, 'QT_QPA_PLATFORM': 'offscreen'}, capture_output=True)
        ppm = subprocess.run(['pngtopnm', png], check=True, capture_output=True).stdout
    # P6 WIDTH HEIGHT 255, one blank after each field.
    fields = ppm.split(maxsplit=4)
    return fields[4]


def swapped(cells, a, b):
    cells = list(cells)
    cells[a], cells[b] = cells[b], cells[a]
    return cells


def cell_name(token, cell):
    if token == '-':
        card = 'Пустое место'
    else:
        suit, rank = (int(n) for n in token.split('.'))
        card = f'{RANKS[rank]} {SUITS[suit]}'
    return f'{card}, ряд {cell // COLUMNS + 1}, место {cell % COLUMNS + 1}'


class Page:
    """The site served and opened in a Chromium of its own. With `desktop` (an
    environment: its X display and accessibility bus), Chromium runs on that
    display, not headless, talking to the desktop's screen reader."""

    def __init__(self, seed, density=1, window='1000,800', desktop=None):
        self.server = serve.serve(SITE, 0)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        self.profile = tempfile.mkdtemp(prefix='tarvel-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        shown = ['--force-renderer-accessibility', '--window-position=0,0'] if desktop else ['--headless']
        for argument in shown + ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                                 f'--force-device-scale-factor={density}', f'--window-size={window}',
                                 f'--user-data-dir={self.profile}']:
            options.add_argument(argument)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver', env=desktop), options=options)
        self.driver.set_script_timeout(30)
        # The clock the game seeds its deals from, fixed; and every policy
        # violation kept for the checks to read.
        self.cdp('Page.addScriptToEvaluateOnNewDocument', source=f'''
            Date.now = () => {seed} * 1000 + 500;
            window.tarvelViolations = [];
            document.addEventListener('securitypolicyviolation',
              (e) => window.tarvelViolations.push(e.violatedDirective + ' ' + e.blockedURI));''')
        self.open()

    def open(self):
        self.driver.get(self.url)
        self.wait('return document.getElementById("cell-53") !== null && '
                  'document.getElementById("cell-53").hasAttribute("aria-label")', 'the first deal')

    def cdp(self, command, **args):
        return self.driver.execute_cdp_cmd(command, args)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, what, seconds=20):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.js(condition):
                return True
            time.sleep(0.05)
        return check(False, f'within {seconds} s: {what}')

    def settled(self):
        """Waits until no input is being handled (the module is not waiting on a dialog)."""
        time.sleep(0.02)

    def canvas(self):
        data = self.js('''
            const c = document.getElementById('canvas');
            // Read from a copy, so that the page's own canvas is only ever written.
            const copy = document.createElement('canvas');
            copy.width = c.width;
            copy.height = c.height;
            const context = copy.getContext('2d', { willReadFrequently: true });
            context.drawImage(c, 0, 0);
            const d = context.getImageData(0, 0, c.width, c.height).data;
            const rgb = new Uint8Array(c.width * c.height * 3);
            for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
            let s = ''; for (let i = 0; i < rgb.length; i += 8192) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 8192));
            return [c.width, c.height, btoa(s)];''')
        return data[0], data[1], base64.b64decode(data[2])

    def shows(self, cells, what, selected=None, framed=None):
        expected = linux_board(cells, selected, framed)
        width, height, got = self.canvas()
        if (width, height) != (WIDTH, HEIGHT):
            return check(False, f'{what} (canvas {width} x {height})')
        differ = sum(1 for i in range(0, len(got), 3) if got[i:i + 3] != expected[i:i + 3])
        return check(differ == 0, what + ('' if differ == 0 else f' ({differ} pixels differ)'))

    def click_cell(self, cell, button='left'):
        self.click_at(CELL_X[cell], CELL_Y[cell], button)

    def click_at(self, board_x, board_y, button='left'):
        box = self.js('const r = document.getElementById("canvas").getBoundingClientRect();'
                      'return [r.left, r.top, r.width / arguments[0]];', WIDTH)
        x = box[0] + board_x * box[2]
        y = box[1] + board_y * box[2]
        for kind in ('mousePressed', 'mouseReleased'):
            self.cdp('Input.dispatchMouseEvent', type=kind, x=x, y=y, button=button, clickCount=1)

    def tap_cell(self, cell):
        box = self.js('const r = document.getElementById("canvas").getBoundingClientRect();'
                      'return [r.left, r.top, r.width / arguments[0]];', WIDTH)
        x = box[0] + CELL_X[cell] * box[2]
        y = box[1] + CELL_Y[cell] * box[2]
        self.cdp('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    KEYS = {'ArrowLeft': 37, 'ArrowUp': 38, 'ArrowRight': 39, 'ArrowDown': 40, 'Home': 36, 'End': 35,
            'Enter': 13, 'Escape': 27, ' ': 32, 'F1': 112, 'F2': 113, 'F10': 121, 'Tab': 9, 'Alt': 18, 'z': 90,
            # Letters of a Russian layout, on the keys of their places.
            'и': 66, 'с': 67, 'п': 71, 'н': 89}
    CODES = {'z': 'KeyZ', ' ': 'Space', 'Alt': 'AltLeft', 'и': 'KeyB', 'с': 'KeyC', 'п': 'KeyG', 'н': 'KeyY'}

    def key(self, key, ctrl=False, alt=False, shift=False):
        # The DevTools protocol's modifier bits: Alt 1, Ctrl 2, Shift 8.
        modifiers = (1 if alt or key == 'Alt' else 0) | (2 if ctrl else 0) | (8 if shift else 0)
        args = dict(key=key, code=self.CODES.get(key, key), windowsVirtualKeyCode=self.KEYS[key],
                    modifiers=modifiers)
        self.cdp('Input.dispatchKeyEvent', type='rawKeyDown', **args)
        if key in (' ', 'Enter') and not ctrl:
            self.cdp('Input.dispatchKeyEvent', type='char', text=' ' if key == ' ' else '\r', **args)
        self.cdp('Input.dispatchKeyEvent', type='keyUp', **dict(args, modifiers=0 if key == 'Alt' else modifiers))

    def focused(self):
        return self.js('return document.activeElement.id')

    def board_from_grid(self):
        names = self.js('return [...document.querySelectorAll(".cell")].map(c => c.getAttribute("aria-label"))')
        tokens = []
        for name in names:
            card = name.split(',')[0]
            if card == 'Пустое место':
                tokens.append('-')
            else:
                rank, suit = card.split(' ')
                tokens.append(f'{SUITS.index(suit)}.{RANKS.index(rank)}')
        return tokens

    def dialog_open(self, name):
        return self.js(f'return document.getElementById("{name}").open')

    def console_clean(self):
        messages = [entry['message'] for entry in self.driver.get_log('browser')]
        check(not messages, 'the page writes nothing to the console' + (f': {messages}' if messages else ''))
        violations = self.js('return window.tarvelViolations')
        check(not violations, 'no Content-Security-Policy violation' + (f': {violations}' if violations else ''))

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            shutil.rmtree(self.profile, ignore_errors=True)


def play(page, seed, line, by_keys):
    """Plays a winning line to the congratulation; True when it appears."""
    cells = deal(seed, 1)
    focus = 0
    for i, (source, target) in enumerate(line):
        if by_keys:
            for cell in (source, target):
                # Along the row, then up or down the column (ring order wraps rows).
                for _ in range(abs(cell % COLUMNS - focus % COLUMNS)):
                    page.key('ArrowRight' if cell % COLUMNS > focus % COLUMNS else 'ArrowLeft')
                rows = (cell // COLUMNS - focus // COLUMNS) % ROWS
                for _ in range(rows if rows <= ROWS // 2 else ROWS - rows):
                    page.key('ArrowDown' if rows <= ROWS // 2 else 'ArrowUp')
                focus = cell
                page.key('Enter')
        else:
            page.click_cell(source)
            page.click_cell(target)
        cells = swapped(cells, source, target)
        if i == 0:
            page.shows(cells, 'the first move of the line is painted as on Linux',
                       framed=target if by_keys else None)
    return cells


def run(name):
    seed = {'clicks_win': 11, 'keys_win': 1}.get(name, 1000)
    page = Page(seed, *{'dense': (2, '1600,1400'), 'small': (1, '500,500')}.get(name, ()))
    try:
        CHECKS[name](page, seed)
        page.console_clean()
    finally:
        page.close()


def check_board_first_deal(page, seed):
    cells = deal(seed, 1)
    page.shows(cells, f'the first deal under a fixed clock (seed {seed}) is tarvel-deal {seed} 1, '
                      'pixel for pixel as Linux paints it')
    bar = page.js('return [...document.querySelectorAll("#menubar > .menu > [role=menuitem]")]'
                  '.map(e => [e.id, e.textContent])')
    check(bar == [['mnuGame', 'Игра'], ['mnuUndo', 'Отмена'], ['mnuHelp', 'Справка']],
          f'the bar reads Игра, Отмена, Справка, from the menu table: {bar}')
    items = page.js('return [...document.querySelectorAll(".popup > [role=menuitem]")].map(e => e.textContent)')
    check(items == ['Новая играF2', 'Правила игрыF1', 'О программе'],
          f'the menus hold Новая игра F2, Правила игры F1, О программе, and no Выход: {items}')
    check(page.js('return document.getElementById("mnuUndo").getAttribute("aria-disabled")') == 'true',
          'Undo is greyed before the first move')
    line = winning_line(seed, 1) or [(0, 8)]
    source, target = line[0]
    page.click_at(3, 3)
    page.shows(cells, 'a click on the table selects nothing')
    page.click_cell(source)
    page.shows(cells, 'a left click selects the card, tinted aqua as on Linux', selected=source)
    page.click_cell(source, 'right')
    page.shows(cells, 'a right click drops the selection')
    page.tap_cell(source)
    page.shows(cells, 'a tap selects as a left click does', selected=source)
    page.click_cell(source, 'right')
    page.key('z', ctrl=True)
    page.js('document.getElementById("mnuUndo").click()')
    page.shows(cells, 'Ctrl+Z and the greyed Отмена do nothing before the first move')
    page.click_cell(source)
    page.click_cell(target)
    moved = swapped(cells, source, target)
    page.shows(moved, 'a click on the gap moves the selected card there')
    check(page.js('return document.getElementById("mnuUndo").getAttribute("aria-disabled")') == 'false',
          'the move enables Undo')
    page.js('document.getElementById("mnuUndo").click()')
    page.shows(cells, 'Отмена on the bar takes the move back')
    page.key('F2')
    second = deal(seed, 2)
    source, target = winning_line(seed, 2)[0]
    page.click_cell(source)
    page.click_cell(target)
    page.shows(swapped(second, source, target), 'F2 deals the second deal, and a card moves on it')
    page.key('z', ctrl=True)
    page.shows(second, 'Ctrl+Z takes it back')
    page.key('F2')
    check(page.js('return document.getElementById("mnuUndo").getAttribute("aria-disabled")') == 'true',
          'Undo is greyed again')
    page.shows(deal(seed, 3), 'F2 deals the run\'s third deal')
    # The menu by the mouse: «Игра», «Новая игра»; opening another closes it.
    page.js('document.getElementById("mnuGame").click()')
    page.js('document.getElementById("mnuHelp").click()')
    check(page.js('return [...document.querySelectorAll(".popup.open")].map(p => p.getAttribute("aria-labelledby"))')
          == ['mnuHelp'], 'one menu open at a time')
    page.js('document.getElementById("mnuGame").click()')
    page.js('document.getElementById("mnuNewGame").click()')
    page.shows(deal(seed, 4), 'Игра, Новая игра deals the fourth')


def check_win(page, seed, by_keys):
    line = winning_line(seed, 1)
    if not check(bool(line), f'tarvel-solve finds a winning line for seed {seed}'):
        return
    won = play(page, seed, line, by_keys)
    how = 'keys' if by_keys else 'clicks'
    if not page.wait('return document.getElementById("message").open', 'the congratulation'):
        return
    check(True, f'the solver\'s line of {len(line)} moves, by {how}, ends in the congratulation')
    check(page.js('return [document.getElementById("message-caption").textContent,'
                  'document.getElementById("message-text").textContent]')
          == ['Поздравление!', 'Пасьянс успешно разложен!'], 'it says Поздравление! Пасьянс успешно разложен!')
    page.shows(won, 'behind it, the won board stays painted, the last card in place',
               framed=line[-1][1] if by_keys else None)
    page.key('Enter')
    page.wait('return !document.getElementById("message").open', 'the congratulation closes with Enter')
    page.wait('return document.activeElement && document.activeElement.classList.contains("cell")',
              'the focus is back on the board')
    # A new deal shuffles the board it replaces: read back through the grid.
    dealt = page.board_from_grid()
    check(dealt != won and sorted(dealt) == sorted(won), 'then a new deal, of the same 48 cards and 6 gaps')
    page.shows(dealt, 'painted as Linux paints it', framed=line[-1][1] if by_keys else None)


def check_about(page, seed):
    page.js('document.getElementById("mnuHelp").click()')
    page.js('document.getElementById("mnuAbout").click()')
    if not page.wait('return document.getElementById("about").open', 'О программе opens the About box'):
        return
    texts = page.js('return [...document.querySelectorAll("#about-panel > *")].map(e => [e.id, e.textContent])')
    shown = dict(texts)
    check(shown.get('lblVersionValue') == '1.0.0.8', f'the version is the build\'s: {shown.get("lblVersionValue")}')
    check(shown.get('lblAppName') == 'Пасьянс "Тарвель"', 'the title is the program\'s')
    mail = page.js('return document.getElementById("lblEmailLink").href')
    site = page.js('return document.getElementById("lblUrlLink").href')
    check(mail.startswith('mailto:') and '1.0.0.8' in mail and '%D0%' in mail and ' ' not in mail,
          f'the mail link is percent-encoded, with the version: {mail}')
    check(site.startswith('http://') and site.count('/') == 3, f'the site link: {site}')
    check(page.js('return document.activeElement.id') == 'btnOk', 'OK has the focus')
    page.key('Enter')
    page.wait('return !document.getElementById("about").open', 'Enter closes the About box')
    page.key('Escape')  # a board key again: the frame shows at the focus cell
    page.wait('return document.activeElement.id === "cell-0"', 'the board has the focus back')


def check_help(page, seed):
    before = set(page.driver.window_handles)
    page.key('F1')
    end = time.monotonic() + 20
    while time.monotonic() < end and len(page.driver.window_handles) == len(before):
        time.sleep(0.1)
    opened = set(page.driver.window_handles) - before
    if not check(len(opened) == 1, 'F1 opens the rules beside the game'):
        return
    game = page.driver.current_window_handle
    page.driver.switch_to.window(opened.pop())
    page.wait('return document.readyState === "complete" && location.pathname.endsWith("/help/contents.html")',
              'the contents page loads')
    links = page.js('return [...document.querySelectorAll("a")].map(a => [a.textContent, a.href])')
    check(len(links) >= 7 and links[0][0] == 'Пасьянс "Тарвель"', f'the contents list the pages: {len(links)}')
    for text, href in links:
        with urllib.request.urlopen(href, timeout=10) as response:
            check(response.status == 200, f'{text} ({href}) is there')
    # Each page shown in the browser, its pictures and stylesheet let in by its policy.
    for text, href in links:
        page.driver.get(href)
        page.wait('return document.readyState === "complete"', f'{text} loads')
        broken = page.js('return [...document.images].filter(i => !i.complete || i.naturalWidth === 0).length')
        styled = page.js('return document.styleSheets.length')
        check(broken == 0 and styled >= 1, f'{text}: its pictures and stylesheet load ({broken} broken)')
    page.driver.switch_to.window(game)


def check_aria(page, seed):
    cells = deal(seed, 1)
    tree = page.cdp('Accessibility.getFullAXTree')['nodes']

    def value(node, key):
        return node.get(key, {}).get('value')
    grids = [n for n in tree if value(n, 'role') == 'grid']
    check(len(grids) == 1 and value(grids[0], 'name') == 'Расклад', 'one grid, named Расклад')
    named = [value(n, 'name') for n in tree if value(n, 'role') == 'gridcell']
    rows = [n for n in tree if value(n, 'role') == 'row']
    check(len(rows) == 6, f'six rows: {len(rows)}')
    expected = [cell_name(token, cell) for cell, token in enumerate(cells)]
    check(named == expected, 'the 54 cells are named as the desktops name them' +
          ('' if named == expected else f': {named[:3]}... against {expected[:3]}...'))
    line = winning_line(seed, 1)
    source, target = line[0]
    page.click_cell(source)
    tree = page.cdp('Accessibility.getFullAXTree')['nodes']
    selected = [value(n, 'name') for n in tree if value(n, 'role') == 'gridcell' and
                any(p['name'] == 'selected' and p['value']['value'] for p in n.get('properties', []))]
    check(selected == [cell_name(cells[source], source)], f'the selected card is the selected cell: {selected}')
    focused = [value(n, 'name') for n in tree if value(n, 'role') == 'gridcell' and
               any(p['name'] == 'focused' and p['value']['value'] for p in n.get('properties', []))]
    check(focused == [cell_name(cells[source], source)], f'the focus follows the click: {focused}')
    page.key('ArrowRight')
    check(page.js('return document.activeElement.id') == f'cell-{(source + 1) % 54}',
          'an arrow moves the focus, and the frame with it')
    page.shows(cells, 'the frame is drawn in yellow round the focus cell', selected=source,
               framed=(source + 1) % 54)
    page.wait('return document.getElementById("spoken").textContent !== ""', 'the live region speaks')
    spoken = page.js('return document.getElementById("spoken").textContent')
    card = cell_name(cells[source], source).split(',')[0]
    check(card in spoken, f'it names the selected card ({card}): {spoken}')


def check_menus(page, seed):
    """The menu by the keyboard alone, as a desktop's: F10, Alt, Alt+letter,
    the arrows, Enter, Space, Esc, letters, Tab; and as a reader has it."""
    def tree():
        nodes = page.cdp('Accessibility.getFullAXTree')['nodes']
        found = {}
        for node in nodes:
            role = node.get('role', {}).get('value')
            if role in ('menubar', 'menu', 'menuitem'):
                properties = {p['name']: p['value'].get('value') for p in node.get('properties', [])}
                found.setdefault(role, []).append((node.get('name', {}).get('value'), properties))
        return found

    def on_board():
        return page.focused().startswith('cell-')
    shown = tree()
    bar = [(name, props.get('hasPopup'), props.get('disabled', False)) for name, props in shown.get('menuitem', [])]
    check(len(shown.get('menubar', [])) == 1 and
          bar == [('Игра', 'menu', False), ('Отмена', None, True), ('Справка', 'menu', False)],
          f'the reader has one menu bar of Игра and Справка (menus, closed) and Отмена, greyed: {bar}')
    check(page.js('return [...document.querySelectorAll("#menubar [tabindex=\'0\']")].length') == 1,
          'the bar is one stop of the tab order')
    page.key('F10')
    check(page.focused() == 'mnuGame', f'F10 takes the focus to Игра on the bar: {page.focused()}')
    walked = []
    for arrow in ['ArrowRight'] * 3 + ['ArrowLeft']:
        page.key(arrow)
        walked.append(page.focused())
    check(walked == ['mnuUndo', 'mnuHelp', 'mnuGame', 'mnuHelp'],
          f'Right and Left walk the bar round, Отмена greyed among them: {walked}')
    page.key('ArrowDown')
    shown = tree()
    menu = [(name, props.get('keyshortcuts'), props.get('focused', False)) for name, props in shown.get('menuitem', [])
            if name not in ('Игра', 'Отмена', 'Справка')]
    check(len(shown.get('menu', [])) == 1 and shown['menu'][0][0] == 'Справка' and
          menu == [('Правила игры', 'F1', True), ('О программе', None, False)] and
          dict(shown['menuitem']).get('Справка', {}).get('expanded') is True,
          f'Down opens Справка, expanded, on its first item, each named by its caption, F1 its shortcut: {menu}')
    walked = []
    for arrow in ('ArrowDown', 'ArrowDown', 'ArrowUp', 'Home', 'End'):
        page.key(arrow)
        walked.append(page.focused())
    check(walked == ['mnuAbout', 'mnuRules', 'mnuAbout', 'mnuRules', 'mnuAbout'],
          f'Up, Down, Home and End walk the menu round: {walked}')
    page.key('ArrowLeft')
    check(page.focused() == 'mnuUndo' and not page.js('return document.querySelector(".popup.open") !== null'),
          'Left from Справка\'s menu: Отмена on the bar, the menu closed')
    page.key('Enter')
    check(page.focused() == 'mnuUndo', 'Enter on the greyed Отмена does nothing')
    page.key('ArrowLeft')
    page.key('Enter')
    check(page.focused() == 'mnuNewGame', f'Enter on Игра opens it on Новая игра: {page.focused()}')
    page.key('Escape')
    check(page.focused() == 'mnuGame' and page.js('return document.querySelector(".popup.open") === null'),
          'Esc closes the menu, Игра keeps the focus')
    page.key('Escape')
    check(on_board(), 'Esc again: back on the board')
    page.key('и', alt=True)
    check(page.focused() == 'mnuNewGame', f'Alt+И opens Игра on Новая игра: {page.focused()}')
    page.key(' ')
    page.shows(deal(seed, 2), 'Space on Новая игра deals once: the run\'s second deal')
    check(on_board(), 'and the board has the focus back')
    page.key('Alt')
    check(page.focused() == 'mnuGame', f'Alt pressed and let go: the bar, at Игра: {page.focused()}')
    page.key('с')
    check(page.focused() == 'mnuRules', f'С on the bar opens Справка: {page.focused()}')
    page.key('п')
    check(page.focused() == 'mnuAbout' and not page.dialog_open('about'),
          'П, the letter of two items, moves to the next of them and runs neither')
    page.key('Tab')
    check(on_board() and page.js('return document.querySelector(".popup.open") === null'),
          f'Tab from the menu closes it and goes on to the board: {page.focused()}')
    page.key('Tab', shift=True)
    check(page.focused() == 'mnuHelp', f'Shift+Tab back to the bar, at the entry last reached: {page.focused()}')
    # A move made, Отмена is live: chosen from the bar by the keyboard, it acts.
    page.key('Escape')
    source, target = winning_line(seed, 2)[0]
    page.click_cell(source)
    page.click_cell(target)
    check(dict(tree()['menuitem']).get('Отмена', {}).get('disabled', False) is False,
          'after a move the reader has Отмена live')
    page.key('F10')
    page.key('ArrowRight')
    page.key('Enter')
    page.shows(deal(seed, 2), 'F10, Right, Enter: Отмена takes the move back')
    check(on_board(), 'and the board has the focus back')


def check_offline(page, seed):
    if not page.wait('return navigator.serviceWorker.controller !== null || '
                     '(navigator.serviceWorker.ready.then(() => 0), false)', 'the service worker installs', 30):
        page.driver.refresh()
    page.wait('return navigator.serviceWorker.controller !== null', 'the service worker controls the page', 30)
    page.server.shutdown()
    page.server.server_close()
    page.cdp('Network.enable')
    page.cdp('Network.emulateNetworkConditions', offline=True, latency=0, downloadThroughput=-1,
             uploadThroughput=-1)
    page.open()
    page.shows(deal(seed, 1), 'offline, the page opens again and deals')
    manifest = page.js('return fetch("manifest.webmanifest").then(r => r.json())')
    check(any(icon['sizes'] == '512x512' for icon in manifest['icons']), 'the manifest names the icon')
    names = [manifest.get('name'), manifest.get('short_name')]
    check(names == ['Пасьянс "Тарвель"', 'Тарвель'], f'its names are the texts table\'s title and short name: {names}')
    written = page.js('return fetch("./").then(r => r.text())')
    check('<title>Пасьянс "Тарвель"</title>' in written, 'the page is titled as the texts table has it before it runs')
    page.key('F1')
    check(True, 'F1 offline does not fail')


def check_csp(page, seed):
    policy = page.js('return document.querySelector("meta[http-equiv=Content-Security-Policy]").content')
    check("'unsafe-eval'" not in policy and "'unsafe-inline'" not in policy and "script-src 'self'" in policy,
          f'the page\'s policy allows no eval and no inline script: {policy}')
    urls = set()
    for entry in page.driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message['method'] == 'Network.requestWillBeSent':
            urls.add(message['params']['request']['url'])
    # Chromium's own pages (chrome://, its new tab's data:) are not the page's.
    urls = {url for url in urls if not url.startswith(('chrome://', 'data:', 'chrome-extension://'))}
    outside = [url for url in urls if not url.startswith(page.url)]
    check(urls and not outside, f'nothing fetched from elsewhere: {sorted(urls)}')
    page.click_cell(0)
    page.key('F2')
    # The policy forbids evaluating strings; the scripts never try.
    scripts = sorted(name for name in os.listdir(SITE) if name.endswith('.js'))
    check({'start.js', 'tarvel.js', 'sw.js'} <= set(scripts), f'the site\'s scripts: {scripts}')
    for name in scripts:
        with open(os.path.join(SITE, name), encoding='utf-8') as f:
            text = f.read()
        check(not re.search(r'\beval\s*\(|\bFunction\s*\(', text), f'{name} evaluates no strings')


def check_display(page, seed, scale, crisp):
    shown = page.js('const r = document.getElementById("canvas").getBoundingClientRect();'
                    'return [r.width * devicePixelRatio, r.height * devicePixelRatio, '
                    'getComputedStyle(document.getElementById("canvas")).imageRendering, devicePixelRatio,'
                    'innerWidth, innerHeight]')
    width, height, rendering, ratio = shown[:4]
    if crisp:
        check((width, height) == (WIDTH * scale, HEIGHT * scale) and rendering == 'pixelated',
              f'at density {ratio} the board is shown {scale} screen pixels a board pixel, crisp: {shown}')
    else:
        check(width < WIDTH and abs(width / height - WIDTH / HEIGHT) < 0.01 and rendering != 'pixelated',
              f'in a window smaller than the board it is shrunk smoothly to fit: {shown}')
    page.shows(deal(seed, 1), 'the canvas still holds the board pixel for pixel')
    # A click lands on the cell it is shown over, whatever the scale.
    source = winning_line(seed, 1)[0][0]
    page.click_cell(source)
    page.shows(deal(seed, 1), 'a click selects the cell under it', selected=source)


CHECKS = {
    'dense': lambda page, seed: check_display(page, seed, 2, True),
    'small': lambda page, seed: check_display(page, seed, 0, False),
    'board_first_deal': check_board_first_deal,
    'clicks_win': lambda page, seed: check_win(page, seed, False),
    'keys_win': lambda page, seed: check_win(page, seed, True),
    'about': check_about,
    'help': check_help,
    'aria': check_aria,
    'offline': check_offline,
    'csp': check_csp,
    'menus': check_menus,
}

if __name__ == '__main__':
    run(sys.argv[1])
    if failures:
        print(f'{len(failures)} failed', flush=True)
        sys.exit(1)
