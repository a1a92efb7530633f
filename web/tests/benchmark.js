// The web front-end's figures, in headless Chromium on the loopback: the
// module's size gzipped, the time from navigation to the first screen, and
// from a key to its next page presented. Run after ./web.sh --build:
//   node web/tests/benchmark.js [LOADS] [KEYS]
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const { serve, launch } = require('./browser.js');
const { kSite } = require('./site_fixture.js');
const { settled, type } = require('./player_page.js');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function gzippedBytes(name) {
  return zlib.gzipSync(fs.readFileSync(path.join(kSite, name)), { level: 9 }).length;
}

// Each load in a context of its own, so that nothing is cached.
async function firstScreenMs(browser, url, loads) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await settled(page);
    times.push(await page.evaluate(() => performance.getEntriesByName('tessalum-first-screen')[0].startTime));
    await context.close();
  }
  return times;
}

// Page turns forward and back on the sample course's first algebra page.
async function keyToScreenMs(browser, url, keys) {
  const page = await browser.newPage();
  await page.goto(url);
  await settled(page);
  await type(page, 'B C');
  await page.evaluate(() => performance.clearMeasures('tessalum-key-to-screen'));
  for (let i = 0; i < keys / 2; ++i) await type(page, '<Space> <BSpace>');
  const times = await page.evaluate(
      () => performance.getEntriesByName('tessalum-key-to-screen', 'measure').map((entry) => entry.duration));
  await page.close();
  return times;
}

async function main() {
  const loads = Number(process.argv[2] || 21);
  const keys = Number(process.argv[3] || 200);
  const site = await serve(kSite);
  const browser = await launch();
  try {
    const js = gzippedBytes('tessalum.js');
    const wasm = gzippedBytes('tessalum.wasm');
    const first = await firstScreenMs(browser, site.url, loads);
    const turns = await keyToScreenMs(browser, site.url, keys);
    const kib = (bytes) => (bytes / 1024).toFixed(1);
    console.log(`tessalum.js + tessalum.wasm gzipped: ${kib(js)} + ${kib(wasm)} = ${kib(js + wasm)} KiB`);
    console.log(`first screen after navigation, ${loads} loads: median ${median(first).toFixed(1)} ms, ` +
                `slowest ${Math.max(...first).toFixed(1)} ms`);
    console.log(`key to next page presented, ${turns.length} keys: median ${median(turns).toFixed(2)} ms, ` +
                `slowest ${Math.max(...turns).toFixed(2)} ms`);
  } finally {
    await browser.close();
    site.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
