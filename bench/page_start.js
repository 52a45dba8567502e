// How soon the page shows its first result, against a static snapshot of the page's own DOM (the
// same elements, texts and pictures as drawn, without the module and the script): the snapshot is
// what no calculator can beat. Both are opened side by side, alternating, from a server on
// 127.0.0.1 (gzip, as hosts serve pages) and from file://, each first in a fresh browser context
// with nothing cached (a player's first visit), then again in a context that has opened it before
// (a player coming back: the browser keeps what it compiled), and again with a setup of the
// player's own stored (which the page first shows once its module has drawn it, then at once from
// the first result it kept). The time is that of the frame with the first result on the screen (the
// page's mark "battlecalc-shown"; the snapshot marks its first frame the same way). On a machine
// busy with other work the time on the clock says more about the others than about the page, so the
// main thread's own processor time until then (from the browser's trace) is measured too, in a
// second opening of each: a traced page runs its scripts slower, which would tilt the clock against
// the page. Each page's time is divided by that of the snapshot opened next to it: the median of
// those ratios follows the page rather than the machine's moods, and their middle half shows how
// far a single pair strays. Prints the medians, their ratios and the files' sizes, raw and gzipped.
// Asserts nothing.
//   node bench/page_start.js PAGE_DIR [RUNS=15] [ROWS=first,again,own]
// Needs Debian's chromium and tests/web's node modules (npm ci there).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));

const pageDir = path.resolve(process.argv[2] || 'build-web/page');
const runs = Number(process.argv[3] || 15);
const rows = (process.argv[4] || 'first,again,own').split(',');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                 '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.css': 'text/css' };
// The page's folder, and the snapshot at /snapshot.html.
function serve(folder, snapshot) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
    const file = path.join(folder, path.normalize(name));
    if (name === '/snapshot.html') {
      response.writeHead(200, { 'Content-Type': 'text/html', 'Content-Encoding': 'gzip', 'Cache-Control': 'no-cache' });
      response.end(zlib.gzipSync(snapshot));
      return;
    }
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const type = kTypes[path.extname(file)] || 'application/octet-stream';
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
    if (type !== 'image/png' && /gzip/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
    }
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((ready) => server.listen(0, '127.0.0.1', () => ready(server)));
}

// The value below which the share `q` of the values lies, between neighbours where it falls
// between two.
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (sorted.length - 1) * q, below = Math.floor(at);
  return sorted[below] + (sorted[Math.min(below + 1, sorted.length - 1)] - sorted[below]) * (at - below);
};
const median = (values) => quantile(values, 0.5);

// The page as drawn, without its scripts, marking its first frame as the page marks the frame
// with the first result.
async function takeSnapshot(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 920 });
  await page.goto(url);
  await page.waitForSelector('body[data-ready]');
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    for (const script of copy.querySelectorAll('script, link[rel=manifest]')) script.remove();
    copy.querySelector('body').removeAttribute('data-ready');
    return '<!DOCTYPE html>\n' + copy.outerHTML;
  });
  await page.close();
  const mark = "<script>requestAnimationFrame(() => setTimeout(() => performance.mark('battlecalc-shown')));</script>";
  return html.replace('</body>', mark + '</body>');
}

// The clock time of the mark from the start of the navigation, in ms, or with `traced` the page's
// main thread's processor time until then; in `context` when given (which then keeps what it
// cached), else in a fresh one with the cache off.
async function shownAt(browser, url, context, traced) {
  const own = context || await browser.createBrowserContext();
  // A context that has opened pages before now and then refuses a new one for a moment (the
  // browser's own hiccup): it is asked again.
  let page;
  for (let attempt = 1; !page; ++attempt) {
    try {
      page = await own.newPage();
    } catch (error) {
      if (attempt === 5) throw error;
      await new Promise((resume) => setTimeout(resume, 200 * attempt));
    }
  }
  if (!context) await page.setCacheEnabled(false);
  await page.setViewport({ width: 1000, height: 920 });
  const trace = path.join(require('os').tmpdir(), `battlecalc-trace-${process.pid}.json`);
  if (traced)
    await page.tracing.start({ path: trace, categories: ['disabled-by-default-devtools.timeline', 'devtools.timeline', 'blink.user_timing'] });
  await page.goto(url);
  const shown = await page.waitForFunction(() => performance.getEntriesByName('battlecalc-shown')[0]?.startTime);
  const time = await shown.jsonValue();
  if (traced) await page.tracing.stop();
  if (context) await page.close();
  else await own.close();
  if (!traced) return time;
  const events = JSON.parse(fs.readFileSync(trace, 'utf8')).traceEvents;
  fs.rmSync(trace, { force: true });
  const mark = events.find((e) => e.name === 'battlecalc-shown');
  const start = events.filter((e) => e.name === 'navigationStart' && e.pid === mark.pid).map((e) => e.ts).sort((a, b) => a - b).pop();
  const busy = events.filter((e) => e.pid === mark.pid && e.tid === mark.tid && e.ph === 'X' && e.name === 'RunTask' &&
                                    e.ts >= start && e.ts < mark.ts)
    .reduce((sum, e) => sum + (e.tdur ?? e.dur), 0) / 1000;
  return busy;
}

// `runs` alternating pairs of the page and the snapshot; returns the line to print.
async function measure(browser, where, pageUrl, snapshotUrl, runs, again, own) {
  const contexts = {};
  if (again) {
    // A browser that has opened each twice (its compile cache keeps scripts from their second use).
    for (const [which, url] of [['page', pageUrl], ['snapshot', snapshotUrl]]) {
      contexts[which] = await browser.createBrowserContext();
      // A blank tab keeps the context between the openings: the browser may end one whose last
      // tab closed.
      await contexts[which].newPage();
      for (let i = 0; i < 2; ++i) await shownAt(browser, url, contexts[which], false);
    }
    if (own) {
      // Stored from the snapshot, of the same origin: the page would store its own setup over it.
      const page = await contexts.page.newPage();
      await page.goto(snapshotUrl);
      await page.evaluate(() => localStorage.setItem('battlecalc/options.ini', '[Parameters]\nTroops=612\n'));
      await page.close();
    }
  }
  const times = { page: [], snapshot: [] }, busy = { page: [], snapshot: [] }, ratios = [];
  for (let i = 0; i < runs; ++i) {
    // Alternating, so that neither always runs on the warmer machine.
    const order = i % 2 ? ['snapshot', 'page'] : ['page', 'snapshot'];
    for (const which of order) {
      const url = which === 'page' ? pageUrl : snapshotUrl;
      times[which].push(await shownAt(browser, url, contexts[which], false));
      busy[which].push(await shownAt(browser, url, contexts[which], true));
    }
    ratios.push(times.page[i] / times.snapshot[i]);
  }
  for (const context of Object.values(contexts)) await context.close();
  const page = median(times.page), snapshot = median(times.snapshot);
  const pageBusy = median(busy.page), snapshotBusy = median(busy.snapshot);
  return `${where}, ${own ? 'own setup' : again ? 'opened again' : 'first visit'}: first result ${page.toFixed(1)} ms, snapshot ` +
    `${snapshot.toFixed(1)} ms, ratio ${(page / snapshot).toFixed(2)} (of the pairs ${median(ratios).toFixed(2)}, ` +
    `their middle half ${quantile(ratios, 0.25).toFixed(2)} to ${quantile(ratios, 0.75).toFixed(2)}); ` +
    `main thread busy ${pageBusy.toFixed(1)} ms against ${snapshotBusy.toFixed(1)} ms, ratio ` +
    `${(pageBusy / snapshotBusy).toFixed(2)} (medians of ${runs})`;
}

const size = (name, bytes) =>
  `${name} ${(bytes.length / 1024).toFixed(1)} KB (gzip ${(zlib.gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KB)`;

async function main() {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--allow-file-access-from-files'],
  });
  const scratch = fs.mkdtempSync(path.join(require('os').tmpdir(), 'battlecalc-snapshot-'));
  let server = null;
  try {
    const snapshot = await takeSnapshot(browser, 'file://' + path.join(pageDir, 'index.html'));
    server = await serve(pageDir, snapshot);
    const hosted = `http://127.0.0.1:${server.address().port}/`;
    // From a folder the snapshot lies elsewhere and finds the page's pictures through its base.
    fs.writeFileSync(path.join(scratch, 'snapshot.html'),
                     snapshot.replace('<head>', `<head><base href="file://${pageDir}/">`));
    const places = { [hosted]: [hosted + 'index.html', hosted + 'snapshot.html'],
                     file: ['file://' + path.join(pageDir, 'index.html'), 'file://' + path.join(scratch, 'snapshot.html')] };
    for (const [where, [pageUrl, snapshotUrl]] of [['hosted (127.0.0.1, gzip)', places[hosted]], ['file://', places.file]])
      for (const [row, again, own] of [['first', false, false], ['again', true, false], ['own', true, true]])
        if (rows.includes(row)) console.log(await measure(browser, where, pageUrl, snapshotUrl, runs, again, own));
    const files = fs.readdirSync(pageDir).filter((name) => /\.(html|js|wasm|webmanifest)$/.test(name)).sort();
    console.log('sizes: ' + [...files.map((name) => size(name, fs.readFileSync(path.join(pageDir, name)))),
                             size('snapshot', Buffer.from(snapshot))].join(', '));
  } finally {
    await browser.close();
    if (server) server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
