// Authoring without coordinates, in the lesson editor in headless Chromium:
// a click on the preview adds the form for that place at the cursor's line
// and a drag moves a point or a label, each undone by the editor's own undo;
// the question form writes a question that checks clean; a number line's
// numbers stand under their ticks on the canvas; findings of what the
// student sees, a finding's line brought into view and its form's part of
// the format reference, the pages before a build error, and the question
// before a changed draft is replaced.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test } = require('node:test');

const { useSession } = require('./session.js');
const { kDeadlineMs } = require('./player_page.js');
const { enterSource, openEditor, temporaryFolder } = require('./editor_page.js');
const { wcagViolations } = require('./wcag.js');

const sourceOf = (page) => page.$eval('#lesson-source', (area) => area.value);
const findingsOf = (page) => page.$$eval('#findings li', (items) => items.map(
  (item) => (item.querySelector('button') || item).textContent));

// Puts the cursor at the end of line `line`.
async function cursorAtLine(page, line) {
  await page.$eval('#lesson-source', (area, wanted) => {
    const lines = area.value.split('\n');
    const at = lines.slice(0, wanted).join('\n').length;
    area.focus();
    area.setSelectionRange(at, at);
  }, line);
}

// The page's coordinates of the middle of canvas pixel (x, y).
function pagePoint(page, x, y) {
  return page.$eval('#preview', (canvas, px, py) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + canvas.clientLeft + (px + 0.5) * canvas.clientWidth / 640,
             y: box.top + canvas.clientTop + (py + 0.5) * canvas.clientHeight / 200 };
  }, x, y);
}

async function afterBuild(page, act) {
  const builds = await page.evaluate(() => Number(document.documentElement.dataset.builds));
  await act();
  await page.waitForFunction((before) => Number(document.documentElement.dataset.builds) > before,
                             { timeout: kDeadlineMs, polling: 'mutation' }, builds);
}

async function clickPixel(page, x, y) {
  const at = await pagePoint(page, x, y);
  await afterBuild(page, () => page.mouse.click(at.x, at.y));
}

async function dragPixel(page, from, to) {
  const start = await pagePoint(page, ...from);
  const end = await pagePoint(page, ...to);
  await afterBuild(page, async () => {
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(end.x, end.y, { steps: 4 });
    await page.mouse.up();
  });
}

async function undo(page) {
  await afterBuild(page, async () => {
    await page.focus('#lesson-source');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
  });
}

// The canvas's lit pixels of row y from x0 to x1, as their x.
function litColumns(page, y, x0, x1) {
  return page.$eval('#preview', (canvas, row, first, last) => {
    const data = canvas.getContext('2d').getImageData(0, row, 640, 1).data;
    const lit = [];
    for (let x = first; x <= last; ++x) if (data[4 * x] > 128) lit.push(x);
    return lit;
  }, y, x0, x1);
}

// The middle x of the lit pixels of cell (row, column) on the canvas.
function characterMiddle(page, row, column) {
  return page.$eval('#preview', (canvas, r, c) => {
    const data = canvas.getContext('2d').getImageData((c - 1) * 8, (r - 1) * 8, 8, 8).data;
    let sum = 0;
    let count = 0;
    for (let i = 0; i < 64; ++i) {
      if (data[4 * i] <= 128) continue;
      sum += (c - 1) * 8 + (i % 8);
      ++count;
    }
    return count ? sum / count : -1;
  }, row, column);
}

describe('authoring with the mouse and the forms', () => {
  const session = useSession();

  test('a click adds the next corner at the cursor, a label in its cell, and undo takes each back', async () => {
    const { page, errors } = await openEditor(session);
    const source = '|A LINE\n@line (340,120)\n:ET\n';
    await enterSource(page, source);
    await cursorAtLine(page, 2);
    await clickPixel(page, 520, 120);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120)\n:ET\n');
    await clickPixel(page, 520, 60);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120) (520,60)\n:ET\n');
    // A click near a corner drawn takes it as written: the triangle closes.
    await clickPixel(page, 343, 121);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120) (520,60) (340,120)\n:ET\n');
    await undo(page);
    await page.select('#click-adds', 'label');
    await clickPixel(page, 417, 30);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120) (520,60)\n@label [4,53] |TEXT\n:ET\n');
    // The label's text is selected: typing writes it.
    await afterBuild(page, () => page.keyboard.type('AB'));
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120) (520,60)\n@label [4,53] |AB\n:ET\n');
    await undo(page);
    await undo(page);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120) (520,60)\n:ET\n');
    await undo(page);
    assert.equal(await sourceOf(page), '|A LINE\n@line (340,120) (520,120)\n:ET\n');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a click on a grid writes the grid point in its squares, and a label beside it checks clean', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, '|A GRID\n@grid (338,20) (422,116) axes (380,68)\n:ET\n');
    await cursorAtLine(page, 2);
    await clickPixel(page, 388, 51);
    await clickPixel(page, 365, 93);
    assert.equal(await sourceOf(page), '|A GRID\n@grid (338,20) (422,116) axes (380,68)\n@line {1,2} {-2,-3}\n:ET\n');
    await cursorAtLine(page, 3);
    await page.select('#click-adds', 'label');
    await clickPixel(page, 396, 44);
    assert.match(await sourceOf(page), /\n@label \[6,50\] \|TEXT\n/);
    assert.deepEqual(await findingsOf(page), ['Nothing: the lesson builds and checks clean.']);
    await page.close();
  });

  test('a drag moves a named point where it is written, and a label by whole cells', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, '|A TRIANGLE\n@point A (340,120)\n@line A (520,120) (340,72) A\n@label [3,50] |AB\n:ET\n');
    await cursorAtLine(page, 1);
    await dragPixel(page, [340, 120], [360, 110]);
    assert.equal(await sourceOf(page),
                 '|A TRIANGLE\n@point A (360,110)\n@line A (520,120) (340,72) A\n@label [3,50] |AB\n:ET\n');
    await dragPixel(page, [400, 20], [417, 36]);
    assert.equal(await sourceOf(page),
                 '|A TRIANGLE\n@point A (360,110)\n@line A (520,120) (340,72) A\n@label [5,52] |AB\n:ET\n');
    // The corner is drawn where it was dragged: its sides start there.
    assert.equal((await litColumns(page, 110, 330, 370))[0], 360);
    await undo(page);
    await undo(page);
    assert.equal(await sourceOf(page),
                 '|A TRIANGLE\n@point A (340,120)\n@line A (520,120) (340,72) A\n@label [3,50] |AB\n:ET\n');
    await page.close();
  });

  test('the question form writes a question of five choices and its answer, which checks clean', async () => {
    const { page, errors } = await openEditor(session);
    await enterSource(page, '|A PAGE\n:RA\n:ET\n');
    await cursorAtLine(page, 2);
    await page.click('#add-question');
    await page.waitForSelector('#question-dialog[open]');
    assert.deepEqual(await wcagViolations(page), [], 'the form breaks no WCAG rule that axe-core knows');
    // Without the correct letter ticked it says so and stays open.
    await page.type('#question-stem', 'WHAT IS 2 + 3?');
    for (const [letter, text] of [['A', '4'], ['B', '5'], ['C', '6'], ['D', '7'], ['E', '8']]) {
      await page.type(`#choice-${letter}`, text);
    }
    await page.click('#write-question');
    assert.equal(await page.$eval('#question-error', (error) => error.textContent), 'Tick the correct choice.');
    assert.equal(await page.$eval('#question-dialog', (dialog) => dialog.open), true);
    await page.click('input[name=correct][value=B]');
    await afterBuild(page, () => page.click('#write-question'));
    assert.equal(await sourceOf(page), [
      '|A PAGE', ':RA', ':Q00', '|1. WHAT IS 2 + 3?', '|', '|   A. 4', '|   B. 5', '|   C. 6', '|   D. 7', '|   E. 8',
      ':RCB', ':ET', ''].join('\n'));
    assert.deepEqual(await findingsOf(page), ['Nothing: the lesson builds and checks clean.']);
    assert.equal(await page.$eval('#play', (button) => button.disabled), false);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test("a number line's numbers stand centred under their ticks on the preview", async () => {
    const { page } = await openEditor(session);
    await enterSource(page, '|X > -2\n@numberline (330,60) (630,60) from -5 to 5\n@dot {-2,0} open\n:ET\n');
    const ticks = (await litColumns(page, 57, 340, 620));
    assert.equal(ticks.length, 11);
    for (const [i, value] of [-5, -2, 0, 3, 5].map((v) => [v + 5, v])) {
      const column = Math.floor(ticks[i] / 8) + 1;
      const middle = await characterMiddle(page, 9, column);
      assert.ok(Math.abs(middle - ticks[i]) <= 1, `${value}: its digit's middle ${middle}, its tick ${ticks[i]}`);
    }
    await page.close();
  });

  test('labels over the text and cut off at the edge are findings, and a click brings a finding\'s line into view', async () => {
    const { page } = await openEditor(session);
    const filler = Array.from({ length: 60 }, (unused, i) => `# line ${i + 2}`);
    await enterSource(page, ['|THIS IS ONE ROW, THIS IS THIS ROW.', ...filler, '@label [1,30] |XYZ', '@label [5,75] |LONG LABEL',
                             ':ET', ''].join('\n'));
    assert.deepEqual(await findingsOf(page), [
      "line 62: the label is written over the text of line 1: row 1 reads 'THIS IS ONE ROW, THIS IS THISXYZW.'",
      "line 63: the label is cut off at the screen's right edge: a label stops at column 79, so only 'LONG' of " +
        "'LONG LABEL' is seen"]);
    await page.$eval('#lesson-source', (area) => { area.scrollTop = 0; });
    await page.click('#findings li:last-child button');
    const view = await page.$eval('#lesson-source', (area) => {
      const lineHeight = parseFloat(getComputedStyle(area).lineHeight);
      return { top: area.scrollTop, bottom: area.scrollTop + area.clientHeight, line: 62 * lineHeight,
               numbers: document.getElementById('line-numbers').scrollTop };
    });
    assert.ok(view.line >= view.top && view.line < view.bottom, JSON.stringify(view));
    assert.equal(view.numbers, view.top, 'the line numbers scroll with it');
    assert.equal(await page.$eval('#line-numbers', (numbers) => numbers.textContent.split('\n')[62]), '63');
    // Each finding links to the part of the format reference, served with the editor, about its form.
    const link = await page.$eval('#findings li:first-child a', (about) => about.href);
    assert.match(link, /\/author\/reference\/#the-label-sh$/);
    const reference = await session.browser.newPage();
    await reference.goto(link);
    await reference.waitForSelector('#the-label-sh', { timeout: kDeadlineMs });
    assert.equal(await reference.$eval('#the-label-sh', (heading) => heading.textContent), 'The label :SH');
    await reference.waitForFunction(() => {
      const image = document.querySelector('img[src="images/number-lines.png"]');
      return image && image.complete && image.naturalWidth === 1280;
    }, { timeout: kDeadlineMs });
    await reference.close();
    await page.close();
  });

  test('a source that does not build shows the pages before its error and the findings of the rest', async () => {
    const { page } = await openEditor(session);
    await enterSource(page, [
      '|FIRST PAGE', ':RA', '|SECOND PAGE', `|${'X'.repeat(50)}`, '@label [3,50] |AB', '@label [3,51] |CD', ':ET', ''].join('\n'));
    assert.deepEqual(await findingsOf(page), [
      'line 4: the record is 50 characters long; a record holds 40',
      "line 6: the label's 'C' at row 3, column 51 covers the label of line 5, drawn on the same page"]);
    assert.equal(await page.$eval('html', (html) => html.dataset.pages), '2');
    await cursorAtLine(page, 1);
    await page.$eval('#lesson-source', (area) => area.dispatchEvent(new Event('click')));
    assert.match(await page.$eval('#page-caption', (caption) => caption.textContent), /^screen 1 of 2: line 2: continue/);
    await page.click('#next-page');
    assert.equal(await page.$eval('#page-caption', (caption) => caption.textContent),
                 'screen 2 of 2: line 4: the pages before it, which does not build');
    for (const button of ['#play', '#download-lesson']) {
      assert.equal(await page.$eval(button, (element) => element.disabled), true, button);
    }
    // An unknown command builds: Play and Download are there, and the page it breaks off shows.
    await enterSource(page, '|BEFORE IT\n:XY\n:ET\n');
    assert.equal(await page.$eval('#play', (button) => button.disabled), false);
    assert.match(await page.$eval('#page-caption', (caption) => caption.textContent), /^screen 1 of 1: line 2: stopped: /);
    await page.close();
  });

  test('opening a source asks first when the draft has changes', async () => {
    const folder = temporaryFolder();
    const opened = path.join(folder, 'BBB.lesson');
    fs.writeFileSync(opened, '|OPENED\n:ET\n');
    const { page } = await openEditor(session);
    await enterSource(page, '|MY DRAFT\n:ET\n');
    const questions = [];
    let answer = false;
    let asked = null;  // resolves at the next question
    page.on('dialog', async (dialog) => {
      questions.push(dialog.message());
      await (answer ? dialog.accept() : dialog.dismiss());
      asked();
    });
    const question = () => new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no question asked')), kDeadlineMs);
      asked = () => { clearTimeout(timer); resolve(); };
    });
    let next = question();
    await (await page.$('#open-source')).uploadFile(opened);
    await next;
    assert.equal(questions.length, 1);
    assert.match(questions[0], /The draft has changes/);
    assert.equal(await sourceOf(page), '|MY DRAFT\n:ET\n', 'kept when the teacher says no');
    answer = true;
    next = question();
    await afterBuild(page, () => page.$('#open-source').then((input) => input.uploadFile(opened)));
    await next;
    assert.equal(questions.length, 2);
    assert.equal(await sourceOf(page), '|OPENED\n:ET\n');
    // Opened and not changed: the next opening asks nothing.
    await afterBuild(page, () => page.$('#open-source').then((input) => input.uploadFile(opened)));
    assert.equal(questions.length, 2);
    fs.rmSync(folder, { recursive: true, force: true });
    await page.close();
  });
});
