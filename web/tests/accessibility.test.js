// The page as a blind or low-vision student meets it: no WCAG 2.1 A or AA
// fault that axe-core finds, in each state a lesson goes through; the focus,
// which the player takes at start and Tab moves on to every control and
// back; an accessibility tree without braille patterns; the live region's
// texts, against the sample course's own sources; and a large-text view that
// shows all 25 rows.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');

const { prepareCase } = require('./site_fixture.js');
const { type, screenText, settled, kDeadlineMs } = require('./player_page.js');
const { firstLabelledPage, spoken } = require('./sample_course.js');
const { useSession } = require('./session.js');
const { wcagViolations } = require('./wcag.js');

const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScalingFactor: 3 };
const kBraille = /[\u2800-\u28ff]/;
// A row of nothing but blanks, asterisks and box-drawing characters.
const kDecoration = /^[ *\u2500-\u257f]*$/;

// The focused element's id, or its number among the controls that
// numberControls found, or null when nothing has the focus.
function activeElement(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return null;
    return element.id || element.dataset.control || element.outerHTML.slice(0, 60);
  });
}

// The controls shown that Tab can reach, whatever the page has, each marked
// with its number; their ids, or numbers where they have none.
function numberControls(page) {
  return page.$$eval('button, input, select, textarea, a[href], [tabindex]', (elements) => elements
      .filter((element) => element.checkVisibility() && element.tabIndex >= 0)
      .map((element, index) => {
        element.dataset.control = String(index);
        return element.id || String(index);
      }));
}

async function pressShiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

// Every text the live region is given, from the start, in order.
async function recordNews(page) {
  await page.evaluateOnNewDocument(() => {
    window.newsTexts = [];
    new MutationObserver(() => {
      const news = document.getElementById('screen-news');
      const text = news ? news.textContent : '';
      if (text !== '' && text !== window.newsTexts.at(-1)) window.newsTexts.push(text);
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
}

const kLabelledPage = firstLabelledPage();

describe('the page to WCAG 2.1 AA', () => {
  const session = useSession();

  // Each state of a lesson, as a course (the sample course, or a golden case's) and keys.
  const states = [
    ['the main menu', null, ''],
    ['a lesson page with a figure and labels', null, kLabelledPage.keys],
    ["a question's verdict", 'road_right_answer', null],
    ['the review of unanswered questions', 'review_offer', 'U'],
    ['the score summary', 'road_score', null],
  ];
  for (const [what, caseName, keys] of states) {
    test(`axe-core finds nothing on ${what}`, async () => {
      const played = caseName ? prepareCase(session.folder, caseName) : null;
      const { page } = await session.openPage(played ? `?course=${played.course}` : '');
      await type(page, [played ? played.keys : '', keys || ''].join(' '));
      assert.deepEqual(await wcagViolations(page), []);
      await page.close();
    });
  }

  test('axe-core finds nothing in the large-text view', async () => {
    const { page } = await session.openPage();
    await page.click('#text-switch');
    await page.waitForFunction(() => document.documentElement.classList.contains('large-text'));
    assert.deepEqual(await wcagViolations(page), []);
    await page.close();
  });

  test('axe-core finds nothing on a phone', async () => {
    const { page } = await session.openPage('', kPhone);
    assert.deepEqual(await wcagViolations(page), []);
    await page.close();
  });
});

describe('the focus', () => {
  const session = useSession();

  test('starts on the named player; Tab leaves it, Shift+Tab comes back, and a letter still reaches it', async () => {
    const { page } = await session.openPage();
    assert.equal(await activeElement(page), 'player');
    const player = await page.$eval('#player', (element) => ({
      role: element.getAttribute('role'), name: element.getAttribute('aria-label') }));
    assert.equal(player.role, 'application');
    assert.match(player.name, /lesson player/i);
    assert.match(player.name, /Tab leaves it/);
    await page.keyboard.press('Tab');
    const control = await activeElement(page);
    assert.notEqual(control, 'player');
    assert.notEqual(control, null);
    const menu = await screenText(page);
    assert.match(menu, /MAIN MENU/, 'Tab did not reach the player');
    await pressShiftTab(page);
    assert.equal(await activeElement(page), 'player');
    await type(page, 'B');
    assert.match(await screenText(page), /Detail Menu/);
    await page.close();
  });

  for (const [what, viewport] of [['a desktop window', { width: 1280, height: 960 }], ['a phone', kPhone]]) {
    test(`reaches every control shown on ${what} with Tab, each named and a control of its own`, async () => {
      const { page } = await session.openPage('', viewport);
      const shown = await numberControls(page);
      assert.ok(shown.length >= 4, shown.join(', '));
      const reached = [];
      for (let presses = 0; presses < shown.length + 4; ++presses) {
        await page.keyboard.press('Tab');
        const active = await activeElement(page);
        if (active === 'player') break;
        if (active !== null) reached.push(active);
      }
      assert.deepEqual([...reached, 'player'].sort(), [...shown].sort());
      for (const id of shown) {
        const element = await page.$(`[id="${id}"], [data-control="${id}"]`);
        const node = await page.accessibility.snapshot({ root: element });
        assert.ok(node && node.name && node.name.trim() !== '', `control ${id} has no name`);
        const tag = await element.evaluate((control) => control.tagName);
        assert.ok(tag === 'BUTTON' || node.role === 'application', `#${id} is a ${tag}, ${node.role}`);
      }
      await page.close();
    });
  }

  test('every control works from the keyboard: the switch toggles and the folder button asks for a folder', async () => {
    const { page } = await session.openPage();
    await page.focus('#text-switch');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#text-switch', (button) => button.getAttribute('aria-pressed')), 'true');
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('large-text')), true);
    await page.focus('#open-folder');
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.keyboard.press('Space')]);
    assert.equal(chooser.isMultiple(), true);
    await chooser.cancel();
    await page.close();
  });
});

describe('what a screen reader reaches', () => {
  const session = useSession();

  test('the accessibility tree holds no braille pattern and not the text layer', async () => {
    const { page } = await session.openPage();
    await type(page, kLabelledPage.keys);
    assert.match(await screenText(page), kBraille, 'the page shows no figure');
    const tree = JSON.stringify(await page.accessibility.snapshot({ interestingOnly: false }));
    assert.doesNotMatch(tree, kBraille);
    assert.equal(await page.accessibility.snapshot({ root: await page.$('#screen-text') }), null);
    await page.close();
  });

  test('the live region reads a page whole, then [figure], its description and its labels, and no decoration, ' +
       'once a key', async () => {
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1280, height: 960 });
    await recordNews(page);
    await page.goto(session.site.url);
    await settled(page);
    const atStart = await page.evaluate(() => window.newsTexts);
    assert.equal(atStart.length, 1, 'the first screen is read once');
    assert.match(atStart[0], /MAIN MENU/);
    await type(page, kLabelledPage.keys.replace(/ <Space>$/, ''));
    const before = (await page.evaluate(() => window.newsTexts)).length;
    await type(page, '<Space>');
    const news = (await page.evaluate(() => window.newsTexts)).slice(before);
    assert.equal(news.length, 1, 'one key, one text');
    const { text, labels, description } = kLabelledPage;
    assert.ok(description, 'the figure has a description');
    // A new page is read whole: its text, its prompt and its figure, described.
    const lines = [...text, 'PRESS SPACE BAR TO CONTINUE', '[figure]', description, ...labels];
    assert.deepEqual(news[0].split('\n').filter((line) => line !== ''),
                     spoken(lines.map((line) => `${line}\n`).join('')).split('\n').filter((line) => line !== ''));
    assert.match(news[0], / minus /, 'the signs in words');

    await type(page, 'M C <Space> A Z Z');
    const all = await page.evaluate(() => window.newsTexts);
    assert.match(all.at(-2), /^(CORRECT, )?THE (CORRECT )?ANSWER IS '[A-E]'$/m, 'the verdict is read');
    assert.equal(all.at(-1), 'That key is not used here.\n', 'a refused key is told');
    for (const lines of all) {
      for (const line of lines.split('\n').filter((row) => row !== '')) {
        assert.doesNotMatch(line, kDecoration);
        assert.doesNotMatch(line, kBraille);
      }
    }
    await page.close();
  });
});

describe('the large-text view', () => {
  const session = useSession();

  for (const viewport of [{ width: 1024, height: 768 }, { width: 1280, height: 1024 }, { width: 1920, height: 1080 }]) {
    test(`shows all 25 rows without scrolling at ${viewport.width} by ${viewport.height}, and keys still reach the player`,
         async () => {
           const { page } = await session.openPage('', viewport);
           await page.click('#text-switch');
           // Measured once the view has settled: the same in two frames one
           // after the other, with the large type on, within the deadline.
           const settledView = await page.waitForFunction(async () => {
             const measure = () => {
               const text = document.getElementById('screen-text');
               const box = text.getBoundingClientRect();
               return {
                 box: box.toJSON(), rows: text.textContent.split('\n').filter((row) => row !== '').length,
                 size: parseFloat(getComputedStyle(text).fontSize),
                 cut: text.scrollHeight > text.clientHeight + 1 || text.scrollWidth > text.clientWidth + 1,
                 pageScrolls: document.documentElement.scrollHeight > innerHeight ||
                     document.documentElement.scrollWidth > innerWidth,
                 canvasShown: document.getElementById('screen').checkVisibility(),
               };
             };
             if (!document.documentElement.classList.contains('large-text')) return null;
             await document.fonts.ready;
             const before = JSON.stringify(measure());
             await new Promise((frame) => requestAnimationFrame(() => requestAnimationFrame(frame)));
             const after = JSON.stringify(measure());
             return before === after ? after : null;
           }, { timeout: kDeadlineMs, polling: 'raf' });
           const view = JSON.parse(await settledView.jsonValue());
           assert.equal(view.rows, 25);
           assert.equal(view.cut, false, 'the text is cut inside its box');
           assert.equal(view.pageScrolls, false, 'the page scrolls');
           assert.ok(view.box.top >= 0 && view.box.left >= 0 && view.box.bottom <= viewport.height &&
                     view.box.right <= viewport.width, JSON.stringify(view.box));
           // All 25 rows take their height: none is squeezed out of the box.
           assert.ok(view.box.height >= 25 * view.size, JSON.stringify(view));
           assert.ok(view.size > 16, `${view.size} px is no larger than the page's own text`);
           assert.equal(view.canvasShown, false);
           assert.equal(await activeElement(page), 'player');
           await type(page, 'B');
           assert.match(await screenText(page), /Detail Menu/);
           await page.close();
         });
  }
});
