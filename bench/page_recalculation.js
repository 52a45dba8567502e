// How long a recalculation takes on the page as the player starts it, with Enter in a field: the
// handler, the module's run, the drawing and the keeping of the setup. The worked example's
// first field, 100 times in a row, in each of RUNS fresh pages; prints the median and the middle
// half of the runs' means. Asserts nothing.
//   node bench/page_recalculation.js PAGE_DIR [RUNS=9]
// Needs Debian's chromium and tests/web's node modules (npm ci there).
'use strict';
const path = require('path');
const puppeteer = require(path.join(__dirname, '../tests/web/node_modules/puppeteer-core'));

const pageDir = path.resolve(process.argv[2] || 'build-web/page');
const runs = Number(process.argv[3] || 9);

async function main() {
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           args: ['--headless', '--no-sandbox', '--disable-gpu'] });
  const means = [];
  try {
    for (let run = 0; run < runs; ++run) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1000, height: 920 });
      await page.goto('file://' + path.join(pageDir, 'index.html'));
      await page.waitForSelector('body[data-ready]');
      means.push(await page.$eval('#Edit1', (field) => {
        const started = performance.now();
        for (let i = 0; i < 100; ++i) field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
        return (performance.now() - started) / 100;
      }));
      await page.close();
    }
  } finally {
    await browser.close();
  }
  means.sort((a, b) => a - b);
  const at = (q) => means[Math.round((means.length - 1) * q)].toFixed(3);
  console.log(`a recalculation (Enter): median ${at(0.5)} ms, middle half ${at(0.25)} to ${at(0.75)} ms, ${runs} pages`);
}

main().catch((error) => { console.error(error); process.exit(1); });
