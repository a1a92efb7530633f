// The lesson editor (author/) in headless Chromium: a source typed in shows
// its pages, drawn as the player draws them, and its findings, one element
// each, naming the line; the downloaded lesson file is byte for byte what
// tessalum-lesson build makes, and a folder's SCORM package byte for byte
// what tessalum-lesson package makes; sources open and save; Play plays the
// lesson in the page.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test } = require('node:test');

const { useSession } = require('./session.js');
const { kSite } = require('./site_fixture.js');
const { wcagViolations } = require('./wcag.js');
const { pixelsDifferingFrom, settled, screenText, kDeadlineMs } = require('./player_page.js');
const { builtByTool, catchDownloads, enterSource, kBuild, kTool, openEditor, temporaryFolder } = require('./editor_page.js');

// Two pages and a question; line 7 covers the label of line 6.
const kSource = [
  '|FIRST PAGE',                 // 1
  '|',
  '@point P (340,120)',
  '@line P (520,120) (340,72) P',
  '@label P below-left |P',      // 5
  '@label [3,50] |AB',
  '@label [3,51] |CD',
  ':RA',
  ':Q00',
  '|1. WHICH?',                  // 10
  '|   A. THIS',
  '|   B. THAT',
  ':RCB',
  '|THE SECOND PAGE',
  ':ET',                         // 15
  '',
].join('\n');

describe('the lesson editor', () => {
  const session = useSession();

  test('shows the pages and the findings of a source typed in, one element a finding naming its line', async () => {
    const { page, errors } = await openEditor(session);
    await enterSource(page, kSource);
    const findings = await page.$$eval('#findings li', (items) => items.map((item) => ({
      line: item.dataset.line, text: item.querySelector('button').textContent })));
    assert.deepEqual(findings, [{
      line: '7',
      text: "line 7: the label's 'C' at row 3, column 51 covers the label of line 6, drawn on the same page",
    }]);
    // The pause, the question, its verdict and the end.
    assert.equal(await page.$eval('html', (html) => html.dataset.pages), '4');
    assert.match(await page.$eval('#page-caption', (caption) => caption.textContent),
                 /^screen 1 of 4: line 8: continue prompt$/);
    await page.click('#next-page');
    assert.match(await page.$eval('#page-caption', (caption) => caption.textContent), /^screen 2 of 4: line 13: question$/);
    // The cursor on a line of the last page shows that page.
    await page.$eval('#lesson-source', (area) => {
      area.setSelectionRange(area.value.indexOf('|THE SECOND'), area.value.indexOf('|THE SECOND'));
      area.dispatchEvent(new Event('click'));
    });
    assert.match(await page.$eval('#page-caption', (caption) => caption.textContent), /^screen 4 of 4: line 15/);

    // Where a pixel lies, as the mouse passes over the middle of pixel (320,100).
    const at = await page.$eval('#preview', (canvas) => {
      const box = canvas.getBoundingClientRect();
      return { x: box.left + canvas.clientLeft + 320.5 * canvas.clientWidth / 640,
               y: box.top + canvas.clientTop + 100.5 * canvas.clientHeight / 200 };
    });
    await page.mouse.move(at.x, at.y);
    assert.match(await page.$eval('#where', (where) => where.textContent),
                 /^pixel \(320,100\) is in the cell \[13,41\]/);

    // A build error is a finding at its line, and nothing is shown to play.
    await enterSource(page, '|TEXT\n@line Q (1,1)\n:ET\n');
    assert.deepEqual(await page.$$eval('#findings li button', (items) => items.map((item) => item.textContent)),
                     ["line 2: no point is named 'Q' before this line"]);
    assert.equal(await page.$eval('#download-lesson', (button) => button.disabled), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('shows the page of the line the cursor is on, a prompt\'s own line included, and stops at the first and last', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, kSource);
    const caption = () => page.$eval('#page-caption', (element) => element.textContent);
    const buttons = () => page.evaluate(() => ['previous-page', 'next-page'].map((id) => document.getElementById(id).disabled));
    const cursorOn = (text) => page.$eval('#lesson-source', (area, line) => {
      area.setSelectionRange(area.value.indexOf(line), area.value.indexOf(line));
      area.dispatchEvent(new Event('click'));
    }, text);
    // The screen a prompt shows is taken at its own line: the page it ends.
    await cursorOn(':RA');
    assert.match(await caption(), /^screen 1 of 4: line 8: continue prompt$/);
    assert.deepEqual(await buttons(), [true, false], 'no screen before the first');
    await cursorOn(':RCB');
    assert.match(await caption(), /^screen 2 of 4: line 13: question$/);
    assert.deepEqual(await buttons(), [false, false]);
    await cursorOn(':ET');
    assert.match(await caption(), /^screen 4 of 4: line 15/);
    assert.deepEqual(await buttons(), [false, true], 'no screen after the last');
    await page.click('#previous-page');
    assert.match(await caption(), /^screen 3 of 4/);
    await page.close();
  });

  test('a finding clicked selects its line in the source', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, kSource);
    await page.click('#findings li[data-line="7"] button');
    const selected = await page.$eval('#lesson-source', (area) => ({
      text: area.value.slice(area.selectionStart, area.selectionEnd), focused: document.activeElement === area }));
    assert.deepEqual(selected, { text: '@label [3,51] |CD', focused: true });
    await page.close();
  });

  test('breaks no WCAG 2.1 A or AA rule that axe-core knows, with findings listed and with the player open', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, kSource);
    assert.deepEqual(await wcagViolations(page), []);
    await page.click('#play');
    const frame = await (await page.waitForSelector('#player')).contentFrame();
    await frame.waitForFunction(() => document.documentElement.dataset.waiting === '1',
                                { timeout: kDeadlineMs, polling: 'mutation' });
    assert.deepEqual(await wcagViolations(page), []);
    await page.close();
  });

  test('draws the first page as the player draws it', async () => {
    const folder = temporaryFolder();
    const course = path.join(session.folder, 'editor-course');
    fs.mkdirSync(course);
    builtByTool(course, kSource, 'BAA');
    const shot = spawnSync(path.join(kBuild, 'tessalum'),
                           ['--headless', '--keys=B A', `--screenshot=${path.join(session.folder, 'editor-first.png')}`,
                            `--dir=${course}`]);
    assert.equal(shot.status, 0, String(shot.stderr));
    const { page } = await openEditor(session);
    await enterSource(page, kSource);
    assert.equal(await pixelsDifferingFrom(page, '../editor-first.png', 'preview'), 0);
    fs.rmSync(folder, { recursive: true, force: true });
    await page.close();
  });

  test('downloads the lesson file that tessalum-lesson build makes, and saves and opens sources', async () => {
    const folder = temporaryFolder();
    const { page } = await openEditor(session);
    const download = await catchDownloads(page, folder);
    const source = kSource.replace('|FIRST PAGE', '|FIRST PAGE ² π ≤ \\x01');
    await enterSource(page, source, 'BCC');
    let saved = download();
    await page.click('#download-lesson');
    const lesson = await saved;
    assert.equal(lesson.name, 'BCC');
    assert.ok(lesson.bytes.equals(builtByTool(folder, source, 'BCC')), 'the download is the built lesson file');

    saved = download();
    await page.click('#save-source');
    const saved_source = await saved;
    assert.equal(saved_source.name, 'BCC.lesson');
    assert.equal(saved_source.bytes.toString('utf8'), source);

    const opened = path.join(folder, 'BBB.lesson');
    fs.writeFileSync(opened, '|OPENED FROM THE MACHINE\n:ET\n');
    const input = await page.$('#open-source');
    const builds = await page.evaluate(() => Number(document.documentElement.dataset.builds));
    await input.uploadFile(opened);
    await page.waitForFunction((before) => Number(document.documentElement.dataset.builds) > before,
                               { timeout: kDeadlineMs, polling: 'mutation' }, builds);
    assert.equal(await page.$eval('#lesson-source', (area) => area.value), '|OPENED FROM THE MACHINE\n:ET\n');
    assert.equal(await page.$eval('#lesson-name', (select) => select.value), 'BBB');
    // The draft outlives the page: a reload loses nothing.
    await page.reload();
    await page.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                               { timeout: kDeadlineMs, polling: 'mutation' });
    assert.equal(await page.$eval('#lesson-source', (area) => area.value), '|OPENED FROM THE MACHINE\n:ET\n');
    fs.rmSync(folder, { recursive: true, force: true });
    await page.close();
  });

  test('downloads the SCORM package of a folder of sources and lesson files that tessalum-lesson package makes', async () => {
    const folder = temporaryFolder();
    const course = path.join(folder, 'course');
    fs.mkdirSync(course);
    const source = kSource.replace('|FIRST PAGE', '|FIRST PAGE ² π');
    const sources = path.join(folder, 'sources');
    fs.mkdirSync(sources);
    builtByTool(course, source, 'BBB');
    fs.writeFileSync(path.join(sources, 'BBB.lesson'), source);
    // A lesson file as it is, in another letter case, and a file that is no lesson.
    fs.writeFileSync(path.join(sources, 'aa'), builtByTool(course, '|THE LESSON AA\n:ET\n', 'AA'));
    fs.writeFileSync(path.join(sources, 'notes.txt'), 'not a lesson');
    fs.rmSync(path.join(course, 'BBB.lesson'));
    fs.rmSync(path.join(course, 'AA.lesson'));

    const { page, errors } = await openEditor(session);
    const download = await catchDownloads(page, folder);
    // The keyboard reaches the file chooser: Enter on each button clicks its
    // input (whose chooser the page here keeps shut).
    await page.$$eval('input[type=file]', (inputs) => inputs.forEach((input) => input.addEventListener('click', (event) => {
      event.preventDefault();
      document.documentElement.dataset.chooserOf = input.id;
    })));
    for (const [button, input] of [['#open-lessons', 'lessons-input'], ['#open-folder', 'folder-input']]) {
      await page.focus(button);
      await page.keyboard.press('Enter');
      await page.waitForFunction((id) => document.documentElement.dataset.chooserOf === id,
                                 { timeout: kDeadlineMs, polling: 'mutation' }, input);
    }
    const open = async (names) => {
      await (await page.$('#lessons-input')).uploadFile(...names.map((name) => path.join(sources, name)));
      await page.waitForFunction(() => /lessons:|Cannot/.test(document.getElementById('package-status').textContent),
                                 { timeout: kDeadlineMs, polling: 'mutation' });
    };
    await open(['BBB.lesson', 'aa', 'notes.txt']);
    // It says which of the lessons that the menus lead to it lacks.
    assert.equal(await page.$eval('#package-status', (status) => status.textContent),
                 "The package's lessons: BBB, AA. It lacks AB, BAA, BCC, which the menus lead to: there the student finds the lesson missing.");
    for (const version of ['1.2', '2004']) {
      const expected = path.join(folder, `expected${version}.zip`);
      execFileSync(kTool, ['package', course, `--scorm=${version}`, `--site=${kSite}`, '-o', expected]);
      await page.select('#scorm-version', version);
      const saved = download();
      await page.click('#download-package');
      const zip = await saved;
      assert.equal(zip.name, `tessalum-scorm${version.replace('.', '')}.zip`);
      assert.ok(zip.bytes.equals(fs.readFileSync(expected)), `the SCORM ${version} package is tessalum-lesson's`);
    }

    // A folder chosen whole: its own files, not those of its subfolders; and
    // one with no lesson gives nothing to download.
    const chosen = path.join(folder, 'chosen');
    fs.mkdirSync(path.join(chosen, 'deeper'), { recursive: true });
    fs.copyFileSync(path.join(sources, 'BBB.lesson'), path.join(chosen, 'BBB.lesson'));
    fs.copyFileSync(path.join(sources, 'aa'), path.join(chosen, 'deeper', 'AA'));
    const openFolder = async (name) => {
      await page.$eval('#package-status', (status) => { status.textContent = ''; });
      await (await page.$('#folder-input')).uploadFile(path.join(folder, name));
      await page.waitForFunction(() => document.getElementById('package-status').textContent !== '',
                                 { timeout: kDeadlineMs, polling: 'mutation' });
      return page.evaluate(() => ({ status: document.getElementById('package-status').textContent,
                                    disabled: document.getElementById('download-package').disabled }));
    };
    assert.deepEqual(await openFolder('chosen'), {
      status: "The package's lessons: BBB. It lacks AA, AB, BAA, BCC, which the menus lead to: there the student finds the lesson missing.", disabled: false });
    fs.rmSync(path.join(chosen, 'BBB.lesson'));
    fs.writeFileSync(path.join(chosen, 'notes.txt'), 'not a lesson');
    assert.deepEqual(await openFolder('chosen'), {
      status: 'None of the files is a lesson (AA ... BCC) or its source (BCC.lesson).', disabled: true });

    // A source that does not build names its line, and nothing can be downloaded.
    fs.writeFileSync(path.join(sources, 'BCC.lesson'), '|TEXT\n@line Q (1,1)\n:ET\n');
    await page.$eval('#package-status', (status) => { status.textContent = ''; });
    await open(['BCC.lesson', 'aa']);
    assert.equal(await page.$eval('#package-status', (status) => status.textContent),
                 "Cannot be packaged: BCC.lesson line 2: no point is named 'Q' before this line");
    assert.equal(await page.$eval('#download-package', (button) => button.disabled), true);
    assert.deepEqual(errors, []);
    fs.rmSync(folder, { recursive: true, force: true });
    await page.close();
  });

  test("packages the draft with the sample course's other lessons, titled and with a passing score, as tessalum-lesson package does", async () => {
    const folder = temporaryFolder();
    const course = path.join(folder, 'course');
    fs.mkdirSync(course);
    for (const name of fs.readdirSync(path.join(kSite, 'course'))) {
      fs.copyFileSync(path.join(kSite, 'course', name), path.join(course, name));
    }
    builtByTool(course, kSource, 'BAA');
    fs.rmSync(path.join(course, 'BAA.lesson'));
    const expected = path.join(folder, 'expected.zip');
    execFileSync(kTool, ['package', course, '--scorm=2004', '--title=My algebra', '--mastery=80', `--site=${kSite}`,
                         '-o', expected]);
    const { page, errors } = await openEditor(session);
    const download = await catchDownloads(page, folder);
    await enterSource(page, kSource, 'BAA');
    await page.select('#package-lessons', 'course');
    await page.$eval('#package-title', (title) => { title.value = ''; });
    await page.type('#package-title', 'My algebra');
    await page.type('#package-mastery', '80');
    await page.select('#scorm-version', '2004');
    assert.equal(await page.$eval('#package-status', (status) => status.textContent),
                 "The package's lessons: AA, AB, BAA, BBB, BCC.");
    const saved = download();
    await page.click('#download-package');
    assert.ok((await saved).bytes.equals(fs.readFileSync(expected)), "the draft's package is tessalum-lesson's");
    // The options are checked as the tool checks them.
    await page.type('#package-mastery', '0');
    assert.match(await page.$eval('#package-status', (status) => status.textContent),
                 /^Cannot be packaged: --mastery takes a whole percentage from 0 to 100, not '800'$/);
    assert.equal(await page.$eval('#download-package', (button) => button.disabled), true);
    // A draft that does not build is no lesson to package.
    await enterSource(page, '|TEXT\n@line Q (1,1)\n:ET\n', 'BAA');
    assert.match(await page.$eval('#package-status', (status) => status.textContent), /the draft does not build/);
    assert.deepEqual(errors, []);
    fs.rmSync(folder, { recursive: true, force: true });
    await page.close();
  });

  test('plays the lesson in the page, from the player\'s menu', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, kSource);
    await page.click('#play');
    const frame = await (await page.waitForSelector('#player')).contentFrame();
    await frame.waitForFunction(() => document.documentElement.dataset.waiting === '1',
                                { timeout: kDeadlineMs, polling: 'mutation' });
    await frame.focus('#screen').catch(() => frame.evaluate(() => window.focus()));
    for (const key of ['B', 'A']) await page.keyboard.press(key);
    await settled(frame);
    assert.match(await screenText(frame), /^FIRST PAGE/);
    await page.click('#close-player');
    assert.equal(await page.$eval('#player-area', (area) => area.hidden), true);
    await page.close();
  });
  test('says once that this browser does not keep the draft when its storage refuses', async () => {
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1400, height: 1000 });
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.goto(session.site.url + 'author/');
    await page.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                               { timeout: kDeadlineMs, polling: 'mutation' });
    const notice = 'This browser does not keep the draft (its storage is full or turned off)';
    for (const source of [kSource, '|TWO\n:ET\n']) {
      await enterSource(page, source);
      assert.equal((await page.$eval('#draft-status', (status) => status.textContent)).split(notice).length - 1, 1);
    }
    await page.close();
  });

  // A source of 2 MB broke the module for good (its copy on the module's
  // stack ran over it), and was kept as the draft first, so that every
  // visit after broke again.
  test('refuses a source longer than it builds with a finding, keeps no such draft, and builds on', async () => {
    const { page, errors } = await openEditor(session);
    await enterSource(page, kSource);
    const draft = await page.evaluate(() => localStorage.getItem('tessalum-editor-draft'));
    await enterSource(page, '|A LINE OF TEXT TO FILL THE SOURCE\n'.repeat(60000) + ':ET\n');
    assert.match(await page.$eval('#findings', (list) => list.textContent),
                 /the source is 2100004 bytes, more than the 1048576 the editor builds/);
    assert.equal(await page.$eval('#play', (button) => button.disabled), true);
    assert.equal(await page.evaluate(() => localStorage.getItem('tessalum-editor-draft')), draft);
    // A source of 100 KB (past what the module's stack held) builds.
    await enterSource(page, '|A LINE OF TEXT TO FILL THE SOURCE\n'.repeat(3000) + ':ET\n');
    assert.equal(await page.$eval('#play', (button) => button.disabled), false);
    await enterSource(page, '|THREE\n|LINES\n:ET\n');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.pages), '1');
    await page.reload();
    await page.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                               { timeout: kDeadlineMs, polling: 'mutation' });
    assert.equal(await page.$eval('#lesson-source', (area) => area.value), '|THREE\n|LINES\n:ET\n');
    assert.deepEqual(errors, []);
    await page.close();
  });
});
