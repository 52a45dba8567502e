// @ts-check
// The page's script: it passes each user action to the module's session, as the window passes
// its handlers, and draws what the session changed. The setup is kept in local storage as the
// text of options.ini (and custom.ini), which the session reads and writes through its INI engine
// in the module's /settings folder (web/page_files.cpp keeps its files). Another tab of the page
// that changes the setup brings this one in step with it.
(function () {
  'use strict';
  performance.mark('battlecalc-script');
  const started = battleCalcPage;
  // The page's tables, at its end, join the data the page's head started with.
  const data = Object.assign(started.data, JSON.parse(document.getElementById('page-tables')?.textContent || '{}'));
  const { options: OPTIONS, custom: CUSTOM } = data.settingsFiles;
  /** @type {{ [file: string]: string }} */
  const STORAGE = { [OPTIONS]: data.storage.options, [CUSTOM]: data.storage.custom };
  /** @type {<T extends HTMLElement>(id: string) => T} */
  const byId = (id) => /** @type {any} */ (document.getElementById(id));
  const win = byId('window');
  /** @type {HTMLInputElement} */
  const slider = byId('ScrollBar1');
  /** @type {HTMLInputElement} */
  const front = /** @type {HTMLInputElement} */ (document.querySelector('#CheckBox1 input'));
  const menu = byId('menu');
  /** @type {HTMLDialogElement} */
  const dialog = byId('message');
  /** @type {HTMLDialogElement} */
  const help = byId('help');
  const notice = byId('notice');
  const results = byId('results');
  /** @type {string[]} */
  const pending = [];
  /** @type {PageModule | null} */
  let module = null;
  /** @type {PageCalls} */
  let calls;

  // The page's own texts and the controls' names in German for a German browser, from the
  // window's translations; English elsewhere.
  const german = started.german;
  // Named as the window's translation tool looks for the page's own texts in a script.
  /** @type {(context: string, text: string) => string} */
  const qsTranslate = (context, text) => (german && data.german[context + '\u0004' + text]) || text;
  const tr = qsTranslate;
  // (The page is written in English: an English browser takes its texts as they are.)
  if (german) {
    document.documentElement.lang = 'de';
    for (const element of document.querySelectorAll('[data-tr]')) {
      if (!(element instanceof HTMLElement)) continue;
      const text = tr('WebPage', element.dataset.tr || element.textContent);
      element.textContent = 'arg' in element.dataset ? fill(text, element.dataset.arg) : text;
    }
  }

  const imageOf = (picture) => Number(picture.dataset.image);
  /** @type {(kind: ControlChange['kind'], number: number) => HTMLElement} */
  const control = (kind, number) => /** @type {HTMLElement} */ (started.control({ kind, number }));

  // Settings files travel as bytes; local storage keeps them one character per byte.
  const bytesToText = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return s; };
  function textToBytes(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // The page's notices: said once each, above the window, and kept.
  function tell(text) {
    if (notice.textContent.includes(text)) return;
    notice.textContent = notice.textContent ? notice.textContent + ' ' + text : text;
    notice.hidden = false;
  }
  // Local storage, when the browser lets the page have it: with site data blocked, even asking for
  // it throws. The page then calculates all the same and says the setup will not be kept.
  const storage = (() => {
    try { const s = window.localStorage; s.getItem(STORAGE[OPTIONS]); return s; } catch (e) { return null; }
  })();
  if (!storage) tell(qsTranslate('WebPage', 'This browser keeps no data for this page: the calculator works, but the setup will not be kept when the page closes. Export options.ini to keep it.'));
  function store(key, text) {
    if (!storage) return;
    try {
      storage.setItem(key, text);
    } catch (e) {
      const why = e.name === 'QuotaExceededError' ? qsTranslate('WebPage', 'its storage for this page is full') : e.message;
      // A write that fails leaves the last one whole: the page says which setup opens next time.
      tell(fill(qsTranslate('WebPage', 'The browser could not keep the setup (%1): the page goes on with it, but the next visit opens the setup last kept. Export options.ini to keep this one.'), why));
    }
  }

  function readSetting(name) {
    return module.readFile('/settings/' + name);
  }
  function keep() {
    for (const name of Object.keys(STORAGE)) {
      const bytes = readSetting(name);
      if (bytes) store(STORAGE[name], bytesToText(bytes));
    }
  }

  // A pattern with its %1..%9 replaced by `values` in one pass, as the calculator fills its
  // templates (calculator/messages.h): a value that holds "%2" (a file name) stays as it is.
  /** @type {(pattern: string, ...values: (string | number)[]) => string} */
  function fill(pattern, ...values) {
    return pattern.replace(/%([1-9])/g, (mark, n) => (Number(n) <= values.length ? String(values[Number(n) - 1]) : mark));
  }
  // The controls' names come from the names the window reads too: the wave or the name's own
  // word, then the value.
  /** @type {(id: string, value: string) => string} */
  function nameOf(id, value) {
    const { pattern, wave, word, value: fixed, context } = data.names[id];
    return fill(tr(context, pattern), ...(wave > 0 ? [wave] : word ? [tr('WindowAccess', word)] : []), fixed || value);
  }
  /** @type {(picture: HTMLElement) => string} */
  function heldCaption(picture) {
    const held = calls.page_current_choice(imageOf(picture));
    return data.menus[Number(picture.dataset.menu)].find((item) => item.choice === held)?.name ?? '';
  }
  function namePicture(picture) {
    const name = nameOf(picture.id, '') + ': ' + heldCaption(picture);
    if (picture.title === name) return;
    picture.setAttribute('aria-label', name);
    picture.title = name;
  }
  // The page names its fields, icons and slider in English as it is written; in German anew.
  function nameStatic() {
    if (!german) return;
    for (const [id, { value: fixed }] of Object.entries(data.names)) {
      const element = /** @type {HTMLElement} */ (document.getElementById(id));
      if (element.matches('.field, .icon, .slider')) element.setAttribute('aria-label', nameOf(id, fixed));
    }
  }

  let announced = '';
  /** @param {Change} changes */
  function draw(changes) {
    started.paint(changes);
    // Their names, for screen readers.
    for (const { kind, number, text } of changes.controls) {
      const element = control(kind, number);
      const spoken = element && kind === 'label' && data.names[element.id] && element.querySelector('.spoken');
      if (spoken) {
        const name = nameOf(element.id, text);
        if (spoken.textContent !== name) spoken.textContent = name;
      }
      if (element && kind === 'picture') namePicture(element);
    }
    /** @type {(number: number) => string} */
    const share = (number) => control('label', number).querySelector('.value')?.textContent ?? '';
    slider.setAttribute('aria-valuetext', fill(tr('WindowAccess', data.balanceShares), ...data.shareLabels.map(share)));
    // Each recalculation's results, said once they change: the defenders lost and left per wave.
    const said = data.results.map(({ loss, left }) => [loss, left].map((n) => control('label', n).querySelector('.spoken')?.textContent).join(', ')).join('; ');
    if (said !== announced) { announced = said; results.textContent = said; }
    pending.push(...changes.messages);
    showNextMessage();
  }

  // One handler of the session. The setup is saved and kept shortly after each step the player
  // completes (Enter, leaving a field, a choice), and when the page is hidden or left, so closing
  // the page loses nothing; a number half typed is never kept: a setup kept is one the player
  // committed, whole.
  let keeping = 0;
  let typing = false;  // a field changed since the last completed step
  function save() {
    if (!module) return;
    clearTimeout(keeping);
    keeping = 0;
    if (!linkIsKept()) return;
    draw(calls.page_save());
    keep();
  }
  // (A page shown at once takes no action before its module is there: what the player typed or
  // moved until then is taken when it is; see boot.)
  // (A handler before the module is there does nothing: its reply is null, which only the
  // player's tools, loaded with the module, would read.) `edit` marks a keystroke in a field.
  /** @type {<T extends Change>(call: () => T, edit?: boolean) => T} */
  function run(call, edit = false) {
    if (!module) return /** @type {any} */ (null);
    // The step completed before this keystroke is kept as it was, without it.
    if (edit && keeping) save();
    const reply = call();
    draw(reply);
    typing = edit;
    if (!edit) {
      clearTimeout(keeping);
      keeping = setTimeout(save, 300);
    }
    return reply;
  }
  // Leaving the page leaves the field too.
  const leaving = () => { if (keeping || typing) { typing = false; save(); } };
  addEventListener('pagehide', leaving);
  document.addEventListener('visibilitychange', () => { if (document.hidden) leaving(); });

  function showNextMessage() {
    if (dialog.open || pending.length === 0) return;
    closeMenu(false);
    document.getElementById('message-text').textContent = pending.shift();
    dialog.showModal();
  }
  document.getElementById('message-ok').addEventListener('click', () => dialog.close());
  // Closing the box activates the window again, as on the desktop.
  dialog.addEventListener('close', () => {
    if (pending.length) showNextMessage();
    else if (module) run(() => calls.page_activated());
  });

  // Help: F1 or its button.
  const helpButton = document.getElementById('help-button');
  helpButton.addEventListener('click', () => { if (!help.open) help.showModal(); });
  document.getElementById('help-close').addEventListener('click', () => help.close());
  document.addEventListener('keydown', (event) => {
    if (event.key === 'F1') { event.preventDefault(); if (!help.open && !dialog.open) help.showModal(); }
  });

  // Fields take digits only: any other character typed acts as Backspace; a paste goes in when
  // it is a whole number. Focusing a field selects its text, by click, tap or Tab alike; leaving
  // it in any way recalculates, as on the desktop, but not when the browser window itself loses
  // the focus or a box opens, which the desktop does not count as leaving either.
  //
  // The window listens for all its fields and pictures at once: one listener per kind of event
  // rather than hundreds, which the page would set up before its first result.
  const fieldOf = (event) => (event.target.classList?.contains('field') ? event.target : null);
  function typed(field) {
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
  function backspace(field) {
    const start = field.selectionStart, end = field.selectionEnd;
    if (start !== end) field.setRangeText('', start, end, 'start');
    else if (start > 0) field.setRangeText('', start - 1, start, 'start');
    typed(field);
  }
  let selecting = null;  // the field that took the focus and selected its text
  win.addEventListener('focusin', (event) => {
    const field = fieldOf(event);
    if (field) { field.select(); selecting = field; }
  });
  // The click that focused the field would put the caret where it landed, undoing the selection.
  win.addEventListener('mouseup', (event) => {
    const field = fieldOf(event);
    if (field && selecting === field) event.preventDefault();
    if (field) selecting = null;
  });
  win.addEventListener('touchend', (event) => {
    const field = fieldOf(event);
    if (field && selecting === field) setTimeout(() => field.select());
    if (field) selecting = null;
  });
  win.addEventListener('keydown', (event) => {
    const field = fieldOf(event);
    if (!field) return;
    selecting = null;
    if (event.key === 'Enter') { event.preventDefault(); run(() => calls.page_enter()); return; }
    if (event.ctrlKey || event.metaKey || event.altKey || event.key.length !== 1) return;
    if (event.key < '0' || event.key > '9') { event.preventDefault(); backspace(field); }
  });
  win.addEventListener('beforeinput', (event) => {
    // Touch keyboards type without key events: the same rule on what they insert.
    const field = fieldOf(event);
    if (field && event.inputType === 'insertText' && event.data && !/^[0-9]+$/.test(event.data)) {
      event.preventDefault();
      backspace(field);
    }
  });
  win.addEventListener('paste', (event) => {
    const field = fieldOf(event);
    if (!field) return;
    event.preventDefault();
    const text = (event.clipboardData.getData('text') || '').trim();
    if (/^[0-9]+$/.test(text)) { field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end'); typed(field); }
  });
  win.addEventListener('drop', (event) => { if (fieldOf(event)) event.preventDefault(); });
  win.addEventListener('input', (event) => {
    const field = fieldOf(event);
    if (field) run(() => calls.page_edit(Number(field.dataset.edit), field.value), true);
  });
  win.addEventListener('focusout', (event) => {
    if (!fieldOf(event) || !module || dialog.open || help.open) return;
    if (!event.relatedTarget && !document.hasFocus()) return;
    if (event.relatedTarget instanceof Node && menu.contains(event.relatedTarget)) return;
    run(() => calls.page_field_left());
  });

  win.addEventListener('mousedown', (event) => {
    if (event.target === win || (event.target instanceof Element && event.target.classList.contains('block'))) {
      if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
      run(() => calls.page_background());
    }
  });
  slider.addEventListener('input', () => run(() => calls.page_slider(Number(slider.value))));
  front.addEventListener('change', () => run(() => calls.page_front(front.checked)));

  // Picture menus: a right click, a long press on a touch screen, or from the keyboard on the
  // focused picture. The menu opens inside the visible part of the page and takes the focus;
  // closing it gives the focus back to where it was, as the window's menus do: a field keeps it
  // through a menu opened with the mouse, which the field does not count as being left.
  let opener = null;
  function closeMenu(refocus = true) {
    if (menu.hidden) return;
    menu.hidden = true;
    menu.replaceChildren();
    if (refocus && opener) opener.focus();
    opener = null;
  }
  function openMenu(picture, x, y) {
    if (!module) return;
    const index = Number(picture.dataset.menu);
    run(() => calls.page_context(imageOf(picture)));
    // What the picture holds now is marked, as in the window's menus.
    const held = calls.page_current_choice(imageOf(picture));
    menu.replaceChildren();
    menu.setAttribute('aria-label', nameOf(picture.id, ''));
    for (const item of data.menus[index]) {
      const row = document.createElement('div');
      row.className = item.choice === held ? 'item current' : 'item';
      row.tabIndex = -1;
      row.setAttribute('role', 'menuitemradio');
      row.setAttribute('aria-checked', String(item.choice === held));
      const icon = item.picture ? Object.assign(document.createElement('img'), { src: item.picture, alt: '' })
        : Object.assign(document.createElement('span'), { className: 'none' });
      row.append(icon, document.createTextNode(item.caption));
      row.addEventListener('click', () => choose(item.choice));
      menu.append(row);
    }
    /** @param {number} choice */
    const choose = (choice) => { closeMenu(); run(() => calls.page_menu(index, choice)); };
    opener = document.activeElement && document.activeElement !== document.body ? document.activeElement : picture;
    menu.hidden = false;
    placeMenu(menu, x, y);
    /** @type {HTMLElement | null} */ (menu.querySelector('.current') || menu.firstElementChild)?.focus({ preventScroll: true });
  }
  // A menu shown at (x, y), moved inside the part of the page the screen shows, pinch-zoomed or not.
  function placeMenu(shown, x, y) {
    const view = window.visualViewport || { offsetLeft: 0, offsetTop: 0, width: innerWidth, height: innerHeight };
    const box = shown.getBoundingClientRect();
    const fit = (at, size, start, room) => Math.max(start, Math.min(at, start + room - size));
    shown.style.left = fit(x, box.width, view.offsetLeft, view.width) + 'px';
    shown.style.top = fit(y, box.height, view.offsetTop, view.height) + 'px';
  }
  // A menu's keys: the arrows, Home and End go through its items, Enter and Space choose one,
  // Escape and Tab close it.
  function menuKeys(keyed, close) {
    keyed.addEventListener('keydown', (event) => {
      const rows = [...keyed.querySelectorAll('.item')];
      const at = rows.indexOf(document.activeElement);
      const go = (index) => { event.preventDefault(); rows[(index + rows.length) % rows.length]?.focus(); };
      switch (event.key) {
      case 'ArrowDown': go(at + 1); break;
      case 'ArrowUp': go(at - 1); break;
      case 'Home': go(0); break;
      case 'End': go(rows.length - 1); break;
      case 'Enter': case ' ': event.preventDefault(); if (at >= 0) rows[at].click(); break;
      case 'Escape': case 'Tab': event.preventDefault(); close(); break;
      }
    });
  }
  menuKeys(menu, closeMenu);
  document.addEventListener('mousedown', (event) => { if (!menu.hidden && !(event.target instanceof Node && menu.contains(event.target))) closeMenu(false); }, true);
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') closeMenu(); });
  const pictureOf = (event) => (event.target.classList?.contains('picture') ? event.target : null);
  win.addEventListener('contextmenu', (event) => {
    const picture = pictureOf(event);
    if (picture) { event.preventDefault(); openMenu(picture, event.clientX, event.clientY); }
  });
  win.addEventListener('dblclick', (event) => {
    const picture = pictureOf(event);
    if (picture) run(() => calls.page_double_click(imageOf(picture)));
  });
  // A click on a picture leaves the focus where it was; Tab reaches the picture.
  win.addEventListener('mousedown', (event) => { if (pictureOf(event)) event.preventDefault(); });
  win.addEventListener('keydown', (event) => {
    const picture = pictureOf(event);
    if (!picture) return;
    const opens = event.key === 'Enter' || event.key === ' ' || event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);
    if (opens) {
      event.preventDefault();
      const box = picture.getBoundingClientRect();
      openMenu(picture, box.left + box.width / 2, box.top + box.height / 2);
    } else if (event.key === 'Delete' && !event.shiftKey && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      run(() => calls.page_double_click(imageOf(picture)));
    }
  });
  // A touch held still on a picture opens its menu; moving, lifting or a second finger (a pinch)
  // makes it none.
  let press = null;
  const release = () => {
    if (press) clearTimeout(press.timer);
    press = null;
  };
  win.addEventListener('pointerdown', (event) => {
    release();
    const picture = pictureOf(event);
    if (!picture || event.pointerType === 'mouse') return;
    const { clientX: x, clientY: y, pointerId: id } = event;
    press = { id, x, y, timer: setTimeout(() => { press = null; openMenu(picture, x, y); }, 500) };
  });
  win.addEventListener('pointermove', (event) => {
    if (press && (event.pointerId !== press.id || Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10)) release();
  });
  for (const type of ['pointerup', 'pointercancel']) win.addEventListener(type, release);

  // Import and export of the settings files. An import goes through the desktop's checks for
  // opening a setup before it replaces anything: a file that is refused leaves the stored setup
  // as it was, and one message names it.
  /** @type {HTMLInputElement} */
  const file = byId('file');
  let importing = null;
  for (const [button, name] of [['import-options', OPTIONS], ['import-custom', CUSTOM]])
    byId(button).addEventListener('click', () => { importing = name; file.value = ''; file.click(); });
  // (Promises rather than async functions: the window's translation tool reads this script too.)
  // The file the player chose, put into the module's `folder` under its own name for the checks:
  // its path, or null when the browser cannot read it (said in a message).
  function putChosen(chosen, folder) {
    const path = folder + '/' + chosen.name.replace(/\//g, '_');
    module.removeFile(path);
    // No more than the checks need: a larger file is refused as too large, unread.
    const limit = calls.page_import_limit();
    return chosen.slice(0, limit).arrayBuffer().then((read) => {
      module.putFile(path, new Uint8Array(read));
      return path;
    }, (e) => {
      // Gone since it was chosen: the checks find nothing at the path, and say so.
      if (e.name === 'NotFoundError') return path;
      pending.push(calls.page_unreadable_import(chosen.name, e.message));
      showNextMessage();
      return null;
    });
  }
  file.addEventListener('change', () => {
    if (!file.files.length || !importing || !module) return;
    const kind = importing;
    putChosen(file.files[0], '/import').then((path) => {
      if (!path) return;
      const problem = calls.page_import_problem(path, kind === OPTIONS);
      const bytes = module.readFile(path);
      module.removeFile(path);
      if (problem) { pending.push(problem); showNextMessage(); return; }
      module.putFile('/settings/' + kind, bytes);
      store(STORAGE[kind], bytesToText(bytes));
      start();
      save();
    });
  });
  // Bytes as a file the browser downloads under `name`.
  function offer(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  /** @type {HTMLButtonElement} */
  const exportCustom = byId('export-custom');
  for (const [button, name] of [['export-options', OPTIONS], ['export-custom', CUSTOM]])
    document.getElementById(button).addEventListener('click', () => {
      if (!module) return;
      save();
      offer(readSetting(name) || new Uint8Array(), name);
    });

  // A new session on the kept files: the window's start. custom.ini is offered for export once
  // the page holds one.
  function start() {
    closeMenu(false);
    linked = null;
    const reply = run(() => calls.page_start(navigator.language || 'C'));
    exportCustom.disabled = !readSetting(CUSTOM);
    return reply;
  }
  // The first result of the stored setup, kept beside it: the next visit shows it at once while
  // that setup is unchanged (the page's head checks), in the same language, from the same module.
  // A first result with a message is not kept; nor in a full storage, whose room is the setup's.
  /** @type {(shown: Change, files: { [file: string]: string | null }) => void} */
  function keepShown(shown, files) {
    if (!storage || shown.messages.length) return;
    const kept = { build: data.build, language: navigator.language || '', options: files[OPTIONS], custom: files[CUSTOM], shown };
    try {
      storage.setItem(data.storage.shown, JSON.stringify(kept));
    } catch (e) {
      storage.removeItem(data.storage.shown);
    }
  }
  addEventListener('focus', () => { if (module && !dialog.open) run(() => calls.page_activated()); });

  // Another tab of the page kept a changed setup: this one takes it, so that the tabs stay in step
  // and neither overwrites the other's changes with an older setup.
  addEventListener('storage', (event) => {
    const name = Object.keys(STORAGE).find((n) => STORAGE[n] === event.key);
    if (!module || !name || event.newValue === null) return;
    clearTimeout(keeping);
    keeping = 0;
    module.putFile('/settings/' + name, textToBytes(event.newValue));
    closeMenu(false);
    linked = null;
    draw(calls.page_start(navigator.language || 'C'));
    exportCustom.disabled = !readSetting(CUSTOM);
  });

  // ---- The player's tools (web/tools.js): the "Player tools" button's menu, the window's keys for
  // them and a right click on the window's background. Their script is loaded and their markup
  // made when first used, so that they cost the page's start nothing.
  const toolsButton = document.getElementById('tools-button');
  /** @type {(name: string) => PlayerCommand} */
  const commandOf = (name) => /** @type {PlayerCommand} */ (data.commands.find((command) => command.name === name));
  /** @type {(name: string) => string} */
  const commandText = (name) => tr('PlayerTools', commandOf(name).text).replace(/&(.)/g, '$1');
  toolsButton.textContent = commandText('ToolsMenu');
  /** @type {PlayerTools | null} */
  let tools = null;
  /** @type {Promise<void> | null} */
  let toolsLoading = null;
  /** @type {[string, Element | MouseEvent | null]} */
  let toolWanted = ['', null];
  function useTools(name, at) {
    if (!module || document.querySelector('dialog[open]')) return;
    closeMenu(false);
    if (tools) {
      tools.use(name, at);
      return;
    }
    // Asked for again while their script loads: the last tool asked for is used.
    toolWanted = [name, at];
    toolsLoading ??= started.load(data.files.toolsScript).then(() => {
      if (!started.makeTools || !module) throw new Error(data.files.toolsScript + ' did not load');
      tools = started.makeTools({ module, run, save, draw, tr, pending, showNextMessage, putChosen, offer, placeMenu, menuKeys, commandText, win, toolsButton });
      if (!document.querySelector('dialog[open]')) tools.use(...toolWanted);
    }, (error) => {
      toolsLoading = null;
      pending.push(started.cannotStart + error.message);
      showNextMessage();
    });
  }
  toolsButton.addEventListener('click', () => useTools('ToolsMenu', toolsButton));
  const keysOf = (event) => (event.ctrlKey || event.metaKey ? 'Ctrl+' : '') + (event.shiftKey ? 'Shift+' : '') +
    (event.altKey ? 'Alt+' : '') + (event.key.length === 1 ? event.key.toUpperCase() : event.key);
  document.addEventListener('keydown', (event) => {
    const command = data.commands.find(({ keys }) => keys === keysOf(event));
    // Before the first setup step, back and forth are the fields' own undo and redo.
    if (!command || !(tools ? tools.takes(command.name) : !/^(BackToPrevious|ForthToNext)$/.test(command.name))) return;
    event.preventDefault();
    useTools(command.name, document.activeElement);
  });
  win.addEventListener('contextmenu', (event) => {
    if (event.target !== win && !(event.target instanceof Element && event.target.classList.contains('block'))) return;
    event.preventDefault();
    useTools('ToolsMenu', event);
  });

  // ---- A setup as a link: an address ending in "#s2=..." (calculator/setup_link.h) shows its setup,
  // opened through the checks of a setup file, while the stored setup stays as it was: the linked
  // setup becomes the player's, stored, once they change something, and the address then loses
  // the fragment, so that a reload shows their own setup. "Copy link" gives the address with the
  // setup shown.
  let linked = null;  // the link of the setup shown from an address, until it becomes the player's
  /** @type {(say: boolean) => string} */
  const linkOf = (say) => calls.page_link(say);
  function openLink() {
    const fragment = location.hash.slice(1);
    if (!fragment || !module) return;
    closeMenu(false);
    draw(calls.page_open_link(fragment));
    linked = linkOf(false);
  }
  // Back from a link to the address without one shows the stored setup again, as a fresh visit
  // does; nothing is written, since the link's setup was not the player's.
  addEventListener('hashchange', () => {
    if (!location.hash.slice(1) && linked !== null) location.reload();
    else openLink();
  });
  // Whether the setup shown is the player's own, to be stored: not while it is a link's, unchanged.
  function linkIsKept() {
    if (linked === null) return true;
    if (linkOf(false) === linked) return false;
    linked = null;
    try {
      history.replaceState(history.state, '', location.href.split('#')[0]);
    } catch (e) {
      location.hash = '';
    }
    return true;
  }
  const copyLink = document.getElementById('copy-link');
  const linkSaid = document.getElementById('link-said');
  copyLink.addEventListener('click', () => {
    if (!module) return;
    const fragment = linkOf(true);
    // Too long for a link: the session says so.
    if (!fragment) { draw(calls.page_activated()); return; }
    const address = location.href.split('#')[0] + '#' + fragment;
    const copied = () => {
      copyLink.textContent = linkSaid.textContent = qsTranslate('WebPage', 'Link copied');
      setTimeout(() => { copyLink.textContent = qsTranslate('WebPage', 'Copy link'); linkSaid.textContent = ''; }, 2000);
    };
    // Where the browser keeps its clipboard from the page, the copy as a selection; failing that,
    // the link to copy by hand.
    const byHand = () => {
      const field = document.createElement('textarea');
      field.value = address;
      document.body.append(field);
      field.select();
      const done = document.execCommand('copy');
      field.remove();
      if (done) copied();
      else prompt(qsTranslate('WebPage', 'Copy this link:'), address);
    };
    if (navigator.clipboard) navigator.clipboard.writeText(address).then(copied, byHand);
    else byHand();
  });

  // ---- Offline: a served page keeps itself, its module and its pictures in the browser (sw.js),
  // so that it opens with the network off, and names its manifest, which makes it installable; a
  // page opened from a folder has everything at hand. Both wait for the first result.
  function keepOffline() {
    if (!/^https?:$/.test(location.protocol)) return;
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(offerNewVersion)
        .catch(() => { /* the page works on without */ });
  }
  // A new version installed while the page runs (sw.js) waits: the page says so once, and loads
  // it when the player asks. Any page whose files were replaced under it loads again, so none runs
  // old and new files together.
  function offerNewVersion(registration) {
    const workers = navigator.serviceWorker;
    let controlled = Boolean(workers.controller);
    workers.addEventListener('controllerchange', () => {
      if (controlled) { leaving(); location.reload(); }
      controlled = true;
    });
    let offered = false;
    const offer = () => {
      if (offered || !registration.waiting || !workers.controller) return;
      offered = true;
      const waiting = registration.waiting;
      const said = document.createElement('p');
      said.id = 'new-version';
      said.setAttribute('role', 'status');
      said.textContent = qsTranslate('WebPage', 'A new version of the calculator is ready.') + ' ';
      const load = document.createElement('button');
      load.id = 'load-new-version';
      load.type = 'button';
      load.textContent = qsTranslate('WebPage', 'Load it');
      load.addEventListener('click', () => { load.disabled = true; waiting.postMessage('battlecalc-take-over'); });
      said.append(load);
      notice.after(said);
    };
    offer();
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing?.addEventListener('statechange', () => { if (installing.state === 'installed') offer(); });
    });
    registration.update().catch(() => { /* offline: the next visit looks again */ });
  }

  // The module the page's head started draws the first result once the page is read.
  const parsed = new Promise((done) => (document.readyState === 'loading' ? document.addEventListener('DOMContentLoaded', done) : done()));
  const boot = () => Promise.all([started.module, parsed]).then(([instance]) => {
    performance.mark('battlecalc-module');
    // The module, for the browser's console and the page's tests.
    module = /** @type {PageModule} */ (instance);
    calls = module.calls;
    // The module words its messages and answers in the page's language, as the page its own texts.
    if (german) module.translate = tr;
    Object.assign(window, { battlecalc: module });
    /** @type {{ [file: string]: string | null }} */
    const files = {};
    for (const [name, key] of Object.entries(STORAGE)) {
      const text = storage && storage.getItem(key);
      files[name] = text ?? null;
      if (text !== null && text !== undefined) module.putFile('/settings/' + name, textToBytes(text));
    }
    nameStatic();
    // A page shown at once may have been typed in, or had its slider or FRONT box moved, before
    // its module was there: that is kept, as the player's first steps on the shown setup (what it
    // showed counts as the controls' defaults).
    const typed = [.../** @type {NodeListOf<HTMLInputElement>} */ (win.querySelectorAll('.field'))].filter((field) => field.value !== field.defaultValue)
      .map((field) => /** @type {[number, string]} */ ([Number(field.dataset.edit), field.value.replace(/[^0-9]/g, '')]));
    const balance = slider.value !== slider.defaultValue ? Number(slider.value) : null;
    const ticked = front.checked !== front.defaultChecked ? front.checked : null;
    const first = start();
    for (const [field, text] of typed) run(() => calls.page_edit(field, text), true);
    if (balance !== null) run(() => calls.page_slider(balance));
    if (ticked !== null) run(() => calls.page_front(ticked));
    openLink();
    win.classList.add('drawn');
    document.documentElement.classList.remove('starting');
    document.body.dataset.ready = performance.now().toFixed(1);
    // The frame with the first result is on the screen once the task after it runs (a page shown
    // at once had it before its script ran); what is kept for later waits for it.
    requestAnimationFrame(() => setTimeout(() => {
      if (!started.atOnce) performance.mark('battlecalc-shown');
      keepShown(first, files);
      keepOffline();
    }));
  }).catch(failed);
  // Without its module the page cannot calculate: say so rather than show an empty window.
  function failed(error) {
    win.classList.add('drawn');
    document.documentElement.classList.remove('starting');
    pending.push(started.cannotStart + (error?.message || error));
    showNextMessage();
  }
  // The page's head starts the module's compilation; a browser that cannot run it has none.
  if (started.module) boot();
  else failed('its module did not load.');
})();
