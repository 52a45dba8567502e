// The page served by nginx from 127.0.0.1 as the README advises any host: a setup sent as the
// command line's --link opens on the page with the command line's results, and the stored setup
// stays until the player changes something; "Copy link" gives the same link back. Damaged, too long and newer links are
// refused with one message each, the stored setup untouched. Loaded once, the page opens again with
// the network off. A browser without WebAssembly is told the page cannot calculate. With
// SCREENSHOT, the link opened on a phone in a fresh profile is saved there to look at.
//   node link_test.js PAGE_DIR BATTLECALC_CLI REPO [SCREENSHOT]
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { countMessages, launchChromium } = require('./engines');
const { serveWithNginx } = require('./nginx_host');

const [pageDir, cli, repo, screenshot] = process.argv.slice(2);

// The page's folder served by nginx, as the README advises a host to serve it.
async function serve() {
  const host = await serveWithNginx(pageDir);
  let stopped = null;
  return { address: () => ({ port: host.port }), off: () => (stopped ??= host.stop()) };
}

// The command line on the worked example with FRONT ticked: its link and its results.
function commandLine(folder) {
  fs.copyFileSync(path.join(repo, 'tests/data/worked_example.ini'), path.join(folder, 'options.ini'));
  const run = (...options) => execFileSync(cli, ['--dir', folder, '--front', ...options],
                                           { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  const link = run('--link').trim();
  const waves = JSON.parse(run('--json')).waves.map((wave) => [String(wave.loss), String(wave.left)]);
  return { link, waves };
}

const ready = (page) => page.waitForSelector('body[data-ready]');
const stored = (page) => page.evaluate(() => localStorage.getItem('battlecalc/options.ini'));
const shownWaves = (page) => page.evaluate(() =>
  battleCalcPage.data.results.map(({ loss, left }) => [loss, left].map((n) => document.querySelector(`#Label${n} .value`).textContent)));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(browser, url, viewport = { width: 1000, height: 900 }, before = countMessages) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(before);
  await page.goto(url);
  await ready(page);
  return page;
}

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-link-'));
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launchChromium(path.join(folder, 'profile'));
  try {
    const { link, waves } = commandLine(folder);
    assert.match(link, /^#s2=[0-9A-Za-z._~!%-]+$/);

    // A player's own setup, stored.
    const own = await open(browser, address);
    await own.click('#Edit14', { clickCount: 3 });
    await own.keyboard.type('500');
    await own.keyboard.press('Enter');
    await pause(400);
    const kept = await stored(own);
    assert.match(kept, /^Troops=500\r?$/m);
    await own.close();

    // The link: the command line's results, FRONT ticked; the stored setup untouched.
    const linked = await open(browser, address + link);
    assert.deepStrictEqual(await shownWaves(linked), waves);
    assert.ok(await linked.$eval('#CheckBox1 input', (box) => box.checked), 'FRONT ticked as the link has it');
    await pause(400);
    assert.strictEqual(await stored(linked), kept, 'the stored setup stays while the linked one is unchanged');
    assert.deepStrictEqual(await linked.evaluate(() => window.shownMessages), []);

    // "Copy link" gives the command line's link back.
    await browser.defaultBrowserContext().overridePermissions(new URL(address).origin, ['clipboard-read', 'clipboard-write']);
    await linked.click('#copy-link');
    await linked.waitForFunction(() => document.getElementById('link-said').textContent !== '');
    assert.strictEqual(await linked.evaluate(() => navigator.clipboard.readText()), address + link);

    // A change makes the linked setup the player's: stored, and the address without the link.
    await linked.click('#Edit14', { clickCount: 3 });
    await linked.keyboard.type('321');
    await linked.keyboard.press('Enter');
    await pause(400);
    assert.match(await stored(linked), /^Troops=321\r?$/m);
    assert.match(await stored(linked), /^mnumber1=100\r?$/m);
    assert.strictEqual(await linked.evaluate(() => location.hash), '');
    const nowKept = await stored(linked);
    assert.deepStrictEqual(linked.errors, []);
    await linked.close();

    // Links that are no setup: one message each, the stored setup and the fields as they were.
    const kRefused = [
      ['damaged', '#s2=320_%ZZ', /^The setup link is damaged/],
      ['too long', '#s2=' + '1'.repeat(2100), /^The setup link is too long: it has 2103 characters/],
      ['newer', '#s3=320', /^The setup link was made by a newer version of the calculator \(link version 3/],
      ['earlier', '#s1=320_10', /^The setup link was made by an earlier version of the calculator \(link version 1/],
    ];
    for (const [row, fragment, message] of kRefused) {
      const page = await open(browser, address + fragment);
      await page.waitForSelector('#message[open]');
      await pause(400);
      assert.strictEqual(await stored(page), nowKept, `${row}: the stored setup untouched`);
      assert.strictEqual(await page.$eval('#Edit14', (field) => field.value), '321', row);
      const shown = await page.evaluate(() => window.shownMessages);
      assert.strictEqual(shown.length, 1, `${row}: ${JSON.stringify(shown)}`);
      assert.match(shown[0], message, row);
      assert.deepStrictEqual(page.errors, [], row);
      await page.close();
    }

    // A German browser names the control in German.
    const german = await open(browser, address, undefined, () => Object.defineProperty(navigator, 'language', { get: () => 'de-DE' }));
    assert.strictEqual(await german.$eval('#copy-link', (button) => button.textContent), 'Link kopieren');
    await german.close();

    // Offline: once loaded, the page opens again with the server gone and the network off.
    const offline = await open(browser, address);
    await offline.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => {
      if (navigator.serviceWorker.controller) done();
      else navigator.serviceWorker.addEventListener('controllerchange', done);
    })));
    // Installable: the browser reads the manifest and finds nothing missing.
    const cdp = await offline.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, []);
    assert.match(manifest.url, /manifest\.webmanifest$/);
    assert.deepStrictEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await server.off();
    await offline.setOfflineMode(true);
    await offline.reload();
    await ready(offline);
    assert.match(await offline.$eval('#Label10 .value', (label) => label.textContent), /^\d+$/);
    assert.deepStrictEqual(await offline.evaluate(() => window.shownMessages), []);
    assert.deepStrictEqual(offline.errors, []);
    await offline.close();
    console.log(`link ${link.length} characters: ${link}`);

    // A browser without WebAssembly, in a fresh profile where the page shows its first result at
    // once: the page says it cannot calculate.
    const bareServer = await serve();
    const bare = await (await browser.createBrowserContext()).newPage();
    await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await bare.goto(`http://127.0.0.1:${bareServer.address().port}/index.html`);
    await bare.waitForSelector('#message[open]');
    assert.match(await bare.$eval('#message-text', (e) => e.textContent), /^The calculator could not start in this browser: /);
    await bare.browserContext().close();
    await bareServer.off();

    // As a player: the link opened on a phone in a fresh profile, for a look.
    if (screenshot) {
      const phoneServer = await serve();
      const phoneAddress = `http://127.0.0.1:${phoneServer.address().port}/index.html`;
      const context = await browser.createBrowserContext();
      const phone = await context.newPage();
      await phone.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
      await phone.goto(phoneAddress + link);
      await ready(phone);
      await phone.screenshot({ path: screenshot });
      await context.close();
      await phoneServer.off();
    }
  } finally {
    await browser.close();
    await server.off();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
