// The site as the tests serve it: the built site, and beside it a folder for
// each golden screen case with its lessons built and its expected screen and
// screenshot taken from the headless front-end.
'use strict';

const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const kRoot = path.resolve(__dirname, '../..');
const kSite = path.join(kRoot, 'build-web/site');
const kBuild = path.join(kRoot, process.env.TESSALUM_BUILD || 'build');
const kCases = path.join(kRoot, 'tests/golden/cases');

// A folder with the built site's files linked in, to which cases are added.
function makeSiteFolder({ leaveOut = [] } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-site-'));
  for (const name of fs.readdirSync(kSite)) {
    if (!leaveOut.includes(name)) fs.symlinkSync(path.join(kSite, name), path.join(folder, name));
  }
  return folder;
}

// Builds the case's lessons into site/cases/NAME/ and plays its keys on the
// headless front-end there: the dump, the report and the screenshot.
function prepareCase(site, name) {
  const source = path.join(kCases, name);
  const folder = path.join(site, 'cases', name);
  fs.mkdirSync(folder, { recursive: true });
  const lessons = [];
  for (const file of fs.readdirSync(source)) {
    if (!file.endsWith('.lesson')) continue;
    const lesson = path.basename(file, '.lesson');
    execFileSync(path.join(kBuild, 'authoring/tessalum-lesson'),
                 ['build', path.join(source, file), '-o', path.join(folder, lesson)]);
    lessons.push(lesson);
  }
  const keys = fs.readFileSync(path.join(source, 'keys'), 'utf8').trim();
  const screenshot = path.join(site, 'cases', name + '.png');
  const headless = spawnSync(path.join(kBuild, 'tessalum'),
                             ['--headless', `--keys=${keys}`, `--screenshot=${screenshot}`, `--dir=${folder}`],
                             { encoding: 'utf8' });
  const report = headless.stderr.split('\n').filter((line) => line.startsWith('tessalum: '));
  return { name, keys, lessons, dump: headless.stdout, status: headless.status, report,
           screenshot: `cases/${name}.png`, course: `cases/${name}/` };
}

function caseNames() {
  return fs.readdirSync(kCases).filter((name) => fs.existsSync(path.join(kCases, name, 'keys'))).sort();
}

module.exports = { makeSiteFolder, prepareCase, caseNames, kSite, kBuild };
