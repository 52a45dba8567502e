// The page's module against the desktop's engine on the player's two searches, on the same castle
// (bench/six_waves.ini): the 101-position balance sweep and "what does it take". Runs, in turn, the
// native optimiser_bench (one repetition of each row) and the same searches through the page's
// module under node (page_best_balance and page_what_it_takes, the calls the page makes), so that a
// machine that slows down slows both alike. Times are processor time per search; each round gives
// one ratio of module to native, and the median of those ratios is printed with their middle half.
// Builds nothing and asserts nothing.
//   node bench/page_engine.js NATIVE_BUILD_DIR WEB_BUILD_DIR [ROUNDS=11]
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const nativeBuild = path.resolve(process.argv[2] || 'build');
const webBuild = path.resolve(process.argv[3] || 'build-web');
const rounds = Number(process.argv[4] || 11);
const setup = fs.readFileSync(path.join(__dirname, 'six_waves.ini'));

// Each row: the native benchmark's name and the module's call.
const rows = [
  { name: 'balance sweep, 101 positions', native: 'BalanceSweep101Positions', call: 'page_best_balance',
    types: ['number'], args: [0] },
  { name: 'what does it take, six waves', native: 'WhatItTakesSixWaves', call: 'page_what_it_takes',
    types: [], args: [] },
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}
function quartiles(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return [sorted[Math.floor((sorted.length - 1) / 4)], sorted[Math.ceil(3 * (sorted.length - 1) / 4)]];
}

// Microseconds of processor time per call, over at least `seconds`.
function moduleTime(module, row, seconds) {
  const cpu = () => { const u = process.cpuUsage(); return u.user + u.system; };
  const start = cpu();
  let calls = 0;
  do {
    module.ccall(row.call, 'string', row.types, row.args);
    ++calls;
  } while (cpu() - start < seconds * 1e6);
  return (cpu() - start) / calls;
}

function nativeTimes() {
  const out = execFileSync(path.join(nativeBuild, 'bench/optimiser_bench'),
                           ['--benchmark_format=json', '--benchmark_min_time=0.3'], { encoding: 'utf8' });
  const times = {};
  for (const b of JSON.parse(out).benchmarks) times[b.name] = b.cpu_time;  // microseconds (the rows' unit)
  return times;
}

async function main() {
  const make = require(path.join(webBuild, 'module/battlecalc.js'));
  const module = await make({ print: () => {}, printErr: () => {} });
  module.putFile('/settings/options.ini', setup);
  module.ccall('page_start', 'string', ['string'], ['en-US']);
  for (const row of rows) module.ccall(row.call, 'string', row.types, row.args);  // the first, slower call
  const measured = rows.map(() => ({ native: [], module: [], ratio: [] }));
  for (let round = 0; round < rounds; ++round) {
    const native = nativeTimes();
    rows.forEach((row, i) => {
      const inModule = moduleTime(module, row, 0.3);
      measured[i].native.push(native[row.native]);
      measured[i].module.push(inModule);
      measured[i].ratio.push(inModule / native[row.native]);
    });
  }
  console.log(`${rounds} rounds, processor time per search, medians:`);
  rows.forEach((row, i) => {
    const m = measured[i];
    const [low, high] = quartiles(m.ratio);
    console.log(`${row.name.padEnd(30)} native ${median(m.native).toFixed(1).padStart(9)} us   module ` +
                `${median(m.module).toFixed(1).padStart(9)} us   module/native ${median(m.ratio).toFixed(1)}x ` +
                `(middle half ${low.toFixed(1)}-${high.toFixed(1)}x)`);
  });
}

main().catch((error) => { console.error(error); process.exit(1); });
