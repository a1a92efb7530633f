// The student's place in this browser, in headless Chromium: the lesson
// editor's player leaves it alone, a second tab of the course is told that
// the first keeps it, a stored text too long to be one is refused without
// harm to the page, and a storage that refuses is said once.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');

const { settled, type, screenText, kDeadlineMs } = require('./player_page.js');
const { useSession } = require('./session.js');

const session = useSession();
// A page that shares the browser's storage with those open before it (the
// session's pages each start with an empty one).
async function sharingPage(query = '') {
  const page = await session.browser.defaultBrowserContext().newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(session.site.url + query);
  await settled(page);
  return page;
}
const placeKey = () => `tessalum-progress:${session.site.url}course/`;
const kept = (page) => page.evaluate((key) => localStorage.getItem(key), placeKey());
const statusText = (page) => page.$eval('#status', (status) => status.textContent);

describe("the lesson editor's player", () => {
  test("neither reads nor replaces the place a student's visit keeps", async () => {
    const { page: student } = await session.openPage();
    await type(student, 'B C <Space> A');
    const place = await kept(student);
    const left = await screenText(student);
    assert.match(place, / BC A\n$/);
    await student.close();

    const editor = await session.browser.defaultBrowserContext().newPage();
    await editor.setViewport({ width: 1400, height: 1000 });
    await editor.goto(session.site.url + 'author/');
    await editor.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                                 { timeout: kDeadlineMs, polling: 'mutation' });
    await editor.click('#play');
    const frame = await (await editor.waitForSelector('#player')).contentFrame();
    await frame.waitForFunction(() => document.documentElement.dataset.waiting === '1',
                                { timeout: kDeadlineMs, polling: 'mutation' });
    assert.doesNotMatch(await frame.$eval('#status', (status) => status.textContent), /saved place/);
    await frame.focus('#player');
    for (const key of ['KeyB', 'KeyA', 'Space']) await editor.keyboard.press(key);
    await frame.waitForFunction(() => document.documentElement.dataset.keysPending === '0',
                                { timeout: kDeadlineMs, polling: 'mutation' });
    assert.equal(await kept(editor), place);
    await editor.close();

    const again = await sharingPage();
    const resumed = await screenText(again);
    await again.close();
    assert.equal(resumed, left);
  });
});

describe('a second tab of the same course', () => {
  test('is told that the first keeps the place, starts there, and keeps nothing', async () => {
    const { page: first } = await session.openPage();
    await type(first, 'B C <Space> A');
    const place = await kept(first);
    const left = await screenText(first);
    const second = await sharingPage();
    assert.match(await statusText(second), /open in another tab of this browser, which keeps your place/);
    assert.equal(await screenText(second), left);
    await type(second, '<Space> E');
    assert.equal(await kept(second), place);
    assert.equal(await second.$eval('#start-over', (button) => button.classList.contains('unavailable')), true);
    await type(first, '<Space>');
    assert.notEqual(await kept(first), place, 'the first keeps it still');
    assert.doesNotMatch(await statusText(first), /another tab/);
    await first.close();
    await second.close();
  });
});

describe('a stored text', () => {
  // Of 1.6 million characters, which aborted the module, and a place with a
  // NUL in it, at which the module's copy of it would end: the part before
  // it is a place of its own.
  test('too long to be a progress text, or with a NUL, is refused as damaged, and the page plays on', async () => {
    const { page, errors } = await session.openPage();
    await type(page, 'B C <Space> A');
    const place = await kept(page);
    for (const text of ['tessalum progress 1 0123456789abcdef ' + 'B'.repeat(1600000), place.replace('\n', '\0 E\n')]) {
      await page.evaluate((key, value) => localStorage.setItem(key, value), placeKey(), text);
      await page.reload();
      await settled(page);
      assert.match(await statusText(page), /saved place was not taken up: the saved progress is damaged/);
      assert.match(await screenText(page), /SELECT ONE OF THE ABOVE/);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), undefined);
      assert.deepEqual(errors, []);
      assert.equal(await kept(page), text, 'kept as it is until the student types');
    }
    await type(page, 'B');
    assert.match(await kept(page), / B\n$/, 'replaced once the student types');
    await page.close();
  });
});

describe('a storage that refuses to keep the place', () => {
  test('is said once under the screen, and the page plays on', async () => {
    const page = await session.browser.newPage();
    await page.setViewport({ width: 1280, height: 960 });
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.goto(session.site.url);
    await settled(page);
    assert.doesNotMatch(await statusText(page), /does not keep/);
    await type(page, 'B C <Space> A');
    const notice = 'This browser does not keep your place (its storage is full or turned off)';
    assert.equal((await statusText(page)).split(notice).length - 1, 1);
    await type(page, '<Space> E <Space> M');
    assert.equal((await statusText(page)).split(notice).length - 1, 1);
    assert.match(await screenText(page), /SELECT ONE OF THE ABOVE/);
    await page.close();
  });
});
