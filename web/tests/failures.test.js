// What the page does when a fetch stalls or a run fails: a stalled lesson
// file is missing once its deadline has passed, a stalled main program's page
// gives the failure screen, and after a fatal fault the report stays and
// "Start again" starts a new run at the main menu.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, before, describe, test } = require('node:test');

const { launch } = require('./browser.js');
const { settled, type, screenText } = require('./player_page.js');
const { makeSiteFolder, prepareCase } = require('./site_fixture.js');
const { serveFolder } = require('./static_server.js');
const { useSession } = require('./session.js');

describe('a server that never answers', () => {
  let browser;
  let folder;
  let server;
  let stalled = [];
  before(async () => {
    folder = makeSiteFolder();
    server = await serveFolder(folder, { stall: (pathname) => stalled.includes(pathname) });
    browser = await launch();
  });
  after(async () => {
    await browser.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  // Each in a context of its own: no service worker answers in the server's place.
  for (const [what, query, stalls, steps] of [
    ['a lesson file, which is then missing while those that came play', '', ['/course/BCC'],
     [['B C', /LESSON FILE BCC NOT FOUND/], ['<Space> A', /DEFINITIONS, ANALYSIS AND STRATEGIES/]]],
    ["the main program's page, which gives the failure screen", '?vaq=stalled/', ['/stalled/'],
     [['Q Y <Space>', /PROGRAM DISK NOT FOUND/]]],
  ]) {
    test(`for ${what}`, async () => {
      stalled = stalls;
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(server.url + query);
      // settled() has a deadline of its own, longer than the page's.
      await settled(page);
      assert.match(await screenText(page), /MAIN MENU/);
      for (const [keys, shown] of steps) {
        await type(page, keys);
        assert.match(await screenText(page), shown, `after ${keys}`);
      }
      await context.close();
    });
  }
});

describe('a run ended by a fatal fault', () => {
  const session = useSession();

  test('keeps its report and offers "Start again", which starts a new run at the main menu', async () => {
    const expected = prepareCase(session.folder, 'unknown_command');
    const { page } = await session.openPage(`?course=${expected.course}`);
    const startAgain = () => page.$eval('#start-again', (button) => ({
      shown: button.getBoundingClientRect().height > 0, name: button.textContent }));
    assert.equal((await startAgain()).shown, false);
    const menu = await screenText(page);
    await type(page, expected.keys);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), '1');
    assert.equal(await page.$eval('#status', (status) => status.textContent), expected.report[0]);
    assert.deepEqual(await startAgain(), { shown: true, name: 'Start again' });

    // From the keyboard, as the button a control is.
    await page.focus('#start-again');
    await page.keyboard.press('Enter');
    await settled(page);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), undefined);
    assert.equal(await screenText(page), menu);
    assert.equal((await startAgain()).shown, false);
    // The new run plays: the same fault comes again from the same lessons.
    await type(page, expected.keys);
    assert.equal(await page.$eval('#status', (status) => status.textContent), expected.report[0]);
    await page.close();
  });
});
