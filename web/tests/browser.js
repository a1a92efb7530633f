// Headless Chromium for the tests and benchmarks, and the site served on the
// loopback, each started afresh and stopped at the end.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const net = require('node:net');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.TESSALUM_CHROMIUM || '/usr/bin/chromium';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Serves `folder` at http://127.0.0.1:PORT/ until stop().
async function serve(folder) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', folder],
                       { stdio: ['ignore', 'ignore', 'pipe'] });
  // The server says nothing until it serves, so wait for its port to answer.
  const deadline = Date.now() + 10000;
  for (;;) {
    const answered = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.once('error', () => resolve(false));
    });
    if (answered) break;
    if (Date.now() > deadline || server.exitCode !== null) throw new Error('the site could not be served');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: kChromium, headless: true, args, ignoreDefaultArgs: ['--headless=new'] });
  // Each new page starts as a first visit: the player keeps a student's place
  // in the browser's storage, which the pages of one browser would share.
  // Cleared when a tab opens its first page, it lasts through its reloads.
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async () => {
    const page = await newPage();
    await page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('tessalum-tests-tab') !== null) return;
      sessionStorage.setItem('tessalum-tests-tab', '');
      localStorage.clear();
    });
    return page;
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

function haveChromium() {
  return fs.existsSync(kChromium);
}

module.exports = { serve, launch, haveChromium };
