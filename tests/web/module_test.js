// The WebAssembly modules under node: the page's session shows the worked example's 44 and 276
// from a stored options.ini; the command line built from the same layers gives the desktop's
// texts for every prepared settings folder of the command line's tests, for setups at the
// rounding edges of the 80-bit format and for random setups, text for text.
//   node module_test.js WEB_BUILD_DIR REPO_ROOT CLI_BATCH [RANDOM_SETUPS [SEED]]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const engines = require('./engines');

async function main() {
  const [web, repo, batch, randomCount = '2000', seed = '1'] = process.argv.slice(2);
  const workedExample = fs.readFileSync(path.join(repo, 'tests/data/worked_example.ini'));

  // The page's session starts on the stored worked example: wave 1 loses 44 of 320 and leaves
  // 276, wave 2 loses 48 and leaves 228; the labels say so, the left ones in green.
  const page = await engines.loadModule(path.join(web, 'module/battlecalc.js'));
  page.putFile('/settings/options.ini', workedExample);
  const changes = page.calls.page_start('en-US');
  const label = (n) => changes.controls.find(({ kind, number }) => kind === 'label' && number === n);
  assert.deepStrictEqual([label(40).text, label(10).text, label(41).text, label(11).text], ['44', '276', '48', '228']);
  assert.strictEqual(label(10).colour, '#008000');
  assert.deepStrictEqual(changes.messages, []);

  // The module exports what its declaration (web/page.d.ts) names, and nothing else the page
  // could call: its file exports are for its own file functions (web/module_files.js).
  const declared = fs.readFileSync(path.join(repo, 'web/page.d.ts'), 'utf8').match(/^\s+page_\w+(?=\()/gm).map((name) => name.trim());
  const ownFiles = fs.readFileSync(path.join(repo, 'web/module_files.js'), 'utf8').match(/'page_\w+'/g).map((name) => name.slice(1, -1));
  const exported = Object.keys(page).filter((key) => /^_page_/.test(key)).map((key) => key.slice(1));
  assert.ok(declared.length > 20, `declared: ${declared}`);
  assert.deepStrictEqual(declared.filter((name) => !exported.includes(name)), [], 'declared but not exported');
  assert.deepStrictEqual(exported.filter((name) => !declared.includes(name) && !ownFiles.includes(name)), [], 'exported but not declared');

  // Every message of the catalogue in German, as a German page words it with its translations:
  // each translated one German, its parts all in place, the others as they are.
  const html = fs.readFileSync(path.join(web, 'page/index.html'), 'utf8');
  const data = JSON.parse(html.match(/<script type="application\/json" id="page-tables">([^]*?)<\/script>/)[1]);
  page.translate = (context, english) => data.german[context + '\u0004' + english] || '';
  const marks = (text) => (text.match(/<[1-9]>/g) || []).sort().join();
  const catalogue = page.calls.page_catalogue();
  assert.ok(catalogue.length > 20);
  for (const { english, translated, text } of catalogue) {
    assert.strictEqual(marks(text), marks(english), `${english}: its parts`);
    if (translated) assert.notStrictEqual(text, english, `${english}: in German`);
    else assert.strictEqual(text, english);
  }
  page.translate = undefined;

  const module = await engines.loadModule(path.join(web, 'node/battlecalc_cli.js'));
  const worked = { files: { 'options.ini': workedExample.toString('latin1') } };
  const [text] = engines.moduleTexts(module, [worked]);
  assert.match(text, /^=== 0\n/);
  assert.match(text, /\n   1    90     135    55    44   276\n   2    90     135    55    48   228\n/);

  const setups = [...engines.preparedFolders(repo), ...engines.edgeSetups(),
                  ...engines.randomSetups(Number(randomCount), Number(seed))];
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'battlecalc-web-'));
  let differences = 0;
  try {
    const started = Date.now();
    const texts = engines.moduleTexts(module, setups);
    const moduleMs = Date.now() - started;
    const desktop = engines.desktopTexts(batch, setups, scratch);
    assert.strictEqual(desktop.length, setups.length);
    setups.forEach((setup, n) => {
      if (texts[n] !== desktop[n]) {
        if (++differences <= 5)
          console.error(`${setup.name}\n--- module:\n${texts[n]}\n--- desktop:\n${desktop[n]}`);
      }
    });
    console.log(`${setups.length} setups (${setups.length - Number(randomCount)} prepared or at rounding edges), ` +
                `${differences} differences; module ${(moduleMs / setups.length).toFixed(3)} ms a setup`);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  assert.strictEqual(differences, 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
