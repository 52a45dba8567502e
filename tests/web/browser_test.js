// The page in Debian's chromium, driven headless as a player uses it: type the worked example and
// choose its units from the pictures' menus (right click, and a long press on a touch screen),
// see 44 and 276; export options.ini, import a changed one and see the desktop's texts for it;
// reload and find the setup again. Prints how long the first result and a recalculation take.
//   node browser_test.js PAGE_DIR BATTLECALC_CLI [SCREENSHOT]
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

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

async function choose(page, image, caption, touch) {
  const box = await (await page.$('#Image' + image)).boundingBox();
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  if (touch) {
    await page.touchscreen.touchStart(x, y);
    await page.waitForSelector('#menu:not([hidden])', { timeout: 3000 });
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.click(x, y, { button: 'right' });
    await page.waitForSelector('#menu:not([hidden])');
  }
  const items = await page.$$('#menu .item');
  const captions = await Promise.all(items.map((item) => item.evaluate((e) => e.textContent)));
  assert.ok(captions.includes(caption), `${caption} in the menu of Image${image}: ${captions}`);
  await items[captions.indexOf(caption)].click();
  await page.waitForSelector('#menu', { hidden: true });
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-chromium-'));
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-downloads-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 920 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(url);
    await ready(page);
    const firstResult = await page.$eval('body', (b) => Number(b.dataset.ready));
    const shown = await page.waitForFunction(() => performance.getEntriesByName('battlecalc-shown')[0]?.startTime);
    const firstShown = await shown.jsonValue();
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

    // A recalculation as the player starts it, with Enter: handler, drawing and keeping the setup.
    const recalculation = await page.$eval('#Edit1', (field) => {
      const started = performance.now();
      for (let i = 0; i < 100; ++i) field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
      return (performance.now() - started) / 100;
    });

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
    const folder = path.join(downloads, 'import');
    fs.mkdirSync(folder);
    fs.writeFileSync(path.join(folder, 'options.ini'), saved.replace(/^Troops=320$/m, 'Troops=450'), 'latin1');
    const table = execFileSync(cli, ['--dir', folder], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
    const [, loss, left] = table.match(/^ {3}1 .* (\d+) +(\d+)$/m);
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-options')]);
    await chooser.accept([path.join(folder, 'options.ini')]);
    await page.waitForFunction(() => document.getElementById('Edit14').value === '450');
    assert.deepStrictEqual([await text(page, 'Label40'), await text(page, 'Label10')], [loss, left]);

    // custom.ini: offered for export once imported, and exported as it came.
    assert.ok(await page.$eval('#export-custom', (b) => b.disabled));
    const custom = '[Customdefunitsmelee]\r\nDefence agains melee=400\r\nDefence agains ranged=400\r\n';
    fs.writeFileSync(path.join(folder, 'custom.ini'), custom, 'latin1');
    const [customChooser] = await Promise.all([page.waitForFileChooser(), page.click('#import-custom')]);
    await customChooser.accept([path.join(folder, 'custom.ini')]);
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
    console.log(`first result ${firstResult.toFixed(1)} ms after the page started loading, on the screen at ` +
                `${firstShown.toFixed(1)} ms; ` +
                `a recalculation (Enter) ${recalculation.toFixed(3)} ms`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
