// The player in headless Chromium, served on the loopback, against the
// headless front-end: the same lessons and keys give the same screen text and
// the same canvas pixels.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');

const fs = require('node:fs');
const path = require('node:path');

const { prepareCase, caseNames } = require('./site_fixture.js');
const { serveFolder } = require('./static_server.js');
const { keysOfScript, settled, type, screenText, pixelsDifferingFrom, kDeadlineMs } = require('./player_page.js');
const { useSession } = require('./session.js');

const session = useSession();
const openPage = (...args) => session.openPage(...args);

// The browser's own report of a response it was told was missing: the
// lessons a case does not have (and so the descriptions of their figures),
// and a main program that is not there.
function isExpectedMissing(error, addresses) {
  return error.text.startsWith('Failed to load resource') && addresses.some((address) => error.url === address);
}

describe('the golden screens, played in the browser', () => {
  for (const name of caseNames()) {
    test(name, async () => {
      const expected = prepareCase(session.folder, name);
      const missingVaq = `${expected.course}VAQ/index.html`;
      const { page, errors } = await openPage(`?course=${expected.course}&vaq=${missingVaq}`);
      await type(page, expected.keys);
      assert.equal(await screenText(page), expected.dump);
      assert.equal(await pixelsDifferingFrom(page, expected.screenshot), 0);
      const missing = ['AA', 'AB', 'BAA', 'BBB', 'BCC'].filter((lesson) => !expected.lessons.includes(lesson))
          .flatMap((lesson) => [lesson, `${lesson}.figures`])
          .map((file) => `${session.site.url}${expected.course}${file}`).concat(`${session.site.url}${missingVaq}`);
      const unexpected = errors.filter((error) => !isExpectedMissing(error, missing));
      if (expected.report.length === 0) {
        assert.deepEqual(unexpected, []);
      } else {
        // A fatal fault: its report under the screen and on the console, once.
        assert.deepEqual(unexpected.map((error) => error.text), expected.report);
        assert.equal(await page.$eval('#status', (element) => element.textContent), expected.report[0]);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), String(expected.status));
      }
      await page.close();
    });
  }
});

// Chooses `folder` in "Open a lesson folder" and waits until its run waits for a key.
async function openLessonFolder(page, folder) {
  // The old run shows nothing more: a screen in the emptied text layer is the new run's.
  await page.$eval('#screen-text', (text) => { text.textContent = ''; });
  const input = await page.$('#lesson-folder');
  await input.uploadFile(folder);
  await page.waitForFunction(() => document.getElementById('screen-text').textContent !== '',
                             { timeout: kDeadlineMs });
  await settled(page);
}

describe("a lesson folder on the student's own machine", () => {
  test('is played instead of the course on the site', async () => {
    const expected = prepareCase(session.folder, 'road_first_page');
    const { page, errors } = await openPage();
    await openLessonFolder(page, `${session.folder}/${expected.course}`);
    await type(page, expected.keys);
    assert.equal(await screenText(page), expected.dump);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('a lesson folder whose lessons lie in a subfolder', () => {
  test('plays none of them: only the files of the folder chosen are its lessons', async () => {
    const expected = prepareCase(session.folder, 'road_first_page');
    const chosen = path.join(session.folder, 'nested-lessons');
    fs.cpSync(path.join(session.folder, expected.course), path.join(chosen, 'deeper'), { recursive: true });
    fs.writeFileSync(path.join(chosen, 'notes.txt'), 'not a lesson');
    const { page, errors } = await openPage();
    await openLessonFolder(page, chosen);
    await type(page, 'B C');
    assert.match(await screenText(page), /LESSON FILE .* NOT FOUND/);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('a lesson folder with a file the browser cannot read', () => {
  test('plays the folder with that file counted as missing', async () => {
    const expected = prepareCase(session.folder, 'road_first_page');
    const { page, errors } = await openPage();
    // The browser's own refusal, as for a file of 2 GB or one gone since it was chosen.
    await page.evaluate(() => {
      const read = File.prototype.arrayBuffer;
      File.prototype.arrayBuffer = function () {
        if (this.name !== 'BCC') return read.call(this);
        return Promise.reject(new DOMException('The file could not be read.', 'NotReadableError'));
      };
    });
    await openLessonFolder(page, `${session.folder}/${expected.course}`);
    await type(page, 'B C');
    assert.match(await screenText(page), /LESSON FILE .* NOT FOUND/);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('the sample site', () => {
  test('plays the sample course with nothing written to the console as an error', async () => {
    const { page, errors } = await openPage();
    await type(page, 'B C <Space> A <Space> M');
    assert.match(await screenText(page), /Detail Menu/);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('hands over to the course main program page beside it', async () => {
    const { page, errors } = await openPage();
    // The page goes away at the last key, so there is no wait of the program to settle on.
    const pressed = (async () => {
      for (const key of keysOfScript('Q Y <Space>')) await page.keyboard.press(key);
    })();
    await Promise.all([page.waitForNavigation({ timeout: kDeadlineMs }), pressed]);
    assert.equal(page.url(), `${session.site.url}VAQ/index.html`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('Y at the failure screen ends the run under a blank screen', async () => {
    const { page } = await openPage('?vaq=nowhere/');
    await type(page, 'Q Y <Space> Y');
    const ended = await page.evaluate(() => ({
      status: document.documentElement.dataset.ended,
      text: document.getElementById('status').textContent,
      lit: document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 200).data
          .some((value, index) => index % 4 !== 3 && value !== 0),
    }));
    assert.deepEqual(ended, { status: '0', text: 'The program has ended.', lit: false });
    assert.equal((await screenText(page)).trim(), '');
    await page.close();
  });

  test('a course or a main program on another site is not used', async () => {
    const { page } = await openPage('?course=http://192.0.2.1/course/&vaq=http://192.0.2.1/VAQ/');
    await type(page, 'A A');
    assert.match(await screenText(page), /LESSON FILE .* NOT FOUND/);
    await page.close();
  });

  test('a course or a main program on another site that lets any page read it is not asked for', async () => {
    // The same site's files, served on another port: another origin, which
    // would answer the page's fetches.
    const other = await serveFolder(session.folder, { headers: { 'Access-Control-Allow-Origin': '*' } });
    try {
      const { page } = await openPage(`?course=${other.url}course/&vaq=${other.url}VAQ/`);
      await type(page, 'A A');
      assert.match(await screenText(page), /LESSON FILE .* NOT FOUND/);
      await type(page, '<Space> Q Y <Space>');
      assert.equal(page.url().startsWith(session.site.url), true, 'the page stays on its own site');
      assert.deepEqual(other.requested, [], 'nothing is asked of the other site');
      await page.close();
    } finally {
      await other.stop();
    }
  });
});

describe('the keyboard', () => {
  // Which of these key presses the page let the browser act on.
  async function defaultsPrevented(page, keys) {
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', (event) => window.prevented.push([event.key, event.defaultPrevented]));
    });
    for (const key of keys) await page.keyboard.press(key);
    await settled(page);
    return page.evaluate(() => window.prevented);
  }

  test('the browser does not act on the keys the player takes, but keeps its shortcuts', async () => {
    const { page } = await openPage();
    // Tab is the browser's too: the tests of the focus follow it.
    const prevented = await defaultsPrevented(page, ['Backspace', ' ', 'F1', 'Enter', 'ArrowUp']);
    assert.deepEqual(prevented, [['Backspace', true], [' ', true], ['F1', true], ['Enter', true], ['ArrowUp', true]]);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyB');
    await page.keyboard.up('Control');
    const withControl = await page.evaluate(() => window.prevented.filter(([key]) => key === 'b'));
    assert.deepEqual(withControl, [['b', false]]);
    // Control+B was not a B for the player either.
    assert.match(await screenText(page), /MAIN MENU/);
    await page.close();
  });

  test('a click on the page around the player leaves the keys with the player', async () => {
    const { page } = await openPage();
    const status = await page.$eval('#status', (line) => {
      const box = line.getBoundingClientRect();
      return { x: box.left + 4, y: box.top + box.height / 2 };
    });
    await page.mouse.click(status.x, status.y);
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
    await type(page, 'B');
    assert.match(await screenText(page), /Detail Menu/i);
    await page.close();
  });

  test('once the run has ended, its keys are the browser\'s again', async () => {
    const { page } = await openPage('?vaq=nowhere/');
    await type(page, 'Q Y <Space> Y');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), '0');
    const prevented = await defaultsPrevented(page, ['B', ' ']);
    assert.deepEqual(prevented, [['B', false], [' ', false]]);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.keysPending), '0');
    await page.close();
  });

  test('Backspace leaves the page where it is', async () => {
    const page = await session.browser.newPage();
    await page.goto(`${session.site.url}VAQ/`);
    await page.goto(session.site.url);
    await settled(page);
    const entries = await page.evaluate(() => history.length);
    await type(page, 'B <BSpace> <BSpace>');
    assert.equal(page.url(), session.site.url);
    assert.equal(await page.evaluate(() => history.length), entries);
    await page.close();
  });

  test("Caps Lock toggles the player's own state", async () => {
    const { page } = await openPage();
    const menu = await screenText(page);
    // Caps Lock toggled off: a plain b arrives small and the menu refuses it.
    await page.keyboard.press('CapsLock');
    await type(page, 'b');
    assert.equal(await screenText(page), menu);
    // On again: it arrives as B and opens the second part.
    await page.keyboard.press('CapsLock');
    await type(page, 'b');
    const { page: typed } = await openPage();
    await type(typed, 'B');
    assert.equal(await screenText(page), await screenText(typed));
    assert.notEqual(await screenText(page), menu);
    await page.close();
    await typed.close();
  });

  // Each key is one task, so a timer set after the keys runs before the last
  // of them is played; without yielding it ran only once all were played.
  test('keys queued within one task are played one task at a time', async () => {
    const { page } = await openPage();
    const pendingWhenATimerRan = await page.evaluate(() => new Promise((resolve) => {
      for (let i = 0; i < 2000; ++i) {
        for (const key of ['B', 'M']) window.dispatchEvent(new KeyboardEvent('keydown', { key, code: 'Key' + key }));
      }
      setTimeout(() => resolve(Number(document.documentElement.dataset.keysPending)), 0);
    }));
    assert.ok(pendingWhenATimerRan > 0, 'nothing else ran until every queued key was played');
    await settled(page);
    assert.match(await screenText(page), /MAIN MENU/);
    await page.close();
  });

  test('typed-ahead keys are read in order', async () => {
    const { page } = await openPage('?course=course/');
    await page.evaluate(() => {
      for (const key of ['B', 'C', ' ']) {
        window.dispatchEvent(new KeyboardEvent('keydown', { key, code: key === ' ' ? 'Space' : 'Key' + key }));
      }
    });
    await settled(page);
    const direct = await screenText(page);
    const { page: typed } = await openPage();
    await type(typed, 'B C <Space>');
    assert.equal(direct, await screenText(typed));
    await page.close();
    await typed.close();
  });
});
