// A class's results in the browser: the player's page offers "Save my
// results" once the exercises' score is shown, and the file it saves is the
// one `tessalum --results` writes for the same keys and name; the editor's
// site makes the class report in the page (author/report.html) from files
// given to it, the very page `tessalum-lesson report` writes of them.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test, after } = require('node:test');

const { useSession } = require('./session.js');
const { kBuild, kSite } = require('./site_fixture.js');
const { catchDownloads, kTool } = require('./editor_page.js');
const { consoleErrors, kDeadlineMs, type } = require('./player_page.js');
const { wcagViolations } = require('./wcag.js');

const kRoot = path.resolve(__dirname, '../..');
const kPlayer = path.join(kBuild, 'tessalum');
const kCourse = path.join(kSite, 'course');
const kSources = path.join(kRoot, 'course');

const folders = [];
function temporaryFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-class-'));
  folders.push(folder);
  return folder;
}
after(() => folders.forEach((folder) => fs.rmSync(folder, { recursive: true, force: true })));

// The exercises' answer letters, from the lesson file the site plays.
function exerciseKey() {
  const bytes = fs.readFileSync(path.join(kCourse, 'BCC'));
  let key = '';
  for (let at = 0; at + 40 <= bytes.length; at += 40) {
    if (bytes.toString('latin1', at, at + 3) === ':RC') key += String.fromCharCode(bytes[at + 3]);
  }
  return key;
}

// The keys that open the exercises, type `choices` ('O' omits) and go on to
// the score, declining the review.
function exerciseKeys(choices) {
  let keys = 'B C <Space>';
  for (const choice of choices) keys += choice === 'O' ? ' O' : ` ${choice} <Space>`;
  return keys + ' <Space>' + (choices.includes('O') ? ' <Space>' : '');
}

// A student's choices: wrong where `wrongEvery` says, with another letter.
function choicesOf(key, wrongEvery, shift) {
  return [...key].map((letter, q) => {
    if (q % wrongEvery !== 0) return letter;
    return 'ABCDE'[('ABCDE'.indexOf(letter) + shift) % 5];
  }).join('');
}

function playNatively(folder, keys, options) {
  execFileSync(kPlayer, ['--headless', '--keys=' + keys, '--dir=' + kCourse, ...options], { cwd: folder, stdio: 'ignore' });
}

const withoutDate = (text) => text.replace(/^date .*$/m, 'date');

describe('a class\'s results in the browser', () => {
  const session = useSession();

  test('"Save my results" shows once the score is shown and saves what --results writes', async () => {
    const key = exerciseKey();
    const choices = choicesOf(key, 4, 2).replace(/^(.{6})./, '$1O');
    const { page, errors } = await session.openPage();
    assert.equal(await page.$eval('#results-saving', (bar) => bar.hidden), true, 'nothing to save before the score');
    const keys = exerciseKeys(choices);
    const beforeScore = keys.slice(0, keys.lastIndexOf(' <Space>'));
    await type(page, beforeScore.slice(0, beforeScore.lastIndexOf(' <Space>')));
    assert.equal(await page.$eval('#results-saving', (bar) => bar.hidden), true, 'not before the score');
    await type(page, keys.slice(beforeScore.lastIndexOf(' <Space>')));
    await page.waitForFunction(() => !document.getElementById('results-saving').hidden,
                               { timeout: kDeadlineMs, polling: 'mutation' });

    assert.deepEqual(await wcagViolations(page), [], 'the name and the button are labelled');
    const folder = temporaryFolder();
    const downloaded = await catchDownloads(page, folder);
    await page.type('#results-name', 'Zoë  Ann');
    await page.click('#save-results');
    const saved = await downloaded();
    assert.equal(saved.name, 'results-Zoë-Ann.txt');
    const text = saved.bytes.toString('utf8');
    assert.match(text, /^date \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/m);

    playNatively(folder, keys, ['--results=native.results', '--name=Zoë  Ann']);
    assert.equal(withoutDate(text), withoutDate(fs.readFileSync(path.join(folder, 'native.results'), 'utf8')));

    // The name is kept in this browser for the next time.
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.waiting === '1', { timeout: kDeadlineMs });
    assert.equal(await page.$eval('#results-name', (input) => input.value), 'Zoë  Ann');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('author/report.html makes the report that tessalum-lesson report makes of the same files', async () => {
    const key = exerciseKey();
    const folder = temporaryFolder();
    const names = [];
    [['ann', 3, 1], ['bob', 2, 2], ['cy', 5, 3]].forEach(([name, every, shift]) => {
      playNatively(folder, exerciseKeys(choicesOf(key, every, shift)), [`--results=${name}.results`, '--name=' + name]);
      names.push(`${name}.results`);
    });
    playNatively(folder, 'B C <Space> A <Space> B <Space>', ['--progress=dee.progress']);
    names.push('dee.progress');
    let moodle = 'Name,Attempt,Score';
    for (let i = 0; i < 3; ++i) moodle += `,Question ${i},Response ${i}`;
    moodle += '\r\n"Eve Moss",1,2/45,BCC-Q1,' + key[0] + ',BCC-Q2,E,BCC-Q3,' + key[2] + '\r\n';
    fs.writeFileSync(path.join(folder, 'moodle.csv'), moodle);
    fs.writeFileSync(path.join(folder, 'torn.results'), 'tessalum results 1\ncourse 01');
    fs.writeFileSync(path.join(folder, 'no-question.csv'), 'Name,Response 0\nEve,A\n');
    names.push('moodle.csv', 'torn.results', 'no-question.csv');
    execFileSync(kTool, ['report', kSources, ...names, '-o', 'report.html'], { cwd: folder });
    const command = fs.readFileSync(path.join(folder, 'report.html'), 'utf8');
    assert.match(command, /a damaged results file/);

    const page = await session.browser.newPage();
    const errors = consoleErrors(page);
    await page.goto(session.site.url + 'author/report.html');
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: kDeadlineMs });
    const sources = fs.readdirSync(kSources).filter((name) => name.endsWith('.lesson'));
    const input = await page.$('#report-files');
    await input.uploadFile(...sources.map((name) => path.join(kSources, name)), ...names.map((name) => path.join(folder, name)));
    await page.waitForFunction(() => Number(document.documentElement.dataset.reports) > 0 &&
                               !document.getElementById('report').hidden, { timeout: kDeadlineMs, polling: 'mutation' });
    assert.equal(await page.$eval('#report', (frame) => frame.srcdoc), command);
    assert.equal(await page.$eval('#save-report', (button) => button.disabled), false);
    assert.deepEqual(await wcagViolations(page), []);
    assert.deepEqual(errors, []);
    // The report itself, as a teacher opens the file.
    await page.setContent(command);
    assert.deepEqual(await wcagViolations(page), []);
    await page.close();

    // Results alone are reported on the site's sample course, whose sources it holds.
    const resultsOnly = await session.browser.newPage();
    await resultsOnly.goto(session.site.url + 'author/report.html');
    await resultsOnly.waitForFunction(() => document.documentElement.dataset.ready === '1', { timeout: kDeadlineMs });
    await (await resultsOnly.$('#report-files')).uploadFile(...names.map((name) => path.join(folder, name)));
    await resultsOnly.waitForFunction(() => !document.getElementById('report').hidden,
                                      { timeout: kDeadlineMs, polling: 'mutation' });
    assert.equal(await resultsOnly.$eval('#report', (frame) => frame.srcdoc), command);
    assert.match(await resultsOnly.$eval('#report-status', (status) => status.textContent), /on the sample course/);
    await resultsOnly.close();
  });
});
