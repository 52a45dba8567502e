// The page's script: it passes each user action to the module's session, as the window passes
// its handlers, and draws what the session changed. The setup is kept in local storage as the
// text of options.ini (and custom.ini), which the session reads and writes through its INI engine
// in the module's /settings folder.
'use strict';
performance.mark('battlecalc-script');
(function () {
  const STORAGE = { 'options.ini': 'battlecalc/options.ini', 'custom.ini': 'battlecalc/custom.ini' };
  const win = document.getElementById('window');
  const stage = document.getElementById('stage');
  const slider = document.getElementById('ScrollBar1');
  const front = document.querySelector('#CheckBox1 input');
  const menu = document.getElementById('menu');
  const dialog = document.getElementById('message');
  const pending = [];
  let module = null;

  const control = (kind, number) =>
    document.getElementById((kind === 'e' ? 'Edit' : kind === 'l' ? 'Label' : 'Image') + number);

  // Settings files travel as bytes; local storage keeps them one character per byte.
  const bytesToText = (bytes) => { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return s; };
  const textToBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);

  function readSetting(name) {
    try { return module.FS.readFile('/settings/' + name); } catch (e) { return null; }
  }
  function keep() {
    for (const name of Object.keys(STORAGE)) {
      const bytes = readSetting(name);
      if (bytes) localStorage.setItem(STORAGE[name], bytesToText(bytes));
    }
  }

  function draw(reply) {
    const changes = JSON.parse(reply);
    for (const [kind, number, text, colour, shown] of changes.controls) {
      const element = control(kind === 'p' ? 'i' : kind, number);
      if (!element) continue;
      element.hidden = !shown;
      if (kind === 'e' && element.value !== text) element.value = text;
      if (kind === 'l' && element.textContent !== text) element.textContent = text;
      if (kind === 'l' && colour) element.style.color = colour;
      const picture = kind === 'p' && text.replace(/\.bmp$/, '.png');
      if (picture && element.getAttribute('src') !== picture) element.setAttribute('src', picture);
    }
    slider.value = changes.slider;
    front.checked = changes.front;
    pending.push(...changes.messages);
    showNextMessage();
  }

  // One handler of the session. The setup is saved and kept once the player pauses, and whenever
  // the page is hidden or left, so closing the page loses nothing.
  let keeping = 0;
  function save() {
    clearTimeout(keeping);
    keeping = 0;
    draw(module.ccall('page_save', 'string', [], []));
    keep();
  }
  function run(name, types = [], args = []) {
    draw(module.ccall(name, 'string', types, args));
    clearTimeout(keeping);
    keeping = setTimeout(save, 300);
  }
  addEventListener('pagehide', () => { if (keeping) save(); });
  document.addEventListener('visibilitychange', () => { if (document.hidden && keeping) save(); });

  function showNextMessage() {
    if (dialog.open || pending.length === 0) return;
    document.getElementById('message-text').textContent = pending.shift();
    dialog.showModal();
  }
  document.getElementById('message-ok').addEventListener('click', () => dialog.close());
  // Closing the box activates the window again, as on the desktop.
  dialog.addEventListener('close', () => {
    if (pending.length) showNextMessage();
    else if (module) run('page_activated');
  });

  // Fields take digits only: any other character typed acts as Backspace; a paste goes in when
  // it is a whole number.
  function backspace(field) {
    const start = field.selectionStart, end = field.selectionEnd;
    if (start !== end) field.setRangeText('', start, end, 'start');
    else if (start > 0) field.setRangeText('', start - 1, start, 'start');
    field.dispatchEvent(new Event('input'));
  }
  for (const field of document.querySelectorAll('.field')) {
    const edit = Number(field.dataset.edit);
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); run('page_enter'); return; }
      if (event.ctrlKey || event.metaKey || event.altKey || event.key.length !== 1) return;
      if (event.key < '0' || event.key > '9') { event.preventDefault(); backspace(field); }
    });
    field.addEventListener('beforeinput', (event) => {
      // Touch keyboards type without key events: the same rule on what they insert.
      if (event.inputType === 'insertText' && event.data && !/^[0-9]+$/.test(event.data)) {
        event.preventDefault();
        backspace(field);
      }
    });
    field.addEventListener('paste', (event) => {
      event.preventDefault();
      const text = (event.clipboardData.getData('text') || '').trim();
      if (/^[0-9]+$/.test(text)) { field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end'); field.dispatchEvent(new Event('input')); }
    });
    field.addEventListener('drop', (event) => event.preventDefault());
    field.addEventListener('input', () => run('page_edit', ['number', 'string'], [edit, field.value]));
    // Only a move to another control of the window counts as leaving the field.
    field.addEventListener('blur', (event) => {
      if (event.relatedTarget && win.contains(event.relatedTarget)) run('page_field_left');
    });
  }

  win.addEventListener('mousedown', (event) => {
    if (event.target === win) { document.activeElement?.blur?.(); run('page_background'); }
  });
  slider.addEventListener('input', () => run('page_slider', ['number'], [Number(slider.value)]));
  front.addEventListener('change', () => run('page_front', ['number'], [front.checked ? 1 : 0]));

  // Picture menus: a right click, or a long press on a touch screen.
  function closeMenu() { menu.hidden = true; menu.replaceChildren(); }
  function openMenu(picture, x, y) {
    const index = Number(picture.dataset.menu);
    run('page_context', ['number'], [Number(picture.dataset.image)]);
    // What the picture holds now is marked, as in the window's menus.
    const held = module.ccall('page_current_choice', 'number', ['number'], [Number(picture.dataset.image)]);
    menu.replaceChildren();
    for (const item of MENUS[index]) {
      const row = document.createElement('div');
      row.className = item.choice === held ? 'item current' : 'item';
      row.tabIndex = -1;
      row.setAttribute('role', 'menuitemradio');
      row.setAttribute('aria-checked', String(item.choice === held));
      const icon = document.createElement(item.picture ? 'img' : 'span');
      if (item.picture) icon.src = item.picture; else icon.className = 'none';
      row.append(icon, document.createTextNode(item.caption));
      row.addEventListener('click', () => { closeMenu(); run('page_menu', ['number', 'number'], [index, item.choice]); });
      menu.append(row);
    }
    menu.hidden = false;
    const box = menu.getBoundingClientRect();
    menu.style.left = Math.max(0, Math.min(x, innerWidth - box.width)) + 'px';
    menu.style.top = Math.max(0, Math.min(y, innerHeight - box.height)) + 'px';
  }
  document.addEventListener('mousedown', (event) => { if (!menu.hidden && !menu.contains(event.target)) closeMenu(); }, true);
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') closeMenu(); });
  for (const picture of document.querySelectorAll('.picture')) {
    picture.addEventListener('contextmenu', (event) => { event.preventDefault(); openMenu(picture, event.clientX, event.clientY); });
    picture.addEventListener('dblclick', () => run('page_double_click', ['number'], [Number(picture.dataset.image)]));
    let press = null;
    picture.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') return;
      const { clientX: x, clientY: y } = event;
      press = { x, y, timer: setTimeout(() => { press = null; openMenu(picture, x, y); }, 500) };
    });
    const cancel = (event) => {
      if (press && (event.type !== 'pointermove' || Math.hypot(event.clientX - press.x, event.clientY - press.y) > 10)) {
        clearTimeout(press.timer);
        press = null;
      }
    };
    for (const type of ['pointerup', 'pointercancel', 'pointermove']) picture.addEventListener(type, cancel);
  }

  // The window keeps its proportions at any size of the browser's. The sizes come with the page,
  // not measured: asking the browser for one lays the whole page out before it is read in.
  function fit() {
    const [width, height] = STAGE_SIZE;
    stage.style.transform = `scale(${Math.min(innerWidth / width, innerHeight / height)})`;
  }
  addEventListener('resize', fit);
  requestAnimationFrame(fit);

  // Import and export of the settings files.
  const file = document.getElementById('file');
  let importing = null;
  for (const [button, name] of [['import-options', 'options.ini'], ['import-custom', 'custom.ini']])
    document.getElementById(button).addEventListener('click', () => { importing = name; file.value = ''; file.click(); });
  file.addEventListener('change', async () => {
    if (!file.files.length || !importing) return;
    const bytes = new Uint8Array(await file.files[0].arrayBuffer());
    module.FS.writeFile('/settings/' + importing, bytes);
    localStorage.setItem(STORAGE[importing], bytesToText(bytes));
    start();
    save();
  });
  const exportCustom = document.getElementById('export-custom');
  for (const [button, name] of [['export-options', 'options.ini'], ['export-custom', 'custom.ini']])
    document.getElementById(button).addEventListener('click', () => {
      save();
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([readSetting(name) || new Uint8Array()], { type: 'text/plain' }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    });

  // A new session on the kept files: the window's start. custom.ini is offered for export once
  // the page holds one.
  function start() {
    closeMenu();
    run('page_start', ['string'], [navigator.language || 'C']);
    exportCustom.disabled = !readSetting('custom.ini');
  }
  addEventListener('focus', () => { if (module && !dialog.open) run('page_activated'); });

  // The module's WebAssembly comes with it, as base64.
  const wasm = (text) => Uint8Array.fromBase64?.(text) ?? Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const boot = () => new Promise((made) => made(BattleCalc({ wasmBinary: wasm(BattleCalc.wasm) }))).then((instance) => {
    performance.mark('battlecalc-module');
    // The module, for the browser's console and the page's tests.
    window.battlecalc = module = instance;
    module.FS.mkdirTree('/settings');
    for (const [name, key] of Object.entries(STORAGE)) {
      const text = localStorage.getItem(key);
      if (text !== null) module.FS.writeFile('/settings/' + name, textToBytes(text));
    }
    start();
    win.classList.add('drawn');
    document.body.dataset.ready = performance.now().toFixed(1);
    // The frame with the first result is on the screen once the task after it runs.
    requestAnimationFrame(() => setTimeout(() => performance.mark('battlecalc-shown')));
  }).catch(failed);
  // Without its module the page cannot calculate: say so rather than show an empty window.
  function failed(error) {
    win.classList.add('drawn');
    pending.push('The calculator could not start in this browser: ' + (error?.message || error));
    showNextMessage();
  }
  // The module is inside the page, before this script; a browser that cannot read it has none.
  if (typeof BattleCalc === 'function') boot();
  else failed('its module did not load.');
})();
