// The page in Debian's chromium, driven headless as a player uses it: type the worked example and
// choose its units from the pictures' menus (right click, and a long press on a touch screen),
// see 44 and 276; export options.ini, import a changed one and see the desktop's texts for it;
// reload and find the setup again. Then: phone, tablet and desktop screens; the keyboard alone;
// an accessibility check; files that are no setup; storage blocked or full; two tabs; the player's
// tools; a German browser; the first result shown at once; a stored file that is no text; a page
// missing a file. Each a named case (kCases), reported on its own; prints the accessibility
// check's findings. How long the page takes is the benchmarks' (bench/page_start.js,
// bench/page_recalculation.js).
//   node browser_test.js PAGE_DIR BATTLECALC_CLI [SCREENSHOT]
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { describe, it, before, after } = require('node:test');
const engines = require('./engines');
const { countMessages } = engines;

const [pageDir, cli, screenshot] = process.argv.slice(2);
const url = 'file://' + path.resolve(pageDir, 'index.html');

// The worked example's fields, by field number, and its pictures' menu items.
const kFields = { 1: '80', 2: '20', 4: '20', 5: '10', 6: '30', 7: '10', 9: '10', 10: '10', 11: '20', 12: '10',
                  15: '100', 16: '80', 17: '2', 18: '3', 20: '100', 21: '80', 22: '2', 23: '3' };
const kChoices = [[1, 'Murder hole +50%'], [4, 'Arrow slit +70%'], [5, 'Lime powder bomb +33%'],
                  [3, 'Sharpened stakes +35%'], [10, 'Demon horror'], [11, 'Deathly horror'], [12, 'Siege tower'],
                  [13, 'Shield wall'], [15, 'Demon horror'], [16, 'Deathly horror'], [17, 'Siege tower'], [18, 'Shield wall']];

// A label's shown text (a value label also holds its name for screen readers, unseen).
const text = (page, id) => page.$eval('#' + id, (e) => (e.querySelector('.value') || e).textContent);
const value = (page, id) => page.$eval('#' + id, (e) => e.value);
const ready = (page) => page.waitForSelector('body[data-ready]');
const axeSource = require('axe-core').source;

// A new tab on the page, sized as a phone, tablet or desktop screen, with its script errors;
// `before` runs with `args` ahead of the page's own script.
async function open(browser, viewport, before, ...args) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before, ...args);
  await page.goto(url);
  await ready(page);
  return page;
}


// axe-core's serious and critical findings on the page as it stands.
async function accessibility(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  const found = await page.evaluate(async () => (await axe.run(document, { resultTypes: ['violations'] })).violations
    .map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length })));
  return { grave: found.filter((v) => v.impact === 'critical' || v.impact === 'serious'), all: found };
}

// Opens a picture's menu at (x, y) as a player does: a long press on a touch screen, else a
// right click.
async function openMenu(page, x, y, touch) {
  if (touch) {
    await page.touchscreen.touchStart(x, y);
    await page.waitForSelector('#menu:not([hidden])', { timeout: 3000 });
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.click(x, y, { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
  }
}

async function choose(page, image, caption, touch) {
  const box = await (await page.$('#Image' + image)).boundingBox();
  await openMenu(page, box.x + box.width / 2, box.y + box.height / 2, touch);
  const items = await page.$$('#menu .item');
  const captions = await Promise.all(items.map((item) => item.evaluate((e) => e.textContent)));
  assert.ok(captions.includes(caption), `${caption} in the menu of Image${image}: ${captions}`);
  await items[captions.indexOf(caption)].click();
  await page.waitForSelector('#menu', { hidden: true });
}

// Each screen: no sideways scrolling, no text under 12 pixels, every wave's loss and left on the
// page, and a picture's menu (wave 6's, the last) opened inside what the screen shows.
const kScreens = [
  { width: 390, height: 844, hasTouch: true, isMobile: true },
  { width: 844, height: 390, hasTouch: true, isMobile: true },
  { width: 820, height: 1180, hasTouch: true, isMobile: true },
  { width: 1280, height: 1024 },
];
async function screens(browser) {
  for (const viewport of kScreens) {
    const size = `${viewport.width}x${viewport.height}`;
    const page = await open(browser, viewport);
    const seen = await page.evaluate(() => {
      const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
      const texts = [...document.querySelectorAll('body *')].filter((e) => shown(e) && !e.closest('.spoken, dialog, #menu') &&
        ([...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()) || e.matches('input:not([type=checkbox])')));
      const sizes = texts.map((e) => parseFloat(getComputedStyle(e).fontSize));
      const waves = battleCalcPage.data.results.map(({ loss, left }) => [loss, left].map((n) => {
        const box = document.querySelector(`#Label${n} .value`).getBoundingClientRect();
        return box.width > 0 && box.left >= 0 && box.right <= innerWidth ? document.querySelector(`#Label${n} .value`).textContent : '';
      }));
      return { overflow: document.documentElement.scrollWidth - innerWidth, smallest: Math.min(...sizes), waves };
    });
    assert.ok(seen.overflow <= 0, `${size}: ${seen.overflow} px to scroll sideways`);
    assert.ok(seen.smallest >= 12, `${size}: text of ${seen.smallest} px`);
    assert.deepStrictEqual(seen.waves.flat().filter((t) => !/^\d+$/.test(t)), [], `${size}: every wave's loss and left shown`);
    const picture = await page.$('#Image38');
    await picture.scrollIntoView();
    const box = await picture.boundingBox();
    await openMenu(page, box.x + box.width - 2, box.y + box.height - 2, viewport.hasTouch);
    const inside = await page.$eval('#menu', (menu) => {
      const m = menu.getBoundingClientRect(), v = visualViewport;
      return m.left >= v.offsetLeft && m.top >= v.offsetTop && m.right <= v.offsetLeft + v.width && m.bottom <= v.offsetTop + v.height;
    });
    assert.ok(inside, `${size}: the menu inside the screen`);
    if (viewport.hasTouch) {
      // Every target a finger takes at least 44 pixels each way: fields, pictures, the slider, the
      // FRONT box's label, the page's buttons and the menu's items.
      const small = await page.evaluate(() => [...document.querySelectorAll('.field, .picture, .slider, .check, #bar button, #menu .item')]
        .filter((e) => e.getClientRects().length > 0)
        .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
        .filter(([, box]) => box.height < 44 || box.width < 44).map(([name, box]) => `${name} ${box.width.toFixed(1)}x${box.height.toFixed(1)}`));
      assert.deepStrictEqual(small, [], `${size}: touch targets under 44 px`);
      // A pinch that starts on two pictures zooms the page and opens neither's menu.
      await page.keyboard.press('Escape');
      await page.waitForSelector('#menu', { hidden: true });
      const [one, two] = await Promise.all(['#Image37', '#Image38'].map(async (id) => {
        const at = await (await page.$(id)).boundingBox();
        return { x: at.x + at.width / 2, y: at.y + at.height / 2 };
      }));
      const fingers = [await page.touchscreen.touchStart(one.x, one.y), await page.touchscreen.touchStart(two.x, two.y)];
      for (let apart = 4; apart <= 32; apart += 4) {
        await fingers[0].move(one.x - apart, one.y - apart);
        await fingers[1].move(two.x + apart, two.y + apart);
      }
      await new Promise((resolve) => setTimeout(resolve, 700));
      assert.ok(await page.$eval('#menu', (menu) => menu.hidden), `${size}: a pinch opened a menu`);
      for (const finger of fingers) await finger.end();
    }
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  }
}

// The keyboard alone: no control out of the natural Tab order; Tab from wave 1's fields reaches
// its melee picture, Enter opens its menu, the arrows and Enter choose a unit and the result
// changes; Escape closes the menu and Delete empties the picture, the focus staying on it.
// axe-core finds nothing serious at start, with the menu open and with a message open.
async function keyboard(browser, folder) {
  const page = await open(browser, { width: 1280, height: 1024 });
  assert.deepStrictEqual(await page.$$eval('[tabindex]', (all) => all.filter((e) => e.tabIndex > 0).map((e) => e.id)), []);
  const start = await accessibility(page);
  await page.click('#Edit15', { clickCount: 3 });
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  const before = await text(page, 'Label40');
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.className);
  for (let i = 0; i < 8 && (await focused()) !== 'Image10'; ++i) await page.keyboard.press('Tab');
  assert.strictEqual(await focused(), 'Image10');
  await page.keyboard.press('Delete');
  const emptied = await text(page, 'Label40');
  assert.notStrictEqual(emptied, before, 'emptying wave 1\'s melee attacker changes its loss');
  assert.match(await page.$eval('#Image10', (e) => e.getAttribute('aria-label')), /^Wave 1, melee attacker: /);
  await page.keyboard.press('Enter');
  await page.waitForSelector('#menu:not([hidden])');
  const menuOpen = await accessibility(page);
  const inMenu = () => page.evaluate(() => document.activeElement.closest('#menu') ? document.activeElement.textContent : null);
  assert.notStrictEqual(await inMenu(), null, 'the open menu has the focus');
  for (let i = 0; i < 40 && (await inMenu()) !== 'Demon horror'; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#menu', { hidden: true });
  assert.strictEqual(await focused(), 'Image10');
  assert.strictEqual(await page.$eval('#Image10', (e) => e.getAttribute('aria-label')), 'Wave 1, melee attacker: Demon horror');
  // Equipment is named without the bonus its caption ends in, as in the window.
  assert.strictEqual(await page.$eval('#Image1', (e) => e.getAttribute('aria-label')), 'Wall slot 1: Murder hole');
  assert.strictEqual(await text(page, 'Label40'), before, 'the chosen unit gives wave 1\'s loss again');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  await page.waitForSelector('#menu:not([hidden])');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#menu', { hidden: true });
  assert.strictEqual(await focused(), 'Image10');
  // The screen reader's names, the window's own (those of the fields, icons and slider written
  // with the page), and the announcement of the results.
  const kNames = [['Edit15', 'Wave 1, melee attackers count'], ['Edit1', 'Castle wall base value'],
                  ['Image81', 'Wave 1: Left on the wall'], ['ScrollBar1', 'Balance of melee and ranged defenders']];
  for (const [id, name] of kNames) assert.strictEqual(await page.$eval('#' + id, (e) => e.getAttribute('aria-label')), name, id);
  const shownLeft = await text(page, 'Label10');
  assert.strictEqual(await page.$eval('#Label10 .spoken', (e) => e.textContent), `Wave 1, defenders left: ${shownLeft}`);
  assert.match(await page.$eval('#results', (e) => e.textContent),
               new RegExp(`^Wave 1, defenders lost: ${before}, Wave 1, defenders left: ${shownLeft}; Wave 2, `));
  assert.strictEqual(await page.$eval('#ScrollBar1', (e) => e.getAttribute('aria-valuetext')), 'Melee 70 %, ranged 30 %');
  // A file that is no setup: its message.
  fs.writeFileSync(path.join(folder, 'message.ini'), '');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-options')]);
  await chooser.accept([path.join(folder, 'message.ini')]);
  await page.waitForSelector('#message[open]');
  const messageOpen = await accessibility(page);
  const states = { start, 'menu open': menuOpen, 'message open': messageOpen };
  for (const [state, found] of Object.entries(states))
    assert.deepStrictEqual(found.grave, [], `axe-core, ${state}: ${JSON.stringify(found.grave)}`);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
  return Object.entries(states).map(([state, found]) =>
    `${state}: ${found.all.length ? found.all.map((v) => `${v.impact} ${v.id} (${v.nodes})`).join(', ') : 'none'}`).join('; ');
}

// Files that are no setup: each refused with one message naming it; the stored setup stays as it
// was, byte for byte, and so do the page's fields.
async function imports(browser, folder) {
  const big = Buffer.alloc((4 << 20) + 10, 'a');
  big.write('[Parameters]\r\nTroops=500\r\n');
  const kFiles = [
    ['empty.ini', Buffer.alloc(0), /empty\.ini is not a setup file/],
    ['notes.ini', Buffer.from('[Notes]\r\nTroops=500\r\n'), /notes\.ini is not a setup file/],
    ['noise.ini', Buffer.from(Array.from({ length: 3000 }, (_, i) => (i * 7919 + 13) % 256)), /noise\.ini is not a (setup|plain text settings) file/],
    ['wide.ini', Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('[Parameters]\r\nTroops=500\r\n', 'utf16le')]), /^wide\.ini is not a plain text settings file\.$/],
    ['nobom.ini', Buffer.from('[Parameters]\r\nTroops=500\r\n', 'utf16le'), /^nobom\.ini is not a (setup|plain text settings) file/],
    ['huge.ini', big, /^huge\.ini is too large to be a setup file\.$/],
    // Gone once chosen: the browser hands the page an empty file or none at all.
    ['gone.ini', null, /^(Cannot read gone\.ini: |gone\.ini is not a setup file)/],
  ];
  const page = await open(browser, { width: 1000, height: 900 }, countMessages);
  const stored = () => page.evaluate(() => localStorage.getItem('battlecalc/options.ini'));
  const kept = await stored();
  assert.ok(kept && kept.includes('Troops='), 'a setup is stored');
  const garrison = await value(page, 'Edit14');
  for (const [name, bytes, message] of kFiles) {
    if (bytes) fs.writeFileSync(path.join(folder, name), bytes);
    await page.evaluate(() => { window.shownMessages = []; });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-options')]);
    await chooser.accept([path.join(folder, name)]);
    await page.waitForSelector('#message[open]');
    await new Promise((r) => setTimeout(r, 400));  // past the save after a change, were there one
    const shown = await page.evaluate(() => window.shownMessages);
    assert.strictEqual(shown.length, 1, `${name}: ${JSON.stringify(shown)}`);
    assert.match(shown[0], message, name);
    await page.click('#message-ok');
    await new Promise((r) => setTimeout(r, 400));
    assert.strictEqual(await stored(), kept, `${name}: the stored setup unchanged`);
    assert.strictEqual(await page.evaluate(() => window.shownMessages.length), 1, `${name}: one message`);
  }
  assert.strictEqual(await value(page, 'Edit14'), garrison);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
}

// Storage blocked: the page calculates and says the setup will not be kept. Storage full: the page
// says so once and goes on with the setup in memory.
async function storageRows(browser) {
  const blocked = () => Object.defineProperty(window, 'localStorage', {
    get() { throw new DOMException("Failed to read the 'localStorage' property from 'Window': Access is denied for this document.", 'SecurityError'); },
  });
  const full = () => { Storage.prototype.setItem = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }; };
  for (const [row, before, said] of [['blocked', blocked, /the setup will not be kept/], ['full', full, /storage for this page is full/]]) {
    const page = await open(browser, { width: 1000, height: 900 }, before);
    const lefts = [];
    for (const garrison of ['500', '400']) {
      await page.click('#Edit14', { clickCount: 3 });
      await page.keyboard.type(garrison);
      await page.keyboard.press('Enter');
      await new Promise((r) => setTimeout(r, 400));
      lefts.push(await text(page, 'Label10'));
    }
    assert.ok(/^\d+$/.test(lefts[0]) && lefts[0] !== lefts[1], `${row}: calculates: ${lefts}`);
    const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
    assert.match(notice, said, row);
    assert.strictEqual(notice.split('Export options.ini').length, 2, `${row}: said once: ${notice}`);
    assert.ok(!(await page.$('#message[open]')), `${row}: no message box`);
    assert.deepStrictEqual(page.errors, [], row);
    await page.close();
  }
}

// A German browser: the page's own texts and the controls' names from the window's German.
async function german(browser) {
  const page = await open(browser, { width: 1000, height: 900 },
                          () => Object.defineProperty(navigator, 'language', { get: () => 'de-DE' }));
  assert.deepStrictEqual(await page.evaluate(() => [document.documentElement.lang, document.getElementById('import-options').textContent,
    document.querySelector('#block-wave2 .block-title').textContent, document.getElementById('ScrollBar1').getAttribute('aria-valuetext')]),
  ['de', 'options.ini importieren', 'Welle 2', 'Nahkampf 70 %, Fernkampf 30 %']);
  assert.strictEqual(await page.$eval('#Label10 .spoken', (e) => e.textContent), `Welle 1, verbleibende Verteidiger: ${await text(page, 'Label10')}`);
  assert.strictEqual(await page.$eval('#Edit15', (e) => e.getAttribute('aria-label')), 'Welle 1, Anzahl Nahkampf-Angreifer');
  // Every text the page writes as its own has its German: an untranslated one would stay English.
  const unescape = (text) => text.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
  const own = [...fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8').matchAll(/ data-tr(?:="([^"]*)"[^>]*)?>([^<]*)/g)]
    .map(([, source, shown]) => unescape(source || shown));
  assert.ok(own.length > 10, 'the page marks its own texts');
  assert.deepStrictEqual(await page.evaluate((texts) => texts.filter((t) => !battleCalcPage.data.german['WebPage\u0004' + t]), own), []);
  // The player's tools too: their menu, and an answer worded by the module.
  await page.click('#tools-button');
  await page.waitForSelector('#tools-menu:not([hidden])');
  assert.deepStrictEqual(await page.$$eval('#tools-menu .item > span:first-child', (all) => all.slice(0, 2).map((e) => e.textContent)),
                         ['Aufstellung speichern...', 'Aufstellung öffnen...']);
  await page.keyboard.press('Escape');
  await page.keyboard.press('F4');
  await page.waitForSelector('#tool-answer[open]');
  assert.strictEqual(await page.$eval('#tool-answer .title', (e) => e.textContent), 'Was braucht es');
  assert.match(await page.$eval('#tool-answer-text', (e) => e.textContent), /^(Die kleinste Besatzung|Keine)/);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
}

// A stored options.ini that is no text (kept by an older page): one message naming the file as the
// player knows it, not by where the page keeps it, and that the setup will not be kept; a change
// is not saved over it, which would lose whatever it holds, and brings no second message. Last, as it leaves the junk stored.
async function storedJunk(browser) {
  const junk = '\xff\xfe[\0P\0]\0';
  const page = await open(browser, { width: 1000, height: 900 }, (junk) => {
    if (!sessionStorage.getItem('junk')) localStorage.setItem('battlecalc/options.ini', junk);
    sessionStorage.setItem('junk', '1');
  }, junk);
  await page.waitForSelector('#message[open]');
  assert.strictEqual(await page.$eval('#message-text', (e) => e.textContent),
                     'options.ini is not a plain text settings file.\nThe setup will not be kept when the calculator closes.');
  await page.click('#message-ok');
  // Said once: a step the player completes is not saved over the file, and says nothing more.
  await page.focus('#Edit1');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  await new Promise((done) => setTimeout(done, 1000));
  assert.strictEqual(await page.$('#message[open]'), null);
  assert.strictEqual(await page.evaluate(() => localStorage.getItem('battlecalc/options.ini')), junk);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
}

// A first visit shows the first result the page is written with before its module is there, and
// it is the one the module draws; what the player types meanwhile is kept. A browser that keeps
// another setup shows nothing until the module has drawn that one, and the next time shows the
// first result kept of it at once.
async function atOnce(browser) {
  // What the page shows: every control's text or picture, colour and visibility, the slider, FRONT;
  // and what a screen reader hears of them.
  const shown = (page) => page.evaluate(() => ({
    controls: [...document.querySelectorAll('#window .field, #window .label, #window .picture, #window .icon')].map((e) =>
      [e.id, e.hidden, e.style.color, e.matches('.field') ? e.value : e.matches('.picture') ? e.getAttribute('src')
        : (e.querySelector('.value') || e).textContent]),
    slider: document.getElementById('ScrollBar1').value,
    front: document.querySelector('#CheckBox1 input').checked,
    visible: getComputedStyle(document.body).display !== 'none' && getComputedStyle(document.getElementById('Label10')).visibility === 'visible',
    names: [...document.querySelectorAll('#window [aria-label], #window [title], #window .spoken, #ScrollBar1')].map((e) =>
      [e.id || e.parentElement.id, e.getAttribute('aria-label'), e.title, e.getAttribute('aria-valuetext'), e.matches('.spoken') ? e.textContent : '']),
  }));
  // A name the page's first result has, left on a kept result whose numbers differ.
  const staleNames = (names) => names.filter(([, , title, valueText, spoken]) => /[0-9]/.test(spoken) || /\d %/.test(valueText || '') ||
    /: /.test(title));
  const typeGarrison = async (page) => {
    await page.click('#Edit14', { clickCount: 3 });
    await page.keyboard.type('612');
  };
  const enter = async (page) => {
    await page.focus('#Edit1');
    await page.keyboard.press('Enter');
  };
  // The module the player's page would have, from its first frame and after typing and Enter.
  const reference = await browser.createBrowserContext();
  const usual = await reference.newPage();
  await usual.setViewport({ width: 1000, height: 920 });
  await usual.goto(url);
  await ready(usual);
  const drawn = [await shown(usual)];
  const buttons = await usual.$$eval('#bar button', (all) => all.map((b) => b.textContent));
  await typeGarrison(usual);
  drawn.push(await shown(usual));
  await enter(usual);
  drawn.push(await shown(usual));
  assert.strictEqual(await text(usual, 'Label10'), '612');
  await reference.close();

  // The same with the module held back until the page is on the screen and typed in.
  const context = await browser.createBrowserContext();
  const held = async () => {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(String(error)));
    await page.setViewport({ width: 1000, height: 920 });
    await page.evaluateOnNewDocument(() => {
      const compile = WebAssembly.compile;
      WebAssembly.compile = (bytes) => new Promise((done) => { window.letModuleGo = () => done(compile(bytes)); });
      // The bar's buttons in the frame with the first result, before the page's script has run.
      const mark = performance.mark.bind(performance);
      performance.mark = (name, ...rest) => {
        if (name === 'battlecalc-shown') window.buttonsShown = [...document.querySelectorAll('#bar button')].map((b) => b.textContent);
        return mark(name, ...rest);
      };
    });
    await page.goto(url);
    return page;
  };
  const page = await held();
  await page.waitForFunction(() => performance.getEntriesByName('battlecalc-shown').length && window.letModuleGo);
  assert.ok(!(await page.$('body[data-ready]')), 'the module is held');
  assert.deepStrictEqual(await shown(page), drawn[0]);
  assert.deepStrictEqual(await page.evaluate(() => window.buttonsShown), buttons);
  await typeGarrison(page);
  await page.evaluate(() => window.letModuleGo());
  await ready(page);
  assert.deepStrictEqual(await shown(page), drawn[1]);
  await enter(page);
  assert.deepStrictEqual(await shown(page), drawn[2]);
  await page.waitForFunction(() => /^Troops=612$/m.test(localStorage.getItem('battlecalc/options.ini')));

  // A page that shows nothing until the module has drawn: looked at once its first frame could be
  // on the screen, then let go.
  const waitsForModule = async (why) => {
    const waiting = await held();
    await waiting.waitForFunction(() => window.letModuleGo);
    await waiting.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    assert.ok(!(await shown(waiting)).visible, why);
    await waiting.evaluate(() => window.letModuleGo());
    await ready(waiting);
    return waiting;
  };
  const again = await waitsForModule('nothing shown before the stored setup is drawn');
  assert.deepStrictEqual([await value(again, 'Edit14'), await text(again, 'Label10'), (await shown(again)).visible], ['612', '612', true]);
  // (It keeps its first result once that is on the screen.)
  await again.waitForFunction(() => /Troops=612/.test(localStorage.getItem('battlecalc/shown')));

  // Opened once more with that setup unchanged: the first result it kept then is shown at once,
  // and it is what the module draws.
  const kept = await held();
  await kept.waitForFunction(() => performance.getEntriesByName('battlecalc-shown').length && window.letModuleGo);
  const early = await shown(kept);
  assert.deepStrictEqual([early.visible, await value(kept, 'Edit14'), await text(kept, 'Label10')], [true, '612', '612']);
  assert.deepStrictEqual(staleNames(early.names), []);
  await kept.evaluate(() => window.letModuleGo());
  await ready(kept);
  const named = await shown(kept);
  assert.ok(named.names.some(([id, , , , spoken]) => id === 'Label10' && spoken === 'Wave 1, defenders left: 612'));
  assert.deepStrictEqual({ ...named, names: [] }, { ...early, names: [] });

  // A kept result that is damaged is not shown: the page waits for the module.
  await kept.evaluate(() => localStorage.setItem('battlecalc/shown', '{"build":'));
  const damaged = await waitsForModule('a damaged kept result is not shown');
  assert.strictEqual(await text(damaged, 'Label10'), '612');
  assert.deepStrictEqual([...page.errors, ...again.errors, ...kept.errors, ...damaged.errors], []);
  await context.close();
}

// A page whose folder lost one of its scripts or its module's files (an upload cut short), or a
// browser without WebAssembly, shows the page with the message that the calculator could not
// start, rather than staying blank or silent: with a setup stored (the junk of the row before)
// and, shown at once, with none. Without the tools' script, the first tool used says so.
async function moduleMissing(browser, folder) {
  for (const lost of ['battlecalc.js', 'battlecalc-wasm.js', 'battlecalc-page.js', 'battlecalc-tools.js', 'WebAssembly']) {
    const copy = fs.mkdtempSync(path.join(folder, 'lost-'));
    fs.cpSync(pageDir, copy, { recursive: true });
    if (lost !== 'WebAssembly') fs.rmSync(path.join(copy, lost));
    for (const context of [browser.defaultBrowserContext(), await browser.createBrowserContext()]) {
      const page = await context.newPage();
      if (lost === 'WebAssembly') await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
      await page.goto('file://' + path.join(copy, 'index.html'));
      const said = () => page.$eval('#message-text', (e) => e.textContent);
      if (lost === 'battlecalc-tools.js') {
        await ready(page);
        // The stored junk is refused first, and its message may take a key asked for meanwhile:
        // each message closed, a tool is asked for until the page finds its script missing.
        for (let tries = 0; tries < 5 && !/^The calculator could not start/.test(await said()); ++tries) {
          if (await page.$('#message[open]')) await page.click('#message-ok');
          await page.keyboard.press('F4');
          await page.waitForSelector('#message[open]');
        }
      }
      await page.waitForSelector('#message[open]');
      assert.match(await said(), /^The calculator could not start in this browser: /, lost);
      assert.ok(await page.$eval('#window', (e) => e.getBoundingClientRect().height > 0), `${lost}: the page is shown`);
      await page.close();
      if (context !== browser.defaultBrowserContext()) await context.close();
    }
  }
}

// The player's tools give the desktop's answers: on the worked example and two random setups the
// page draws the chart the command line's --plot writes, says what --min-garrison and
// --min-attackers say, and moves the slider where --best-split finds the most left; back and forth
// (Ctrl+Z, Ctrl+Shift+Z) restore the results before and after a step; a refused setup file
// changes nothing and says why. In a browser of its own, with nothing stored, at a phone's size.
async function tools(browser, folder, screenshot) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
  await page.evaluateOnNewDocument(countMessages);
  await page.goto(url);
  await ready(page);
  const empty = fs.mkdtempSync(path.join(folder, 'tools-'));
  const cliText = (...args) => execFileSync(cli, ['--dir', empty, ...args],
                                            { encoding: 'utf8', stdio: 'pipe', env: { ...process.env, LC_ALL: 'C' } });
  const results = () => page.evaluate(() => battleCalcPage.data.results.flatMap(({ loss, left }) => [loss, left])
    .map((n) => document.querySelector(`#Label${n} .value`).textContent));
  const key = async (keys) => {
    for (const k of keys) await page.keyboard.down(k);
    for (const k of [...keys].reverse()) await page.keyboard.up(k);
  };
  // A tool from the menu of the "Player tools" button, tapped as on a phone.
  const fromMenu = async (command) => {
    await page.tap('#tools-button');
    await page.waitForSelector('#tools-menu:not([hidden])');
    await page.tap(`#tools-menu [data-command="${command}"]`);
  };
  const open = async (file) => {
    const [chooser] = await Promise.all([page.waitForFileChooser(), fromMenu('OpenSetup')]);
    await chooser.accept([file]);
  };
  const answer = async () => {
    await page.waitForSelector('#tool-answer[open]', { timeout: 20000 });
    const said = await page.$eval('#tool-answer-text', (e) => e.textContent);
    await page.click('#tool-answer button');
    await page.waitForSelector('#tool-answer:not([open])');
    return said;
  };
  // Setups the command line calculates without a refusal and answers within seconds.
  const setups = [path.resolve(__dirname, '../data/worked_example.ini')];
  for (const setup of engines.randomSetups(40, 7)) {
    if (setups.length === 3) break;
    const file = path.join(folder, `random-${setups.length}.ini`);
    fs.writeFileSync(file, setup.files['options.ini'], 'latin1');
    try {
      execFileSync(cli, ['--dir', empty, '--setup', file, '--min-garrison'], { timeout: 5000, stdio: 'ignore' });
      if (JSON.parse(cliText('--setup', file, '--best-split', '--json')).lastWave !== null) setups.push(file);
    } catch (e) { /* refused or slow: another */ }
  }
  assert.strictEqual(setups.length, 3);
  let afterWorked = null;
  for (const [n, setup] of setups.entries()) {
    const before = await results();
    await open(setup);
    await page.waitForFunction((b) => battleCalcPage.data.results.flatMap(({ loss, left }) => [loss, left]).map((l) => document.querySelector(`#Label${l} .value`).textContent).join() !== b,
                               {}, before.join());
    const table = cliText('--setup', setup);
    const lefts = [...table.matchAll(/^ {3}[1-6] .* (\d+) +(\d+)$/gm)].map((m) => [m[1], m[2]]).flat();
    assert.deepStrictEqual(await results(), lefts, `${setup}: opened, the command line's results`);
    if (n === 1) {
      // Back to the worked example, forth to this setup again.
      await key(['Control', 'z']);
      assert.deepStrictEqual(await results(), afterWorked, 'Ctrl+Z: the worked example again');
      await key(['Control', 'Shift', 'Z']);
      assert.deepStrictEqual(await results(), lefts, 'Ctrl+Shift+Z: the opened setup again');
      // In a field typed in since, Ctrl+Z undoes the typing first, and with none left goes back.
      await page.focus('#Edit20');
      const typed = await value(page, 'Edit20');
      await page.keyboard.press('End');
      await page.keyboard.type('7');
      await key(['Control', 'z']);
      assert.deepStrictEqual([await value(page, 'Edit20'), await results()], [typed, lefts], 'Ctrl+Z: the typing undone');
      await key(['Control', 'z']);
      await page.waitForFunction((b) => battleCalcPage.data.results.flatMap(({ loss, left }) => [loss, left]).map((l) => document.querySelector(`#Label${l} .value`).textContent).join() === b,
                                 { timeout: 2000 }, afterWorked.join());
      await page.evaluate(() => document.activeElement.blur());
      await key(['Control', 'Shift', 'Z']);
      assert.deepStrictEqual(await results(), lefts, 'Ctrl+Shift+Z: the opened setup once more');
    }

    // The chart, as --plot draws it.
    const svg = path.join(empty, 'chart.svg');
    cliText('--setup', setup, '--plot', svg);
    await fromMenu('DefenceChart');
    await page.waitForSelector('#chart[open]');
    const same = await page.$eval('#chart-picture svg', (shown, desktop) => {
      const serial = (node) => new XMLSerializer().serializeToString(node);
      const copy = shown.cloneNode(true);
      copy.removeAttribute('role');
      copy.removeAttribute('aria-label');
      return [serial(copy), serial(new DOMParser().parseFromString(desktop, 'image/svg+xml').documentElement)];
    }, fs.readFileSync(svg, 'utf8'));
    assert.strictEqual(same[0], same[1], `${setup}: the chart`);
    if (n === 0 && screenshot) await page.screenshot({ path: screenshot.replace(/\.png$/, '') + '-chart.png' });
    await page.keyboard.press('Escape');
    await page.waitForSelector('#chart:not([open])');

    // What does it take (F4): the command line's sentences, line for line.
    await page.keyboard.press('F4');
    const lines = (await answer()).split('\n');
    assert.strictEqual(lines[0], cliText('--setup', setup, '--min-garrison').trim(), `${setup}: the smallest garrison`);
    assert.ok(lines.length > 1, `${setup}: a wave with attackers`);
    for (const line of lines.slice(1))
      assert.strictEqual(line, cliText('--setup', setup, '--min-attackers', line.match(/^Wave (\d)/)[1]).trim(), setup);

    // The best balance (F3): the slider where --best-split leaves the most, nearest to where it stood.
    const sweep = JSON.parse(cliText('--setup', setup, '--best-split', '--json'));
    const from = Number(await value(page, 'ScrollBar1'));
    const nearest = sweep.best.reduce((a, b) => (Math.abs(b - from) < Math.abs(a - from) ? b : a));
    const unmoved = await results();
    await page.keyboard.press('F3');
    const said = await answer();
    assert.strictEqual(Number(await value(page, 'ScrollBar1')), nearest, `${setup}: the slider at the best balance`);
    assert.match(said, new RegExp(`with ${sweep.mostLeft} defenders left after wave ${sweep.lastWave}, `), setup);
    const balanced = cliText('--setup', setup, '--balance', String(nearest));
    assert.deepStrictEqual(await results(), [...balanced.matchAll(/^ {3}[1-6] .* (\d+) +(\d+)$/gm)].map((m) => [m[1], m[2]]).flat(),
                           `${setup}: the results at the best balance`);
    if (nearest !== from) {
      const best = await results();
      await key(['Control', 'z']);
      assert.deepStrictEqual([Number(await value(page, 'ScrollBar1')), await results()], [from, unmoved], `${setup}: back`);
      await key(['Control', 'Shift', 'Z']);
      assert.deepStrictEqual([Number(await value(page, 'ScrollBar1')), await results()], [nearest, best], `${setup}: forth`);
    }
    if (n === 0) afterWorked = await results();
  }

  // A file that is no setup: one message, and nothing changed.
  const kept = [await results(), await page.evaluate(() => [...document.querySelectorAll('.field')].map((f) => f.value))];
  fs.writeFileSync(path.join(folder, 'notes.ini'), '[Notes]\r\nTroops=500\r\n');
  await page.evaluate(() => { window.shownMessages = []; });
  await open(path.join(folder, 'notes.ini'));
  await page.waitForSelector('#message[open]');
  // The command line's message for it, which names the file with its folder.
  let refusal = '';
  try { cliText('--setup', path.join(folder, 'notes.ini')); } catch (e) { refusal = e.stderr.trim().replace(folder + path.sep, ''); }
  assert.match(refusal, /^notes\.ini is not a setup file/);
  assert.deepStrictEqual(await page.evaluate(() => window.shownMessages), [refusal]);
  assert.deepStrictEqual([await results(), await page.evaluate(() => [...document.querySelectorAll('.field')].map((f) => f.value))], kept);
  await page.click('#message-ok');

  // Saved under the player's name, the setup file the desktop saves: the same results.
  const cdp = await page.createCDPSession();
  const downloads = fs.mkdtempSync(path.join(folder, 'saved-'));
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
  await key(['Control', 's']);
  await page.waitForSelector('#save-setup[open]');
  await page.$eval('#save-setup input', (field) => { field.value = ''; });
  await page.type('#save-setup input', 'castle');
  await page.keyboard.press('Enter');
  const saved = path.join(downloads, 'castle.ini');
  for (let i = 0; i < 100 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 50));
  const table = cliText('--setup', saved);
  assert.deepStrictEqual(await results(), [...table.matchAll(/^ {3}[1-6] .* (\d+) +(\d+)$/gm)].map((m) => [m[1], m[2]]).flat());

  // The menu open at a phone's size: what the screenshot shows, and axe-core finds nothing.
  await fromMenu('BestBalance');
  await page.waitForSelector('#tool-answer[open]');
  const withAnswer = await accessibility(page);
  await page.click('#tool-answer button');
  await page.tap('#tools-button');
  await page.waitForSelector('#tools-menu:not([hidden])');
  const withMenu = await accessibility(page);
  if (screenshot) await page.screenshot({ path: screenshot.replace(/\.png$/, '') + '-tools.png' });
  assert.deepStrictEqual([withMenu.all, withAnswer.all], [[], []], 'axe-core with the tools');
  assert.deepStrictEqual(page.errors, []);
  await context.close();
}

// Two tabs: a change kept in one shows in the other.
async function twoTabs(browser) {
  const first = await open(browser, { width: 1000, height: 900 });
  const second = await open(browser, { width: 1000, height: 900 });
  await first.bringToFront();
  await first.click('#Edit14');
  await first.keyboard.type('612');
  await first.keyboard.press('Enter');
  // The second tab is in the background, where the browser draws no frames: poll by time. The
  // setup is kept shortly after the step, and a loaded machine may take seconds more.
  await second.waitForFunction(() => document.getElementById('Edit14').value === '612', { timeout: 15000, polling: 100 });
  assert.strictEqual(await text(second, 'Label10'), await text(first, 'Label10'));
  assert.deepStrictEqual([...first.errors, ...second.errors], []);
  await first.close();
  await second.close();
}

// The worked example as a player goes through it: typed and chosen, exported, imported from the
// command line's view of a changed file, custom.ini imported and exported, reloaded, then a field
// left for a button of the page.
async function workedExample(browser, folder) {
  const downloads = fs.mkdtempSync(path.join(folder, 'downloads-'));
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 920 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(url);
  await ready(page);
  assert.strictEqual(await text(page, 'Label10'), '320');  // nobody attacks yet

  // The worked example, typed; one digit filtered on the way: a letter acts as Backspace.
  for (const [edit, digits] of Object.entries(kFields)) {
    await page.click('#Edit' + edit, { clickCount: 3 });
    await page.keyboard.type(edit === '15' ? digits + '7x' : digits);
  }
  assert.strictEqual(await value(page, 'Edit15'), '100');
  for (const [n, [image, caption]] of kChoices.entries()) await choose(page, image, caption, n === 4);
  await page.focus('#Edit1');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], ['44', '276']);
  assert.deepStrictEqual([await text(page, 'Label41'), await text(page, 'Label11')], ['48', '228']);
  assert.ok((await page.$eval('#Image1', (e) => e.src)).endsWith('img/murder.png'));
  // Its menu marks what the picture holds, and only that.
  await page.click('#Image1', { button: 'right' });
  await page.waitForSelector('#menu:not([hidden])');
  assert.deepStrictEqual(await page.$$eval('#menu [aria-checked="true"]', (rows) => rows.map((r) => r.textContent)),
                         ['Murder hole +50%']);
  await page.keyboard.press('Escape');
  await page.waitForSelector('#menu', { hidden: true });

  // Export gives the setup as options.ini.
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  // An export's button pressed, the file it downloads.
  const download = async (button, name) => {
    await page.click('#' + button);
    const file = path.join(downloads, name);
    for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
    return fs.readFileSync(file, 'latin1');
  };
  const saved = await download('export-options', 'options.ini');
  assert.match(saved, /^Troops=320$/m);
  assert.match(saved, /^mnumber1=100$/m);
  assert.match(saved, /^slot1=1$/m);

  // Import a changed file: the page shows what the desktop's command line shows for it.
  const imported = fs.mkdtempSync(path.join(folder, 'import-'));
  fs.writeFileSync(path.join(imported, 'options.ini'), saved.replace(/^Troops=320$/m, 'Troops=450'), 'latin1');
  const table = execFileSync(cli, ['--dir', imported], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  const [, loss, left] = table.match(/^ {3}1 .* (\d+) +(\d+)$/m);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-options')]);
  await chooser.accept([path.join(imported, 'options.ini')]);
  await page.waitForFunction(() => document.getElementById('Edit14').value === '450');
  assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], [loss, left]);

  // custom.ini: offered for export once imported, and exported as it came.
  assert.ok(await page.$eval('#export-custom', (b) => b.disabled));
  const custom = '[Customdefunitsmelee]\r\nDefence agains melee=400\r\nDefence agains ranged=400\r\n';
  fs.writeFileSync(path.join(imported, 'custom.ini'), custom, 'latin1');
  const [customChooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-custom')]);
  await customChooser.accept([path.join(imported, 'custom.ini')]);
  await page.waitForFunction(() => !document.getElementById('export-custom').disabled);
  assert.strictEqual(await download('export-custom', 'custom.ini'), custom);

  // The setup is there again after a reload.
  await page.reload();
  await ready(page);
  assert.strictEqual(await value(page, 'Edit14'), '450');
  assert.strictEqual(await value(page, 'Edit15'), '100');
  assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], [loss, left]);
  assert.ok((await page.$eval('#Image10', (e) => e.src)).endsWith('img/demon.png'));
  if (screenshot) await page.screenshot({ path: screenshot });
  assert.deepStrictEqual(errors, []);

  // Clicking a field selects its text: typing replaces it. Leaving the field for a button of
  // the page recalculates: the worked example's garrison gives its results again.
  await page.click('#Edit14');
  await page.keyboard.type('320');
  assert.strictEqual(await value(page, 'Edit14'), '320');
  assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], [loss, left]);
  await page.click('#help-button');
  await page.waitForSelector('#help[open]');
  assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], ['44', '276']);
  assert.match(await page.$eval('#help', (e) => e.textContent), /CC BY 3\.0/);
  await page.keyboard.press('Escape');
  await page.close();
}

// Each row a case of its own, reported on its own: one that fails leaves the others to run. They
// share one browser, each in a scratch folder of its own.
const kCases = [
  ['worked example', workedExample],
  ['screens', screens],
  ['keyboard', async (browser, folder) => console.log(`axe-core: ${await keyboard(browser, folder)}`)],
  ['imports', imports],
  ['storage', storageRows],
  ['two tabs', twoTabs],
  ['player tools', (browser, folder) => tools(browser, folder, screenshot)],
  ['German', german],
  ['at once', atOnce],
  ['stored junk', storedJunk],
  ['module missing', moduleMissing],
];

describe('the page in chromium', () => {
  let browser, profile, scratch;
  before(async () => {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-chromium-'));
    scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-page-'));
    browser = await engines.launchChromium(profile);
  });
  after(async () => {
    await browser?.close();
    for (const folder of [profile, scratch]) if (folder) fs.rmSync(folder, { recursive: true, force: true });
  });
  for (const [name, run] of kCases)
    it(name, () => run(browser, fs.mkdtempSync(path.join(scratch, name.replace(/\W/g, '-') + '-'))));
});
