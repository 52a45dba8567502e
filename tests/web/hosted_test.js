// The page served by nginx as the README advises any host, met as a player meets it: the host's
// headers, a new version reaching an open page, damaged links refused with the stored setup
// byte for byte as it was, a refused text's link, Back after a link and a full storage while
// typing. Each row reports on its own; any failed row fails the run.
//   node hosted_test.js PAGE_DIR BATTLECALC_CLI REPO
'use strict';
const assert = require('assert');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { countMessages, launchChromium } = require('./engines');
const { serveWithNginx } = require('./nginx_host');

const [pageDir, cli, repo] = process.argv.slice(2);

const ready = (page) => page.waitForSelector('body[data-ready]');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
// Every key the page keeps, with its text.
const storage = (page) => page.evaluate(() =>
  Object.fromEntries(Object.keys(localStorage).filter((key) => !key.startsWith('filler')).sort().map((key) => [key, localStorage.getItem(key)])));
// Byte for byte; a difference is named by its keys.
function sameStorage(seen, expected, what) {
  const keys = [...new Set([...Object.keys(seen), ...Object.keys(expected)])].filter((key) => seen[key] !== expected[key]);
  assert.deepStrictEqual(keys, [], `${what}: these keys changed`);
}
const options = (page) => page.evaluate(() => localStorage.getItem('battlecalc/options.ini'));
const field = (page, n) => page.$eval(`#Edit${n}`, (e) => e.value);

async function open(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => { if (/Content Security Policy/.test(message.text())) page.errors.push(message.text()); });
  await page.setViewport({ width: 1000, height: 900 });
  await page.evaluateOnNewDocument(countMessages);
  await page.evaluateOnNewDocument(() => document.addEventListener('securitypolicyviolation',
    (event) => console.error(`Content Security Policy refused ${event.violatedDirective}: ${event.blockedURI}`)));
  await page.goto(url);
  await ready(page);
  return page;
}

// A field typed as a player types it, then Enter.
async function enter(page, n, text) {
  await page.click(`#Edit${n}`, { clickCount: 3 });
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  await pause(400);
}

function commandLine(folder, ini, ...switches) {
  fs.mkdirSync(folder, { recursive: true });
  fs.writeFileSync(path.join(folder, 'options.ini'), ini);
  const run = spawnSync(cli, ['--dir', folder, ...switches], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
  return { status: run.status, out: run.stdout.trim(), err: run.stderr.trim() };
}

function get(address, name) {
  return new Promise((done, failed) => {
    http.get(address + name, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', failed);
  });
}

const rows = [];
const row = (name, body) => rows.push({ name, body });

row('the host serves the page as the README advises', async ({ host, browser }) => {
  for (const [name, type, cache] of [['index.html', 'text/html', 'no-cache'], ['sw.js', 'text/javascript', 'no-cache'],
                                     ['battlecalc.wasm', 'application/wasm'], ['battlecalc.js', 'text/javascript']]) {
    const { headers, body } = await get(host.address, name);
    assert.strictEqual(headers['content-type'].split(';')[0], type, name);
    assert.strictEqual(headers['content-encoding'], 'gzip', `${name} is sent compressed`);
    assert.ok(zlib.gunzipSync(body).equals(fs.readFileSync(path.join(pageDir, name))), name);
    if (cache) assert.strictEqual(headers['cache-control'], cache, name);
    assert.strictEqual(headers['x-content-type-options'], 'nosniff', name);
    const policy = headers['content-security-policy'];
    const scripts = policy.split(';').find((part) => part.trim().startsWith('script-src'));
    assert.ok(scripts && !/'unsafe-inline'|'unsafe-eval'/.test(scripts), policy);
  }
  // Under that policy the page runs: its first result and no refusal.
  const context = await browser.createBrowserContext();
  const page = await open(context, host.address + 'index.html');
  assert.match(await page.$eval('#Label10 .value', (label) => label.textContent), /^\d+$/);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

// Version A open; version B built into the host's folder: the open page says once that a new
// version is ready, runs A until the player loads B, and then runs B. The host here lets browsers
// keep every file for a year, so that B's files reach the page only past the HTTP cache.
row('a new version reaches an open page once the player loads it', async ({ browser, folder }) => {
  const site = path.join(folder, 'site');
  fs.cpSync(pageDir, site, { recursive: true });
  const careless = await serveWithNginx(site, { cache: 'max-age=31536000' });
  const context = await browser.createBrowserContext();
  try {
    const address = careless.address + 'index.html';
    const page = await open(context, address);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => {
      if (navigator.serviceWorker.controller) done();
      else navigator.serviceWorker.addEventListener('controllerchange', done);
    })));
    await page.reload();
    await ready(page);
    const build = () => page.evaluate(() => document.querySelector('meta[name="battlecalc-build"]')?.content ?? 'A');
    assert.strictEqual(await build(), 'A');
    assert.strictEqual(await page.$('#new-version'), null, 'no offer without a new version');

    // B: another index.html, and its service worker written by the build's own step.
    const index = path.join(site, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head><meta name="battlecalc-build" content="B">'));
    execFileSync('cmake', [`-DPAGE=${site}`, `-DIN=${path.join(repo, 'web/service_worker.js')}`, `-DOUT=${path.join(site, 'sw.js')}`,
                           '-P', path.join(repo, 'web/offline_files.cmake')]);

    for (let visit = 0; visit < 2; ++visit) {
      await page.reload();
      await ready(page);
      await page.waitForSelector('#new-version', { timeout: 20000 });
      assert.strictEqual(await page.$$eval('#new-version', (all) => all.length), 1, 'said once');
      assert.strictEqual(await build(), 'A', 'A runs until the player loads B');
      assert.doesNotMatch(await page.evaluate(() => fetch('index.html').then((r) => r.text())), /battlecalc-build/,
                          'A\'s page is answered with A\'s files alone');
    }
    assert.match(await page.$eval('#new-version', (e) => e.textContent), /^A new version of the calculator is ready\. Load it$/);
    await Promise.all([page.waitForNavigation(), page.click('#load-new-version')]);
    await ready(page);
    assert.strictEqual(await build(), 'B');
    assert.strictEqual(await page.$('#new-version'), null);
    const kept = await page.evaluate(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('battlecalc-'));
      const index = await (await caches.open(names[0])).match('index.html');
      return { names, index: index && await index.text() };
    });
    assert.strictEqual(kept.names.length, 1, 'A\'s files dropped');
    assert.match(kept.index, /battlecalc-build" content="B"/);
    assert.deepStrictEqual(page.errors, []);
  } finally {
    await context.close();
    await careless.stop();
  }
});

// The command line's link of a setup with escapes in it ("1,5" as "%2C"), damaged on its way.
function damagedLinks(link) {
  const body = link.indexOf('_') + 1;
  const separator = link.lastIndexOf('_', link.length - 10);
  const check = link.slice(0, body - 1);
  const flipAt = body + 2;
  return [
    ['cut', link.slice(0, link.length - 7)],
    ['cut at a separator', link.slice(0, separator)],
    ['bit flip', link.slice(0, flipAt) + String.fromCharCode(link.charCodeAt(flipAt) ^ 1) + link.slice(flipAt + 1)],
    ['%25', link.replace(/%/g, '%25')],
    ['overlong', link + '0'],
    ['odd characters', link.slice(0, body + 3) + '+ä' + link.slice(body + 3)],
    ['newer version', link.replace('#s2=', '#s3=')],
    ['extra token', link + '_7'],
    ['bad check', check.slice(0, -1) + (check.endsWith('0') ? '1' : '0') + link.slice(body - 1)],
  ];
}

// The worked example with texts the calculation refuses: "1,5" in an English setup, blanks and
// quotes the load keeps.
const kEscapes = (worked) => worked.replace(/^\[Parameters\]$/m, '[Parameters]\ncastellangate=1,5')
  .replace(/^commandermelee=.*$/m, 'commandermelee=" 5"').replace(/^basemoat=.*$/m, 'basemoat=""7""');

row('damaged links are refused, the stored setup kept byte for byte', async ({ host, browser, folder, worked, report }) => {
  const { out: link } = commandLine(path.join(folder, 'escapes'), kEscapes(worked), '--link');
  assert.match(link, /^#s2=\d+\.[0-9A-F]{8}_.*%2C/);
  const context = await browser.createBrowserContext();
  const address = host.address + 'index.html';
  const own = await open(context, address);
  await enter(own, 14, '222');
  // Settled: the next visit keeps its first result beside the setup.
  await own.reload();
  await ready(own);
  await pause(600);
  const before = await storage(own);
  assert.match(await options(own), /^Troops=222\r?$/m);
  await own.close();
  const failures = [];
  for (const [kind, damaged] of damagedLinks(link)) {
    try {
      const page = await open(context, address + damaged);
      await page.waitForSelector('#message[open]');
      await pause(400);
      const shown = await page.evaluate(() => window.shownMessages);
      assert.strictEqual(shown.length, 1, JSON.stringify(shown));
      assert.match(shown[0], kind === 'newer version' ? /^The setup link was made by a newer version of the calculator \(link version 3/
        : /^The setup link is damaged: it holds no setup this calculator can read\.$/);
      assert.strictEqual(await field(page, 14), '222');
      sameStorage(await storage(page), before, 'the stored setup byte for byte');
      assert.deepStrictEqual(page.errors, []);
      await page.close();
      report(`  ok - ${kind}`);
    } catch (error) {
      report(`  not ok - ${kind}: ${error.message}`);
      failures.push(kind);
    }
  }
  await context.close();
  assert.deepStrictEqual(failures, []);
});

// A text the calculation refuses travels as the field holds it: the page shows it as the command
// line's start holds it, refuses it with the same message, and "Copy link" gives the same link.
row('a refused text\'s link opens refused and comes back the same', async ({ host, browser, folder, worked }) => {
  const sent = commandLine(path.join(folder, 'refused'), kEscapes(worked), '--front', '--link');
  assert.strictEqual(sent.status, 0, sent.err);
  assert.notStrictEqual(sent.err, '', 'the start shows a message');
  const context = await browser.createBrowserContext();
  const address = host.address + 'index.html';
  await context.overridePermissions(new URL(address).origin, ['clipboard-read', 'clipboard-write']);
  const page = await open(context, address + sent.out);
  assert.deepStrictEqual([await field(page, 13), await field(page, 4), await field(page, 2)], ['1,5', ' 5', '"7"']);
  assert.ok(await page.$eval('#CheckBox1 input', (box) => box.checked), 'FRONT ticked as the link has it');
  const shown = await page.evaluate(() => window.shownMessages);
  // The command line names where its start read a text; the page, opened by a link, does not.
  const said = sent.err.split('\n').map((line) => line.replace(/^options\.ini \[[^\]]*\] [^:]*: /, ''));
  assert.ok(shown.length >= 1, 'refused again');
  for (const message of shown) assert.ok(said.includes(message.split('\n')[0]), `${message} among ${JSON.stringify(said)}`);
  while (await page.$('#message[open]')) { await page.click('#message-ok'); await pause(100); }
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('link-said').textContent !== '');
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), address + sent.out);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

// A link opened over the player's own page is a step Back undoes: the stored setup shown again,
// nothing written; a change after that is made to the player's own setup.
row('Back after a link shows the stored setup again', async ({ host, browser, folder, worked }) => {
  const { out: link } = commandLine(path.join(folder, 'worked'), worked, '--link');
  const context = await browser.createBrowserContext();
  const address = host.address + 'index.html';
  const page = await open(context, address);
  await enter(page, 14, '222');
  await page.reload();
  await ready(page);
  await pause(600);
  const before = await storage(page);
  await page.goto(address + link);
  await page.waitForFunction(() => document.getElementById('Edit14').value === '320');
  await pause(400);
  sameStorage(await storage(page), before, 'a link shown writes nothing');
  await page.goBack();
  await page.waitForFunction(() => document.getElementById('Edit14').value === '222' && document.body.dataset.ready);
  assert.strictEqual(await page.evaluate(() => location.hash), '');
  await pause(400);
  sameStorage(await storage(page), before, 'Back writes nothing');
  await enter(page, 15, '9');
  assert.match(await options(page), /^Troops=222\r?$/m);
  assert.match(await options(page), /^mnumber1=9\r?$/m);
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

// A storage full to the last character: a number typed key by key writes nothing until it is
// entered, that write fails, the notice says what is kept, and the next visit opens it.
row('a full storage keeps the last whole setup', async ({ host, browser }) => {
  const context = await browser.createBrowserContext();
  const address = host.address + 'index.html';
  const page = await open(context, address);
  await enter(page, 15, '12');
  const kept = await options(page);
  assert.match(kept, /^mnumber1=12\r?$/m);
  await page.evaluate(() => {
    let size = 1 << 20;
    for (let n = 0; size >= 1;) {
      try { localStorage.setItem(`filler${n}`, 'x'.repeat(size)); ++n; } catch (e) { size = Math.floor(size / 2); }
    }
    // The last characters, too few for another key: the first filler grown one at a time.
    for (let grown = localStorage.getItem('filler0'); ; grown += 'x') {
      try { localStorage.setItem('filler0', grown + 'x'); } catch (e) { break; }
    }
  });
  await page.click('#Edit15', { clickCount: 3 });
  for (const key of '8000000') {
    await page.keyboard.type(key);
    await pause(400);
    assert.strictEqual(await options(page), kept, 'nothing half typed is written');
  }
  await page.keyboard.press('Enter');
  await page.waitForSelector('#notice:not([hidden])');
  assert.match(await page.$eval('#notice', (e) => e.textContent),
               /could not keep the setup \(its storage for this page is full\): the page goes on with it, but the next visit opens the setup last kept/);
  assert.strictEqual(await options(page), kept);
  await page.reload();
  await ready(page);
  assert.strictEqual(await field(page, 15), '12');
  await page.evaluate(() => Object.keys(localStorage).filter((key) => key.startsWith('filler')).forEach((key) => localStorage.removeItem(key)));
  assert.deepStrictEqual(page.errors, []);
  await context.close();
});

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-hosted-'));
  const host = await serveWithNginx(pageDir);
  const browser = await launchChromium(path.join(folder, 'profile'));
  const worked = fs.readFileSync(path.join(repo, 'tests/data/worked_example.ini'), 'utf8');
  const only = process.env.BATTLECALC_ROW;
  let failed = 0;
  try {
    for (const { name, body } of rows) {
      if (only && !name.includes(only)) continue;
      const lines = [];
      try {
        await body({ host, browser, folder, worked, report: (line) => lines.push(line) });
        console.log(`ok - ${name}`);
      } catch (error) {
        ++failed;
        console.log(`not ok - ${name}: ${error.stack || error}`);
      }
      for (const line of lines) console.log(line);
    }
  } finally {
    await browser.close();
    await host.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  if (failed) process.exit(1);
}

main().catch((error) => { console.error(error); process.exit(1); });
