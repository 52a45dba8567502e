// The player's tools on the page, as the window's background menu offers them: save a setup as a
// file and open one, back and forth between the setups an open or a best balance replaced, the
// best balance, "what does it take" and the defence chart. The module's session does the work and
// words the answers in the page's language; this script asks and shows. page.js loads it when a
// tool is first used, and it makes its markup then.
// @ts-check
'use strict';
/** @param {ToolsPage} page */
battleCalcPage.makeTools = function (page) {
  const { module, run, save, tr, pending, showNextMessage, commandText } = page;
  const { calls } = module;
  const data = battleCalcPage.data;
  // Named as the window's translation tool looks for the page's own texts in a script.
  const qsTranslate = tr;
  /** @type {(text: string) => string} */
  const plain = (text) => text.replace(/&(.)/g, '$1');

  const style = document.createElement('style');
  style.textContent = `
#tools-menu .item { white-space: normal; }
#tools-menu .item > span:first-child { flex: 1 1 auto; }
#tools-menu .keys { flex: none; margin-left: auto; padding-left: 24px; white-space: nowrap; }
#tools-menu .item[aria-disabled="true"] { color: #666; }
#tools-menu .item[aria-disabled="true"]:hover, #tools-menu .item[aria-disabled="true"]:focus { color: #fff; }
#tools-menu .separator { border-top: 1px solid #ccc; margin: 3px 0; }
.tool-text { padding: 16px; white-space: pre-wrap; overflow-wrap: anywhere; }
#chart { width: 680px; }
#chart-picture { padding: 8px; }
#chart-picture svg { display: block; width: 100%; height: auto; }
#searching progress { display: block; width: 100%; margin-top: 12px; }
#save-setup label { display: block; padding: 16px; }
#save-setup input { display: block; box-sizing: border-box; width: 100%; margin-top: 4px; font: inherit; min-height: 32px; }
@media (pointer: coarse) { .tool-box button, #save-setup input { min-height: 44px; } }`;
  document.head.append(style);

  // A box of the page's kind: a title, a body, buttons.
  function box(id, title, ...buttons) {
    const dialog = document.createElement('dialog');
    dialog.id = id;
    dialog.className = 'tool-box';
    dialog.setAttribute('aria-labelledby', id + '-title');
    const heading = document.createElement('div');
    heading.className = 'title';
    heading.id = id + '-title';
    heading.textContent = title;
    const body = document.createElement('div');
    body.className = 'tool-text';
    body.id = id + '-text';
    const row = document.createElement('div');
    row.className = 'buttons';
    for (const [text, pressed] of buttons) {
      const button = document.createElement('button');
      button.textContent = text;
      button.addEventListener('click', pressed);
      row.append(button);
    }
    dialog.append(heading, body, row);
    document.body.append(dialog);
    return { dialog, heading, body };
  }

  const steps = () => calls.page_steps();

  // The menu: the tools in the window's order, each with its key.
  const menu = document.createElement('div');
  menu.id = 'tools-menu';
  menu.setAttribute('role', 'menu');
  menu.setAttribute('aria-label', commandText('ToolsMenu'));
  menu.hidden = true;
  page.win.append(menu);
  let opener = null;
  function closeMenu(refocus = true) {
    if (menu.hidden) return;
    menu.hidden = true;
    if (refocus && opener) opener.focus();
    opener = null;
  }
  function openMenu(at) {
    const { back, forth } = steps();
    /** @type {{ [name: string]: string }} */
    const named = { BackToPrevious: back, ForthToNext: forth };
    menu.replaceChildren();
    data.toolGroups.forEach((group, n) => {
      if (n > 0) {
        const line = document.createElement('div');
        line.className = 'separator';
        line.setAttribute('role', 'separator');
        menu.append(line);
      }
      for (const name of group) {
        const keys = data.commands.find((command) => command.name === name)?.keys ?? '';
        const row = document.createElement('div');
        row.className = 'item';
        row.tabIndex = -1;
        row.dataset.command = name;
        row.setAttribute('role', 'menuitem');
        row.setAttribute('aria-keyshortcuts', keys);
        const off = name in named && !named[name];
        if (off) row.setAttribute('aria-disabled', 'true');
        const text = document.createElement('span');
        text.textContent = named[name] ? plain(named[name]) : commandText(name);
        const hint = document.createElement('span');
        hint.className = 'keys';
        hint.setAttribute('aria-hidden', 'true');
        hint.textContent = keys;
        row.append(text, hint);
        row.addEventListener('click', () => { if (!off) { closeMenu(); use(name); } });
        menu.append(row);
      }
    });
    opener = at instanceof Element && at !== document.body ? at : page.toolsButton;
    menu.hidden = false;
    const place = at instanceof Element ? at.getBoundingClientRect() : { left: at.clientX, bottom: at.clientY };
    page.placeMenu(menu, place.left, place.bottom);
    /** @type {HTMLElement | null} */ (menu.querySelector('.item:not([aria-disabled])'))?.focus({ preventScroll: true });
  }
  page.menuKeys(menu, closeMenu);
  document.addEventListener('mousedown', (event) => {
    if (!menu.hidden && !(event.target instanceof Node && menu.contains(event.target)) && event.target !== page.toolsButton) closeMenu(false);
  }, true);
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') closeMenu(); });

  // The answers: the best balance's and what it takes.
  const answerBox = box('tool-answer', '', ['OK', () => answerBox.dialog.close()]);
  answerBox.dialog.setAttribute('aria-describedby', 'tool-answer-text');
  /** @param {ToolAnswer} reply */
  function answer(reply) {
    if (reply.answer === null) return;
    answerBox.heading.textContent = reply.title;
    answerBox.body.textContent = reply.answer;
    // After the session's messages, if it has any.
    const show = () => (document.querySelector('dialog[open]') ? setTimeout(show, 100) : answerBox.dialog.showModal());
    show();
  }

  // The chart of the defence, as the command line's --plot draws it.
  const chartBox = box('chart', tr('ChartWindow', 'Defence chart'), [qsTranslate('WebPage', 'Close'), () => chartBox.dialog.close()]);
  chartBox.body.id = 'chart-picture';
  function showChart() {
    const svg = new DOMParser().parseFromString(calls.page_chart(), 'image/svg+xml').documentElement;
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', chartBox.heading.textContent);
    chartBox.body.replaceChildren(document.importNode(svg, true));
    chartBox.dialog.showModal();
  }

  // What does it take: searched by a second module in a worker of its own, so that the page stays
  // responsive; after half a second the search shows how far it got, and Stop ends it.
  const searchBox = box('searching', tr('PlayerTools', 'What does it take'), [tr('PlayerTools', 'Stop'), () => stop()]);
  searchBox.body.textContent = tr('PlayerTools', 'Searching...');
  const bar = document.createElement('progress');
  bar.max = 1000;
  bar.value = 0;
  bar.setAttribute('aria-label', searchBox.body.textContent);
  searchBox.body.append(bar);
  searchBox.dialog.addEventListener('cancel', () => stop());
  let search = null;
  function stop() {
    if (!search) return;
    search.worker.terminate();
    clearTimeout(search.later);
    URL.revokeObjectURL(search.source);
    search = null;
    if (searchBox.dialog.open) searchBox.dialog.close();
  }
  // The worker's own script: the page's module, started on the WebAssembly the page compiled, on
  // the page's settings and the setup as it stands.
  function searchWorker() {
    onmessage = ({ data }) => {
      // Ready at once: its WebAssembly is compiled and instantiated as it starts.
      const module = BattleCalc({
        instantiateWasm(imports, receive) {
          const instance = new WebAssembly.Instance(data.wasm, imports);
          receive(instance, data.wasm);
          return instance.exports;
        },
      });
      for (const [name, bytes] of Object.entries(data.settings)) module.putFile('/settings/' + name, bytes);
      // The page's language, for the answer.
      if (data.german) module.translate = (context, english) => data.german[context + '\u0004' + english] || english;
      module.calls.page_start(data.locale);
      module.putFile('/settings/setup.ini', new TextEncoder().encode(data.setup));
      module.calls.page_open_setup('/settings/setup.ini');
      let told = 0;
      module.searchProgress = (done) => {
        if (done - told >= 0.001) postMessage({ done: (told = done) });
        return 1;
      };
      postMessage({ reply: module.calls.page_what_it_takes() });
    };
  }
  function whatItTakes() {
    if (search) return;
    const settings = {};
    for (const name of Object.values(data.settingsFiles)) {
      const bytes = module.readFile('/settings/' + name);
      if (bytes) settings[name] = bytes;
    }
    const setup = calls.page_setup_text();
    // The module's script as the page has it (its factory, which needs no file of its own).
    const script = `var _scriptDir, BattleCalc = ${BattleCalc};\n(${searchWorker})();\n`;
    const source = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
    search = { worker: new Worker(source), source, later: setTimeout(() => searchBox.dialog.showModal(), 500) };
    bar.value = 0;
    search.worker.onmessage = ({ data }) => {
      if ('done' in data) { bar.value = Math.round(data.done * 1000); return; }
      stop();
      // The session's refusal, shown as the page shows its messages: the worker's form holds the
      // page's setup, which the search leaves as it was, so nothing else is drawn.
      page.draw(data.reply);
      answer(data.reply);
    };
    search.worker.onerror = (error) => {
      stop();
      pending.push(battleCalcPage.cannotStart + (error.message || error));
      showNextMessage();
    };
    const worker = search.worker;
    const german = battleCalcPage.german ? data.german : null;
    battleCalcPage.wasm?.then((wasm) => worker.postMessage({ wasm, settings, german, setup, locale: navigator.language || 'C' }));
  }

  // Save: the setup as a file under the name the player gives, as the desktop saves a new one.
  const saveBox = box('save-setup', tr('PlayerTools', 'Save setup'),
                      [qsTranslate('WebPage', 'Save'), () => saveAs()], [qsTranslate('WebPage', 'Cancel'), () => saveBox.dialog.close()]);
  const nameLabel = document.createElement('label');
  nameLabel.textContent = qsTranslate('WebPage', 'File name');
  const nameField = document.createElement('input');
  nameField.autocomplete = 'off';
  nameField.spellcheck = false;
  nameField.addEventListener('keydown', (event) => { if (event.key === 'Enter') { event.preventDefault(); saveAs(); } });
  nameLabel.append(nameField);
  saveBox.body.replaceWith(nameLabel);
  function askName() {
    nameField.value = tr('PlayerTools', 'setup.ini');
    saveBox.dialog.showModal();
    nameField.select();
  }
  function saveAs() {
    let name = nameField.value.trim().replace(/[\\/:*?"<>|]/g, '_');
    if (!name) return;
    // A name without a suffix becomes a setup file, as in the desktop's file box.
    if (!/\.[^.]+$/.test(name)) name += '.ini';
    saveBox.dialog.close();
    page.offer(calls.page_setup_text(), name);
  }

  // Open: a file picker, then the desktop's checks; a refused file changes nothing and says why.
  const picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.ini,text/plain';
  picker.hidden = true;
  document.body.append(picker);
  picker.addEventListener('change', () => {
    if (!picker.files.length) return;
    page.putChosen(picker.files[0], '/open').then((path) => {
      if (!path) return;
      const reply = run(() => calls.page_open_setup(path));
      module.removeFile(path);
      if (!reply.messages.length) save();
    });
  });
  function chooseFile() {
    picker.value = '';
    picker.click();
  }

  function use(name, at) {
    switch (name) {
    case 'ToolsMenu': openMenu(at || page.toolsButton); break;
    case 'SaveSetup': askName(); break;
    case 'OpenSetup': chooseFile(); break;
    case 'BackToPrevious': run(() => calls.page_back()); break;
    case 'ForthToNext': run(() => calls.page_forth()); break;
    case 'BestBalance': answer(run(() => calls.page_best_balance())); break;
    case 'WhatItTakes': whatItTakes(); break;
    case 'DefenceChart': showChart(); break;
    }
  }
  // The last key given to a field's own undo, marked when the browser undid something with it;
  // each key keeps its own mark, so that a quick second key cannot clear the first's.
  let lastGiven = null;
  document.addEventListener('input', (event) => {
    if (event instanceof InputEvent && /^history(Undo|Redo)$/.test(event.inputType) && lastGiven) lastGiven.undid = true;
  }, true);
  // Whether a key's command is the page's: Ctrl+Z and Ctrl+Shift+Z go to a setup step as the
  // session's steps decide for the field with the focus (calculator/player_tools.h), as in the
  // window. Where the field may have typing left to undo (redo), which the browser does not tell,
  // the field's own undo goes first, and the step when that changed nothing: a field never holds
  // a key it cannot use.
  /** @param {string} name */
  function takes(name) {
    if (name !== 'BackToPrevious' && name !== 'ForthToNext') return true;
    const back = name === 'BackToPrevious';
    const field = document.activeElement?.closest?.('.field');
    const edit = field instanceof HTMLElement ? Number(field.dataset.edit) : 0;
    if (calls.page_key_goes_to_step(back, edit, true)) return true;
    if (!field || !calls.page_key_goes_to_step(back, edit, false)) return false;
    // The browser's own undo runs after this key's handlers; when it changed nothing, the step.
    const given = lastGiven = { undid: false };
    setTimeout(() => { if (!given.undid && document.activeElement === field && !document.querySelector('dialog[open]')) use(name); });
    return false;
  }
  return { use, takes };
};
