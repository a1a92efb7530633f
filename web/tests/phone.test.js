// The page on a phone and while it loads: the hint to turn the phone, the
// full screen turned sideways, touch keys that do not stay lit, and a canvas
// that has its place before the module runs.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');

const { settled, kDeadlineMs } = require('./player_page.js');
const { useSession } = require('./session.js');

const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScalingFactor: 3 };
const kPhoneSideways = { ...kPhone, width: 844, height: 390 };
const kDesktop = { width: 1280, height: 960 };

describe('the page on a phone', () => {
  const session = useSession();

  for (const [what, viewport, shown] of [['a phone held upright', kPhone, true],
                                         ['a phone held sideways', kPhoneSideways, false],
                                         ['a desktop window', kDesktop, false]]) {
    test(`${shown ? 'says' : 'does not say'} to turn the phone on ${what}`, async () => {
      const { page } = await session.openPage('', viewport);
      const hint = await page.$eval('#turn-hint', (element) => ({
        shown: element.getBoundingClientRect().height > 0, text: element.textContent,
        belowScreen: element.getBoundingClientRect().top >= document.getElementById('screen').getBoundingClientRect().bottom,
      }));
      assert.equal(hint.shown, shown);
      if (shown) {
        assert.match(hint.text, /larger screen/);
        assert.ok(hint.belowScreen);
      }
      await page.close();
    });
  }

  test('turns the full screen sideways on a phone, and says nothing where it cannot', async () => {
    for (const [viewport, locks] of [[kPhone, ['landscape']], [kDesktop, []]]) {
      const page = await session.browser.newPage();
      await page.setViewport(viewport);
      // Headless Chromium refuses the lock, as many browsers do; the page must stay quiet about it.
      await page.evaluateOnNewDocument(() => {
        window.locks = [];
        screen.orientation.lock = (orientation) => {
          window.locks.push(orientation);
          return Promise.reject(new DOMException('not here', 'NotSupportedError'));
        };
      });
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(session.site.url);
      await settled(page);
      await page.click('#full-screen');
      await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
      assert.deepEqual(await page.evaluate(() => window.locks), locks);
      assert.deepEqual(errors, []);
      await page.close();
    }
  });

  // Turned, the phone gave a smaller screen (361 by 271) than upright: the
  // keys and buttons under it took the height.
  test('held sideways, has its keys beside the screen, which takes the whole height', async () => {
    const { page } = await session.openPage('', kPhoneSideways);
    const { screen, keys } = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { screen: box('screen'), keys: box('touch-keys') };
    });
    assert.ok(screen.height >= kPhoneSideways.height - 1, `the screen is ${screen.width} by ${screen.height}`);
    assert.ok(keys.left >= screen.right, `the keys start at ${keys.left}, the screen ends at ${screen.right}`);
    assert.ok(keys.right <= kPhoneSideways.width && keys.height > 0);
    await page.close();
  });

  // Upright, large text was 8 CSS pixels a character, all 80 columns shrunk
  // to the phone's width.
  test('held upright, shows large text at 40 columns a line, wrapped, to scroll', async () => {
    const { page } = await session.openPage('', kPhone);
    await page.click('#text-switch');
    const text = await page.$eval('#screen-text', (element) => {
      const style = getComputedStyle(element);
      return { size: parseFloat(style.fontSize), width: element.getBoundingClientRect().width,
               scrolls: style.overflowY, wraps: style.whiteSpace,
               bottom: element.getBoundingClientRect().bottom, stage: document.getElementById('stage').getBoundingClientRect().bottom };
    });
    assert.ok(text.size >= 15, `${text.size} CSS pixels`);
    const columns = text.width / (text.size * 0.6);
    assert.ok(columns >= 39 && columns <= 42, `${columns} columns a line`);
    assert.equal(text.wraps, 'pre-wrap');
    assert.equal(text.scrolls, 'auto');
    assert.ok(text.bottom <= text.stage + 1, 'within the stage, scrolled there');
    assert.equal((await page.$eval('#screen-text', (element) => element.textContent)).split('\n').length, 26,
                 'the text is still the 25 rows');
    await page.close();
  });

  test('a tapped touch key does not stay lit', async () => {
    const { page } = await session.openPage('', kPhone);
    await page.tap('#touch-keys [data-key="B"]');
    await settled(page);
    const looks = await page.$$eval('#touch-keys [data-key="B"], #touch-keys [data-key="C"]', (keys) => keys.map((key) => {
      const style = getComputedStyle(key);
      return { background: style.backgroundColor, outline: style.outlineStyle, border: style.borderColor,
               focused: key === document.activeElement };
    }));
    assert.deepEqual(looks[0], looks[1]);
    await page.close();
  });

  test("the main program's stand-in page is laid out for the phone's width", async () => {
    const page = await session.browser.newPage();
    await page.setViewport(kPhone);
    await page.goto(`${session.site.url}VAQ/`);
    // Without a viewport tag a phone lays the page out 980 pixels wide and shrinks it.
    assert.equal(await page.evaluate(() => window.innerWidth), kPhone.width);
    await page.close();
  });
});

describe('the page while it loads', () => {
  const session = useSession();

  for (const [what, viewport] of [['a desktop window', kDesktop], ['a phone', kPhone]]) {
    test(`moves nothing from the first paint to the first screen on ${what}`, async () => {
      const page = await session.browser.newPage();
      await page.setViewport(viewport);
      await page.evaluateOnNewDocument(() => {
        window.shifts = [];
        new PerformanceObserver((list) => window.shifts.push(...list.getEntries().map((entry) => entry.value)))
            .observe({ type: 'layout-shift', buffered: true });
      });
      await page.goto(session.site.url);
      await settled(page);
      // A frame after the first screen, so that a shift it caused is recorded.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const shifts = await page.evaluate(() => window.shifts);
      assert.deepEqual(shifts, []);
      await page.close();
    });
  }

  test('says that it is loading from the first paint until the first screen', async () => {
    // A context of its own, where no service worker serves the module past the interception.
    const context = await session.browser.createBrowserContext();
    const page = await context.newPage();
    // The module's script held back until the test lets it go: the page
    // is then painted, but none of its scripts has run past player.js.
    await page.setRequestInterception(true);
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    page.on('request', async (request) => {
      if (request.url().endsWith('tessalum.js')) await released;
      request.continue();
    });
    // The navigation ends only once the held script has come.
    const navigated = page.goto(session.site.url);
    await page.waitForFunction(() => /Loading/.test(document.getElementById('status')?.textContent),
                               { timeout: kDeadlineMs });
    release();
    await navigated;
    await settled(page);
    assert.equal(await page.$eval('#status', (status) => status.textContent), '');
    await context.close();
  });
});
