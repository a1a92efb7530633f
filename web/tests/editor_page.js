// The lesson editor's page (author/) as the browser tests drive it: open,
// a source entered as typing would, the files it downloads, and the native
// tool that the editor must agree with.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { consoleErrors, kDeadlineMs } = require('./player_page.js');

const kBuild = path.resolve(__dirname, '../..', process.env.TESSALUM_BUILD || 'build');
const kTool = path.join(kBuild, 'authoring/tessalum-lesson');

function temporaryFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-editor-'));
}

// The source built by the native tool, as a teacher would.
function builtByTool(folder, source, name) {
  fs.writeFileSync(path.join(folder, name + '.lesson'), source);
  execFileSync(kTool, ['build', path.join(folder, name + '.lesson'), '-o', path.join(folder, name)]);
  return fs.readFileSync(path.join(folder, name));
}

async function openEditor(session) {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  const errors = consoleErrors(page);
  await page.goto(session.site.url + 'author/');
  await page.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                             { timeout: kDeadlineMs, polling: 'mutation' });
  return { page, errors };
}

// Puts `source` into the textarea as typing would, as lesson file `name`,
// and waits for its build.
async function enterSource(page, source, name = 'BAA') {
  const builds = await page.evaluate(() => Number(document.documentElement.dataset.builds));
  await page.$eval('#lesson-source', (area, text, lesson) => {
    document.getElementById('lesson-name').value = lesson;
    area.value = text;
    area.setSelectionRange(0, 0);
    area.dispatchEvent(new Event('input', { bubbles: true }));
  }, source, name);
  await page.waitForFunction((before) => Number(document.documentElement.dataset.builds) > before,
                             { timeout: kDeadlineMs, polling: 'mutation' }, builds);
}

// The files the page downloads, each once the browser has written it whole,
// in the order they finished. Listened for from here on: a download can
// finish before the click that started it has returned.
async function catchDownloads(page, folder) {
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder, eventsEnabled: true });
  const names = new Map();
  const finished = [];
  const waiting = [];
  client.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
  client.on('Browser.downloadProgress', (event) => {
    if (event.state !== 'completed') return;
    finished.push({ name: names.get(event.guid), bytes: fs.readFileSync(path.join(folder, event.guid)) });
    if (waiting.length) waiting.shift()(finished.shift());
  });
  return () => {
    if (finished.length) return Promise.resolve(finished.shift());
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        waiting.splice(waiting.indexOf(taken), 1);
        reject(new Error('no download finished'));
      }, kDeadlineMs);
      const taken = (download) => {
        clearTimeout(timer);
        resolve(download);
      };
      waiting.push(taken);
    });
  };
}

module.exports = { builtByTool, catchDownloads, enterSource, kBuild, kTool, openEditor, temporaryFolder };
