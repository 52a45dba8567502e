// What the page's tests share: the WebAssembly modules loaded under node, the setups to
// compare (the prepared settings folders of the command line's tests and random ones), the
// command line's texts for a setup, from the module and from the desktop's command line, and the
// count of the messages a page in the browser shows.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

// The page's module (build-web/module/battlecalc.js, its WebAssembly beside it: the two the page
// carries inside) or the command line's (build-web/node/battlecalc_cli.js).
async function loadModule(script) {
  const make = require(path.resolve(script));
  return make({ print: () => {}, printErr: () => {} });
}

// C string literals, as the tests write their files: "a" "b" with C escapes.
function cString(source) {
  let out = '';
  const literal = /"((?:[^"\\]|\\.)*)"/g;
  for (let m; (m = literal.exec(source));) {
    out += m[1].replace(/\\(x[0-9a-fA-F]{1,2}|[0-7]{1,3}|.)/g, (all, e) => {
      if (e[0] === 'x') return String.fromCharCode(parseInt(e.slice(1), 16));
      if (/^[0-7]/.test(e)) return String.fromCharCode(parseInt(e, 8));
      return { n: '\n', r: '\r', t: '\t', '"': '"', '\\': '\\', "'": "'", a: '\x07', '0': '\0' }[e] ?? e;
    });
  }
  return out;
}

// Splits a brace's content at top-level commas.
function topLevelArguments(text) {
  const parts = [];
  let depth = 0, start = 0, inString = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (inString) {
      if (c === '\\') ++i;
      else if (c === '"') inString = false;
    } else if (c === '"') inString = true;
    else if ('({['.includes(c)) ++depth;
    else if (')}]'.includes(c)) --depth;
    else if (c === ',' && depth === 0) { parts.push(text.slice(start, i).trim()); start = i + 1; }
  }
  parts.push(text.slice(start).trim());
  return parts;
}

// The prepared folders of the command line's tests: rows {"name", options, custom, front, ...}
// of tests/cli, the files {"options.ini", ...} and {"custom.ini", ...} they write, and
// tests/data/*.ini.
function preparedFolders(repo) {
  const folders = [];
  const dir = path.join(repo, 'tests', 'cli');
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.cpp')).sort()) {
    const source = fs.readFileSync(path.join(dir, file), 'latin1');
    const constants = {};
    for (const m of source.matchAll(/(k\w+)\s*=\s*((?:\s*"(?:[^"\\]|\\.)*")+)\s*;/g)) constants[m[1]] = cString(m[2]);
    const value = (arg) => (arg === undefined || arg === 'nullptr' ? null
      : arg.startsWith('"') ? cString(arg) : arg in constants ? constants[arg] : undefined);
    for (const m of source.matchAll(/\n    \{"(\w+)",/g)) {
      // The row runs to the brace that closes it.
      let depth = 0, end = m.index + 5;
      for (let inString = false; end < source.length; ++end) {
        const c = source[end];
        if (inString) { if (c === '\\') ++end; else if (c === '"') inString = false; }
        else if (c === '"') inString = true;
        else if (c === '{') ++depth;
        else if (c === '}' && --depth === 0) break;
      }
      const row = source.slice(m.index + 5, end + 1);
      const args = topLevelArguments(row.slice(1, -1));
      const files = {};
      for (const f of row.matchAll(/\{"(options\.ini|custom\.ini)",\s*((?:\s*"(?:[^"\\]|\\.)*")+)\s*\}/g)) files[f[1]] = cString(f[2]);
      if (Object.keys(files).length === 0) {
        const options = value(args[1]), custom = value(args[2]);
        if (options === undefined || custom === undefined) continue;
        if (options !== null) files['options.ini'] = options;
        if (custom !== null) files['custom.ini'] = custom;
      }
      folders.push({ name: `${file}:${m[1]}`, files, front: args[3] === 'true' });
    }
  }
  const data = path.join(repo, 'tests', 'data');
  for (const file of fs.readdirSync(data).filter((f) => f.endsWith('.ini')).sort())
    folders.push({ name: file, files: { 'options.ini': fs.readFileSync(path.join(data, file), 'latin1') }, front: false });
  return folders;
}

// A random setup: a 64-bit linear congruential generator, so a seed gives the same setups.
function randomSetups(total, seed) {
  let state = BigInt(seed);
  const next = () => {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return Number(state >> 33n);
  };
  const pick = (list) => list[next() % list.length];
  const whole = (max) => String(next() % (max + 1));
  const decimal = () => pick([whole(100), whole(100), `${whole(60)}.${whole(99)}`, `-${whole(40)}.${whole(9)}`,
    `${whole(9)}.${whole(999999)}${whole(999999)}`, `${whole(5)}e${whole(3)}`, '0.1', '33.3', '12.75']);
  const soldiers = () => pick(['0', '0', whole(300), whole(3000), whole(100000), `${whole(900)}.${whole(9)}`,
    whole(2147483647), '2147483647']);
  const setups = [];
  for (let n = 0; n < total; ++n) {
    const lines = ['[Parameters]', `Troops=${pick([whole(500), whole(5000), whole(200000), '1', '320'])}`,
      `basewall=${pick(['40', '60', '80', '100', whole(300)])}`, `basemoat=${pick(['10', '20', '30', whole(100)])}`,
      `basegate=${pick(['20', '40', '60', '80', '100', whole(300)])}`];
    for (const key of ['commandermelee', 'commanderranged', 'commanderwall', 'commandermoat', 'commandergate',
      'castellanmelee', 'castellanranged', 'castellanwall', 'castellanmoat', 'castellangate'])
      lines.push(`${key}=${decimal()}`);
    for (let s = 1; s <= 5; ++s) lines.push(`slot${s}=${whole(8)}`);
    lines.push(`moat=${pick(['0', '35', '80', '110', whole(200)])}`, `gate=${pick(['0', '70', '120', '150'])}`);
    const waves = 1 + (next() % 6);
    for (let w = 1; w <= waves; ++w)
      for (const key of ['mnumber', 'rnumber', '1toolnumber', '2toolnumber', 'gatetoolnumber']) lines.push(`${key}${w}=${soldiers()}`);
    lines.push('[Tools type]');
    for (let w = 1; w <= waves; ++w)
      lines.push(`tooltype${w}=${whole(7)}`, `2ndtooltype${w}=${whole(7)}`, `gatetooltype${w}=${whole(4)}`);
    lines.push('[Off type]');
    for (let w = 1; w <= waves; ++w) lines.push(`mofftype${w}=${whole(14)}`, `rofftype${w}=${whole(14)}`);
    lines.push('[Def]', `mdeftype=${whole(9)}`, `rdeftype=${whole(9)}`, `Balance=-${whole(100)}`);
    if (next() % 4 === 0) lines.push(`Royalsentinel1=${whole(400)}`, `Veteranbowman2=${whole(400)}`);
    if (next() % 4 === 0) lines.push('[Off]', `Demon horror=${whole(400)}`, `Royal crossbowman=${whole(400)}`);
    const files = { 'options.ini': lines.join('\n') + '\n' };
    if (next() % 3 === 0)
      files['custom.ini'] = `[Customdefunitsmelee]\nDefence agains melee=${whole(400)}\nDefence agains ranged=${whole(400)}\n` +
        `[Customdefunitsranged]\nDefence agains melee=${whole(400)}\nDefence agains ranged=${whole(400)}\n` +
        `[Customoffmelee]\nPower=${whole(400)}\n[Customoffranged]\nPower=${decimal()}\n`;
    setups.push({ name: `random ${seed}/${n}`, files, front: next() % 2 === 0 });
  }
  return setups;
}

// Setups at the rounding edges: a castle value a hair beside a number halfway between two floats
// (2^k + 2^(k-24)), where only a 64-bit significand rounds it onto that halfway point and the
// label then shows the even float. A wider format keeps the hair and shows the other one.
function edgeSetups() {
  const setups = [];
  for (let k = 24; k <= 40; ++k) {
    const halfway = 2n ** BigInt(k) + 2n ** BigInt(k - 24);
    for (const [key, text] of [['castellanwall', `${halfway}.00000000000000000001`],
                               ['castellanwall', `${halfway - 1n}.99999999999999999999`],
                               ['castellanmoat', `${halfway}.000000000000000000001`],
                               ['castellanranged', `${halfway - 100n}.0000000000000000000001`]]) {
      setups.push({ name: `edge ${key}=${text}`, front: false,
                    files: { 'options.ini': `[Parameters]\nbasewall=0\nbasemoat=0\n${key}=${text}\nmnumber1=100\n` +
                                            '[Off type]\nmofftype1=1\n' } });
    }
  }
  return setups;
}

function argumentsOf(setup, dir) {
  return ['--dir', dir, ...(setup.front ? ['--front'] : [])];
}

// The texts the module's command line prints for each setup, as the batch program prints them.
function moduleTexts(module, setups) {
  return setups.map((setup, n) => {
    const dir = `/cases/${n}`;
    module.FS.mkdirTree(dir);
    for (const [name, text] of Object.entries(setup.files)) module.FS.writeFile(`${dir}/${name}`, Buffer.from(text, 'latin1'));
    const reply = JSON.parse(module.ccall('command_line', 'string', ['string'], [argumentsOf(setup, dir).join('\n')]));
    for (const name of Object.keys(setup.files)) module.FS.unlink(`${dir}/${name}`);
    module.FS.rmdir(dir);
    return `=== ${reply.status}\n${reply.out}--- err\n${reply.err}`;
  });
}

// The same through the desktop's batch program, the folders written to `scratch`.
function desktopTexts(batch, setups, scratch) {
  const lines = setups.map((setup, n) => {
    const dir = path.join(scratch, String(n));
    fs.mkdirSync(dir, { recursive: true });
    for (const [name, text] of Object.entries(setup.files)) fs.writeFileSync(path.join(dir, name), Buffer.from(text, 'latin1'));
    return argumentsOf(setup, dir).join('\t');
  });
  const output = execFileSync(batch, [], { input: lines.join('\n') + '\n', env: { ...process.env, LC_ALL: 'C' },
                                           maxBuffer: 1 << 30, encoding: 'utf8' });
  const texts = output.split(/^(?==== )/m);
  return texts.map((text, n) => text.split(path.join(scratch, String(n))).join(`/cases/${n}`));
}

// For a page under test, before its script runs (page.evaluateOnNewDocument): the messages the page
// shows, kept in window.shownMessages as they open.
const countMessages = () => {
  const show = HTMLDialogElement.prototype.showModal;
  window.shownMessages = [];
  HTMLDialogElement.prototype.showModal = function () {
    if (this.id === 'message') window.shownMessages.push(document.getElementById('message-text').textContent);
    return show.call(this);
  };
};

// Debian's chromium as the page tests drive it: headless, in the profile folder `profile`, without
// the browser's own network traffic.
function launchChromium(profile) {
  return require('puppeteer-core').launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

module.exports = { launchChromium, loadModule, preparedFolders, edgeSetups, randomSetups, moduleTexts, desktopTexts, argumentsOf, countMessages };
