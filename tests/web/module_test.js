// The page's WebAssembly module under node gives the command line's texts: the worked example
// by hand, then every prepared settings folder of the command line's tests and random setups
// against the desktop's command line, text for text.
//   node module_test.js PAGE_DIR REPO_ROOT CLI_BATCH [RANDOM_SETUPS [SEED]]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const engines = require('./engines');

async function main() {
  const [pageDir, repo, batch, randomCount = '2000', seed = '1'] = process.argv.slice(2);
  const module = await engines.loadModule(pageDir);

  // The worked example: wave 1 loses 44 of 320 and leaves 276, wave 2 loses 48 and leaves 228.
  const worked = { files: { 'options.ini': fs.readFileSync(path.join(repo, 'tests/data/worked_example.ini'), 'latin1') } };
  const [text] = engines.moduleTexts(module, [worked]);
  assert.match(text, /^=== 0\n/);
  assert.match(text, /\n   1    90     135    55    44   276\n   2    90     135    55    48   228\n/);

  const setups = [...engines.preparedFolders(repo), ...engines.randomSetups(Number(randomCount), Number(seed))];
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-web-'));
  let differences = 0;
  try {
    const started = Date.now();
    const page = engines.moduleTexts(module, setups);
    const moduleMs = Date.now() - started;
    const desktop = engines.desktopTexts(batch, setups, scratch);
    assert.strictEqual(desktop.length, setups.length);
    setups.forEach((setup, n) => {
      if (page[n] !== desktop[n]) {
        if (++differences <= 5)
          console.error(`${setup.name}\n--- module:\n${page[n]}\n--- desktop:\n${desktop[n]}`);
      }
    });
    console.log(`${setups.length} setups (${setups.length - Number(randomCount)} prepared), ` +
                `${differences} differences; module ${(moduleMs / setups.length).toFixed(3)} ms a setup`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  assert.strictEqual(differences, 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
