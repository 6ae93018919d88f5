// SPDX-License-Identifier: MIT
// The page's half of the browser front-end: it builds what the module asks
// for (menu, grid of cells, dialogs), hands the module the player's input one
// event at a time, and shows what it draws. It decides nothing of the game.
'use strict';

const TarvelPage = (() => {
  const canvas = document.getElementById('canvas');
  const board = document.getElementById('board');
  const grid = document.getElementById('grid');
  const menubar = document.getElementById('menubar');
  const spoken = document.getElementById('spoken');
  const context = canvas.getContext('2d', { alpha: false });
  const cells = [];
  const menus = [];  // the bar's menus: { button, popup, letter }
  const bar = [];  // all the bar holds, in order: its menus and its commands (popup null)
  const items = new Map();  // action -> menu item
  let boardWidth = 0;
  let boardHeight = 0;
  // While the module waits for a dialog, or runs, no other input reaches it.
  let busy = false;
  let focusCell = 0;
  let painted = false;
  // Alt pressed and let go with no other key: the menu bar, as on the desktops.
  let altAlone = false;

  function call(name, types, values) {
    return Module.ccall(name, null, types, values);
  }
  // An input that may open a modal dialog: the module awaits its closing.
  function act(action) {
    if (busy) {
      return;
    }
    busy = true;
    Module.ccall('web_act', null, ['number'], [action], { async: true }).finally(() => { busy = false; });
  }

  // '&' marks the access letter: shown underlined, as the desktops show it.
  function caption(element, text) {
    const at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.length) {
      element.textContent = text.replace('&', '');
      return '';
    }
    element.append(text.slice(0, at));
    const letter = document.createElement('u');
    letter.textContent = text[at + 1];
    element.append(letter, text.slice(at + 2));
    return text[at + 1].toLowerCase();
  }

  function closeMenus() {
    for (const menu of menus) {
      menu.popup.classList.remove('open');
      menu.button.setAttribute('aria-expanded', 'false');
    }
  }
  // The bar is one stop in the page's tab order, as a desktop's menu bar is
  // one control: the entry last reached holds it.
  function holdTabStop(entry) {
    for (const other of bar) {
      other.button.tabIndex = other === entry ? 0 : -1;
    }
  }
  function focusBarEntry(entry) {
    holdTabStop(entry);
    entry.button.focus();
  }
  function menuItemsOf(menu) {
    return [...menu.popup.querySelectorAll('.menu-item')];
  }
  // `at`: the item that takes the focus, 'first' or 'last'; none when the
  // mouse opens it.
  function openMenu(menu, at) {
    closeMenus();
    menu.popup.classList.add('open');
    menu.button.setAttribute('aria-expanded', 'true');
    const list = menuItemsOf(menu);
    if (at && list.length) {
      holdTabStop(menu);
      list[at === 'last' ? list.length - 1 : 0].focus();
    }
  }
  function openMenuOf(element) {
    return menus.find((menu) => menu.popup.classList.contains('open') && menu.popup.contains(element));
  }
  // A bar entry chosen by a key: a menu opens on its first item, a command acts.
  function chooseBarEntry(entry) {
    if (entry.popup) {
      openMenu(entry, 'first');
    } else {
      entry.button.click();
    }
  }
  function backToBoard() {
    closeMenus();
    const cell = cells[focusCell];
    if (cell) {
      cell.focus({ preventScroll: true });
    }
  }
  function toggleBar() {
    if (menubar.contains(document.activeElement)) {
      backToBoard();
    } else if (bar.length) {
      focusBarEntry(bar[0]);
    }
  }
  function neighbour(list, element, forward) {
    const at = list.indexOf(element);
    return list[(at + (forward ? 1 : list.length - 1)) % list.length];
  }
  // The entry of `list` a letter picks, and whether it is the only one: where
  // two share the letter, as on the desktops, the letter moves to the next of
  // them after `current` and chooses nothing.
  function byLetter(list, letterOf, key, current) {
    const matching = list.filter((entry) => letterOf(entry) === key.toLowerCase());
    if (matching.length < 2) {
      return [matching[0], true];
    }
    const at = list.indexOf(current);
    return [matching.find((entry) => list.indexOf(entry) > at) || matching[0], false];
  }

  // The keys of an open menu and of the bar, as a desktop's menus take them;
  // true when the key was theirs.
  function menuKey(event) {
    const key = event.key;
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    const open = openMenuOf(document.activeElement);
    if (open) {
      const list = menuItemsOf(open);
      if (key === 'ArrowDown' || key === 'ArrowUp') {
        neighbour(list, document.activeElement, key === 'ArrowDown').focus();
      } else if (key === 'Home' || key === 'End') {
        list[key === 'Home' ? 0 : list.length - 1].focus();
      } else if (key === 'ArrowLeft' || key === 'ArrowRight') {
        const next = neighbour(bar, open, key === 'ArrowRight');
        if (next.popup) {
          openMenu(next, 'first');
        } else {
          closeMenus();
          focusBarEntry(next);
        }
      } else if (key === 'Escape') {
        closeMenus();
        focusBarEntry(open);
      } else if (key === 'Tab') {
        // On from the bar, where the menu hangs.
        closeMenus();
        focusBarEntry(open);
        return false;
      } else if (key === 'Enter' || key === ' ') {
        document.activeElement.click();
      } else {
        const [chosen, only] = byLetter(list, (item) => item.dataset.letter, key, document.activeElement);
        if (!plain || !chosen) {
          return false;
        }
        if (only) {
          chosen.click();
        } else {
          chosen.focus();
        }
      }
      return true;
    }
    const entry = bar.find((candidate) => candidate.button === document.activeElement);
    if (!entry) {
      return false;
    }
    if (key === 'ArrowLeft' || key === 'ArrowRight') {
      // A menu the mouse opened: its neighbour opens in its stead.
      const wasOpen = entry.popup !== null && entry.popup.classList.contains('open');
      const next = neighbour(bar, entry, key === 'ArrowRight');
      closeMenus();
      if (wasOpen && next.popup) {
        openMenu(next, null);
      }
      focusBarEntry(next);
    } else if (key === 'Home' || key === 'End') {
      closeMenus();
      focusBarEntry(bar[key === 'Home' ? 0 : bar.length - 1]);
    } else if (entry.popup && (key === 'ArrowDown' || key === 'ArrowUp')) {
      openMenu(entry, key === 'ArrowDown' ? 'first' : 'last');
    } else if (key === 'Enter' || key === ' ') {
      chooseBarEntry(entry);
    } else if (key === 'Escape') {
      backToBoard();
    } else if (key === 'Tab') {
      closeMenus();
      return false;
    } else {
      const [chosen, only] = byLetter(bar, (candidate) => candidate.letter, key, entry);
      if (!plain || !chosen) {
        return false;
      }
      if (only) {
        chooseBarEntry(chosen);
      } else {
        focusBarEntry(chosen);
      }
    }
    return true;
  }

  function boardPoint(event) {
    const rect = canvas.getBoundingClientRect();
    return [Math.floor((event.clientX - rect.left) * boardWidth / rect.width),
      Math.floor((event.clientY - rect.top) * boardHeight / rect.height)];
  }

  function onKeyDown(event) {
    if (event.key === 'Alt') {
      altAlone = !event.repeat || altAlone;
      return;
    }
    altAlone = false;
    if (busy || document.querySelector('dialog[open]')) {
      return;
    }
    if (event.key === 'F10' && !event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey) {
      toggleBar();
      event.preventDefault();
      return;
    }
    if (menuKey(event)) {
      event.preventDefault();
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey) {
      const entry = bar.find((candidate) => candidate.letter === event.key.toLowerCase());
      if (entry) {
        chooseBarEntry(entry);
        event.preventDefault();
        return;
      }
    }
    const onBoard = document.activeElement === document.body || grid.contains(document.activeElement);
    const modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) | (event.metaKey ? 8 : 0);
    const action = Module.ccall('web_key_action', 'number', ['string', 'string', 'number'],
      [event.key, event.code, modifiers]);
    // Board keys (1 to 8) belong to the board; a menu's shortcut works
    // anywhere, and from the bar goes back to the board as a chosen item does.
    if (action === 0 || (action < 100 && !onBoard)) {
      return;
    }
    event.preventDefault();
    if (!onBoard) {
      backToBoard();
    }
    act(action);
  }
  function onKeyUp(event) {
    if (event.key === 'Alt' && altAlone && !busy && !document.querySelector('dialog[open]')) {
      toggleBar();
      event.preventDefault();
    }
    altAlone = false;
  }

  function whenLoaded(then) {
    if (document.readyState === 'complete') {
      then();
    } else {
      window.addEventListener('load', then, { once: true });
    }
  }

  function start() {
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('mouseup', (event) => {
      if (busy) {
        return;
      }
      closeMenus();
      const [x, y] = boardPoint(event);
      busy = true;
      Module.ccall('web_mouse_up', null, ['number', 'number', 'number'], [event.button, x, y], { async: true })
        .finally(() => { busy = false; });
    });
    // A tap is a left click where the finger lifts; no mouse events follow it.
    canvas.addEventListener('touchend', (event) => {
      if (busy || event.changedTouches.length !== 1) {
        return;
      }
      event.preventDefault();
      const [x, y] = boardPoint(event.changedTouches[0]);
      busy = true;
      Module.ccall('web_mouse_up', null, ['number', 'number', 'number'], [0, x, y], { async: true })
        .finally(() => { busy = false; });
    });
    document.addEventListener('keydown', onKeyDown);
    document.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', () => { altAlone = false; });
    document.addEventListener('mousedown', (event) => {
      altAlone = false;
      if (!menubar.contains(event.target)) {
        closeMenus();
      }
    });
    // The focus gone elsewhere (Tab, a click) takes an open menu with it.
    menubar.addEventListener('focusout', (event) => {
      if (!menubar.contains(event.relatedTarget)) {
        closeMenus();
      }
    });
    // Sized once main has built the menu (Module.postRun), in the same task
    // as the first paint, so that no layout is forced before it.
    window.addEventListener('resize', layout);
    // The copy kept for playing offline is made once the page has loaded:
    // the worker's fetches and start-up take nothing from the first paint.
    if ('serviceWorker' in navigator) {
      whenLoaded(() => navigator.serviceWorker.register('sw.js').catch(() => {}));
    }
  }

  function layout() {
    const top = menubar.getBoundingClientRect().height;
    call('web_layout', ['number', 'number', 'number'],
      [window.devicePixelRatio || 1, window.innerWidth, window.innerHeight - top]);
  }

  function colour(argb) {
    return '#' + (argb & 0xffffff).toString(16).padStart(6, '0');
  }

  function modal(dialog, okButton) {
    return new Promise((resolve) => {
      closeMenus();
      dialog.addEventListener('close', () => {
        backToBoard();
        resolve();
      }, { once: true });
      dialog.showModal();
      okButton.focus();
    });
  }

  document.getElementById('message-ok').addEventListener('click', () => document.getElementById('message').close());
  const about = document.getElementById('about');
  const aboutPanel = document.getElementById('about-panel');
  let aboutOk = null;

  return {
    start,
    // The board takes the focus, as a desktop's window gives it to the board,
    // once the page has loaded: a screen reader pays no heed to a focus moved
    // in a page still loading, and then reads the page from its top. Unless
    // the player has already put the focus somewhere.
    focusBoardWhenLoaded() {
      whenLoaded(() => {
        if (document.activeElement === document.body) {
          backToBoard();
        }
      });
    },
    setTitle(text) { document.title = text; },
    setBoard(width, height) {
      boardWidth = width;
      boardHeight = height;
      canvas.width = width;
      canvas.height = height;
    },
    addGrid(columns, count, name) {
      grid.setAttribute('aria-label', name);
      grid.setAttribute('aria-rowcount', String(count / columns));
      grid.setAttribute('aria-colcount', String(columns));
      let row = null;
      for (let cell = 0; cell < count; ++cell) {
        if (cell % columns === 0) {
          row = document.createElement('div');
          row.setAttribute('role', 'row');
          grid.append(row);
        }
        const element = document.createElement('div');
        element.className = 'cell';
        element.setAttribute('role', 'gridcell');
        element.tabIndex = cell === 0 ? 0 : -1;
        element.id = 'cell-' + cell;
        row.append(element);
        cells.push(element);
      }
    },
    placeCell(cell, left, top, right, bottom) {
      const style = cells[cell].style;
      style.left = (100 * left / boardWidth) + '%';
      style.top = (100 * top / boardHeight) + '%';
      style.width = (100 * (right - left) / boardWidth) + '%';
      style.height = (100 * (bottom - top) / boardHeight) + '%';
    },
    // `rgba` is a view on the module's memory: drawn from where it lies, no copy.
    putBoard(rgba, width, height) {
      context.putImageData(new ImageData(rgba, width, height), 0, 0);
      if (!painted) {
        painted = true;
        performance.mark('tarvel-board');  // what bench/web measures
      }
    },
    showBoardAt(scale, width, height) {
      board.style.width = width + 'px';
      board.style.height = height + 'px';
      canvas.classList.toggle('crisp', scale > 0);
    },
    addMenu(index, name, text) {
      const menu = document.createElement('div');
      menu.className = 'menu';
      menu.setAttribute('role', 'none');
      const button = document.createElement('button');
      button.type = 'button';
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      button.setAttribute('aria-controls', name + '-items');
      button.tabIndex = bar.length === 0 ? 0 : -1;
      button.id = name;
      const letter = caption(button, text);
      const popup = document.createElement('div');
      popup.className = 'popup';
      popup.id = name + '-items';
      popup.setAttribute('role', 'menu');
      popup.setAttribute('aria-labelledby', button.id);
      menu.append(button, popup);
      menubar.append(menu);
      const entry = { button, popup, letter };
      menus[index] = entry;
      bar.push(entry);
      button.addEventListener('click', () => {
        if (popup.classList.contains('open')) {
          backToBoard();
        } else {
          openMenu(entry, false);
        }
      });
    },
    addMenuItem(menu, action, name, text, shortcut, separatorBefore) {
      const onBar = menu < 0;
      const item = document.createElement('button');
      item.type = 'button';
      item.className = onBar ? 'bar-item' : 'menu-item';
      item.setAttribute('role', 'menuitem');
      item.id = name;
      const label = document.createElement('span');
      item.dataset.letter = caption(label, text);
      item.append(label);
      if (shortcut) {
        item.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
        if (!onBar) {
          // Shown beside the caption; a reader has it as the item's shortcut, not in its name.
          const keys = document.createElement('span');
          keys.textContent = shortcut;
          keys.setAttribute('aria-hidden', 'true');
          item.append(keys);
        }
      }
      item.addEventListener('click', () => {
        if (item.getAttribute('aria-disabled') === 'true') {
          return;
        }
        backToBoard();
        act(action);
      });
      if (onBar) {
        const wrapper = document.createElement('div');
        wrapper.className = 'menu';
        wrapper.setAttribute('role', 'none');
        wrapper.append(item);
        menubar.append(wrapper);
        item.tabIndex = bar.length === 0 ? 0 : -1;
        bar.push({ button: item, popup: null, letter: item.dataset.letter });
      } else {
        item.tabIndex = -1;
        if (separatorBefore) {
          const line = document.createElement('div');
          line.className = 'separator';
          line.setAttribute('role', 'separator');
          menus[menu].popup.append(line);
        }
        menus[menu].popup.append(item);
      }
      items.set(action, item);
    },
    setActionEnabled(action, enabled) {
      const item = items.get(action);
      if (item) {
        item.setAttribute('aria-disabled', enabled ? 'false' : 'true');
      }
    },
    nameCell(cell, name, selected, disabled) {
      const element = cells[cell];
      element.setAttribute('aria-label', name);
      element.setAttribute('aria-selected', selected ? 'true' : 'false');
      if (disabled) {
        element.setAttribute('aria-disabled', 'true');
      } else {
        element.removeAttribute('aria-disabled');
      }
    },
    focusCell(cell) {
      cells[focusCell].tabIndex = -1;
      focusCell = cell;
      cells[cell].tabIndex = 0;
      // The reader's focus follows the frame while the board has the focus.
      if (document.activeElement === document.body || grid.contains(document.activeElement)) {
        cells[cell].focus({ preventScroll: true });
      }
    },
    say(words) {
      // Emptied first, so that the same words twice are spoken twice.
      spoken.textContent = '';
      window.setTimeout(() => { spoken.textContent = words; }, 50);
    },
    showMessage(captionText, text, error) {
      const dialog = document.getElementById('message');
      document.getElementById('message-caption').textContent = captionText;
      document.getElementById('message-text').textContent = text;
      dialog.setAttribute('role', error ? 'alertdialog' : 'dialog');
      return modal(dialog, document.getElementById('message-ok'));
    },
    setAboutBox(captionText, width, height, left, top, panelWidth, panelHeight, frame, panel, ok) {
      about.setAttribute('aria-label', captionText);
      about.style.width = width + 'px';
      about.style.height = height + 'px';
      about.style.background = colour(frame);
      Object.assign(aboutPanel.style, {
        left: left + 'px', top: top + 'px', width: panelWidth + 'px', height: panelHeight + 'px',
        background: colour(panel),
      });
      aboutOk = ok;
    },
    addAboutControl(control) {
      // The kinds of form/AboutLayout.h: icon, label, version, link, button.
      let element;
      if (control.kind === 0) {
        element = document.createElement('img');
        element.src = 'icon-32.png';
        element.alt = '';
      } else if (control.kind === 3) {
        element = document.createElement('a');
        element.href = control.link;
        element.target = '_blank';
        element.rel = 'noopener noreferrer';
        element.textContent = control.text;
      } else if (control.kind === 4) {
        element = document.createElement('button');
        element.type = 'button';
        caption(element, aboutOk);
        element.addEventListener('click', () => about.close());
        about.dataset.ok = control.name;
      } else {
        element = document.createElement('span');
        element.textContent = control.text;
      }
      element.id = control.name;
      const style = element.style;
      style.left = control.left + 'px';
      style.top = control.top + 'px';
      style.width = control.width + 'px';
      style.height = control.height + 'px';
      if (control.kind !== 0) {
        style.fontFamily = '"' + control.face + '", "DejaVu Sans", sans-serif';
        style.fontSize = control.pixelHeight + 'px';
        style.fontWeight = String(control.weight);
        style.textDecoration = control.underline ? 'underline' : 'none';
        if (control.colour >>> 24 !== 0) {
          style.color = colour(control.colour);
        }
        if (control.middle) {
          style.lineHeight = control.height + 'px';
        }
      }
      aboutPanel.append(element);
    },
    showAbout() {
      return modal(about, document.getElementById(about.dataset.ok));
    },
    openHelp() {
      window.open('help/contents.html', 'tarvel-help', 'noopener');
    },
  };
})();

// Emscripten's Module, which this file opens (it is linked in as --pre-js),
// is handed the module start.js has been compiling.
Module.instantiateWasm = (imports, receiveInstance) => {
  // Compiled already, as a rule: instantiated at once, so that main deals
  // and paints the board in this same task, with no frame drawn between.
  if (tarvelCompiled) {
    receiveInstance(new WebAssembly.Instance(tarvelCompiled, imports));
    return {};
  }
  tarvelModule.then((module) => WebAssembly.instantiate(module, imports))
    .then((instance) => receiveInstance(instance))
    .catch((error) => console.error('tarvel.wasm: ' + error));
  return {};
};
// Before main, which deals and paints the first game.
Module.onRuntimeInitialized = () => TarvelPage.start();
// After it: the menu it built takes its height from the board's room, and
// the board takes the focus.
Module.postRun = [() => {
  window.dispatchEvent(new Event('resize'));
  TarvelPage.focusBoardWhenLoaded();
}];
Module.print = (text) => console.log(text);
Module.printErr = (text) => console.error(text);
