// Lighthouse's mobile and desktop profiles on the browser's site (after
// ./web.sh --build), served compressed on the loopback as a host should
// serve it, in Debian's Chromium. Prints the medians of RUNS runs a profile
// (default 5): the performance score, Largest Contentful Paint, Cumulative
// Layout Shift, Total Blocking Time, First Contentful Paint, Speed Index.
//   bench/web/run.sh [RUNS]
// Each run starts from an empty cache, as a first visit does (the service
// worker's later visits are faster still).
import { createRequire } from 'node:module';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

const require = createRequire(import.meta.url);
const { serveFolder } = require('../../web/tests/static_server.js');
const { kSite } = require('../../web/tests/site_fixture.js');

const kChromium = process.env.TESSALUM_CHROMIUM || '/usr/bin/chromium';
const kMetrics = [
  ['largest-contentful-paint', 'LCP', (value) => `${(value / 1000).toFixed(2)} s`],
  ['cumulative-layout-shift', 'CLS', (value) => value.toFixed(3)],
  ['total-blocking-time', 'TBT', (value) => `${Math.round(value)} ms`],
  ['first-contentful-paint', 'FCP', (value) => `${(value / 1000).toFixed(2)} s`],
  ['speed-index', 'SI', (value) => `${(value / 1000).toFixed(2)} s`],
];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function runProfile(url, port, config, runs) {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const { lhr } = await lighthouse(url, { port, onlyCategories: ['performance'], logLevel: 'error' }, config);
    if (lhr.runtimeError) throw new Error(lhr.runtimeError.message);
    results.push(lhr);
  }
  const line = [`performance ${median(results.map((lhr) => lhr.categories.performance.score)).toFixed(2)}`];
  for (const [audit, name, shown] of kMetrics) {
    line.push(`${name} ${shown(median(results.map((lhr) => lhr.audits[audit].numericValue)))}`);
  }
  return line.join(', ');
}

async function main() {
  const runs = Number(process.argv[2] || 5);
  const server = await serveFolder(kSite, { compress: true });
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: kChromium, chromeFlags: flags });
  try {
    console.log(`Lighthouse ${(await import('lighthouse/package.json', { with: { type: 'json' } })).default.version}, ` +
                `${runs} runs a profile, medians:`);
    console.log(`mobile:  ${await runProfile(server.url, chrome.port, undefined, runs)}`);
    console.log(`desktop: ${await runProfile(server.url, chrome.port, desktopConfig, runs)}`);
  } finally {
    await chrome.kill();
    await server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
