// What a student who cannot see the screen needs of the page: the screen
// read again on demand, the signs in words in the live region while the
// screen's text keeps its characters, "Start over" asked first with the
// focus back on the player, the focus outline whole, and the page in a frame
// of a host on another origin, as an LMS shows it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');

const { serve } = require('./browser.js');
const { type, screenText, settled } = require('./player_page.js');
const { useSession } = require('./session.js');

const news = (page) => page.$eval('#screen-news', (element) => element.textContent);
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? null);

describe('hearing the page', () => {
  const session = useSession();

  test('F2 and the button read the whole screen again, the signs in words, the screen text as shown', async () => {
    const { page } = await session.openPage();
    await type(page, 'B C <Space>');
    const question = await news(page);
    assert.match(question, / minus /, 'the live region says the signs');
    assert.match(await screenText(page), / - /, 'the screen keeps its characters');
    await type(page, 'Z');
    assert.equal(await news(page), 'That key is not used here.\n');
    await page.keyboard.press('F2');
    await page.waitForFunction((before) => document.getElementById('screen-news').textContent !== before,
                               { polling: 'mutation' }, 'That key is not used here.\n');
    const again = await news(page);
    for (const line of question.split('\n').filter(Boolean)) assert.ok(again.includes(line), `${line} is read again`);
    await type(page, 'Z');
    await page.click('#read-again');
    await page.waitForFunction((whole) => document.getElementById('screen-news').textContent === whole,
                               { polling: 'mutation' }, again);
    assert.equal(await focused(page), 'player', 'the button gives the keys back to the player');
    await page.close();
  });

  test('"Start over" asks first, and the player has the focus after either answer', async () => {
    const { page } = await session.openPage();
    await type(page, 'B C <Space>');
    const place = await screenText(page);
    const questions = [];
    page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      return questions.length === 1 ? dialog.dismiss() : dialog.accept();
    });
    await page.click('#start-over');
    assert.match(questions[0], /Start over/);
    assert.equal(await screenText(page), place, 'no: the place stays');
    await page.waitForFunction(() => document.activeElement?.id === 'player');
    await page.focus('#start-over');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('MAIN MENU'),
                               { polling: 'mutation' });
    await settled(page);
    assert.equal(questions.length, 2);
    await page.waitForFunction(() => document.activeElement?.id === 'player');
    await type(page, 'B');
    assert.match(await screenText(page), /Detail Menu/);
    await page.close();
  });

  for (const [what, viewport] of [['a desktop window', { width: 1280, height: 960 }],
    ['a phone held upright', { width: 390, height: 844, isMobile: true, hasTouch: true }]]) {
    test(`the player's focus outline shows whole on ${what}`, async () => {
      const { page } = await session.openPage('', viewport);
      await page.keyboard.press('Tab');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      const seen = await page.evaluate(() => {
        const player = document.getElementById('player');
        const style = getComputedStyle(player);
        const reach = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth);
        const box = player.getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return { drawn: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0,
          inside: box.left - reach >= stage.left && box.right + reach <= stage.right &&
                  box.top - reach >= stage.top && box.bottom + reach <= stage.bottom };
      });
      assert.deepEqual(seen, { drawn: true, inside: true });
      await page.close();
    });
  }

  test('in a frame of a host on another origin: what to press until the frame has the focus, then the keys', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-host-'));
    fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html><html lang="en"><title>Host</title>
<input id="search" aria-label="Search" autofocus>
<iframe id="sco" title="Lesson" src="${session.site.url}" style="width: 900px; height: 700px"></iframe>`);
    const host = await serve(folder);
    try {
      const page = await session.browser.newPage();
      await page.setViewport({ width: 1280, height: 960 });
      await page.goto(host.url);
      const frame = await (await page.waitForSelector('#sco')).contentFrame();
      await settled(frame);
      assert.equal(await focused(frame), 'player', "the player has the frame's focus");
      assert.match(await news(frame), /MAIN MENU[^]*focus mode: Insert\+A in Orca/, 'the first screen says how to get the keys');
      // The host takes the focus, as one that a browser does not let the frame take it from.
      await page.focus('#search');
      await frame.waitForFunction(() => /press Tab until you reach the Tessalum lesson player/
        .test(document.getElementById('screen-news').textContent), { polling: 'mutation' });
      assert.match(await frame.$eval('#status', (status) => status.textContent), /press Tab/);
      await page.click('#sco');
      await page.keyboard.press('B');
      await settled(frame);
      assert.match(await screenText(frame), /Detail Menu/, 'the keys reach the player in the frame');
      assert.doesNotMatch(await frame.$eval('#status', (status) => status.textContent), /press Tab/);
      await page.close();
    } finally {
      host.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
