// The page around the player in headless Chromium: the cost of waiting, the
// bell, the screen's fit, the touch keys, the text layer and what the page
// says when the player cannot run.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');

const { settled, type, screenText, kDeadlineMs } = require('./player_page.js');
const { useSession } = require('./session.js');

const kPhone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScalingFactor: 3 };

describe('the player page', () => {
  const session = useSession();

  test('runs no task while the program waits at a prompt', async () => {
    // Every way a page can run code again later (a timer, an animation
    // frame, a message to itself) is counted as its callback runs, so that a
    // polling loop shows as a count however busy the machine is.
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.callbacksRun = 0;
      const counted = (callback) => (typeof callback === 'function'
        ? (...args) => { window.callbacksRun += 1; return callback(...args); } : callback);
      for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
        const original = window[name];
        if (original) window[name] = (callback, ...rest) => original.call(window, counted(callback), ...rest);
      }
      const post = MessagePort.prototype.postMessage;
      MessagePort.prototype.postMessage = function countedPost(...args) {
        window.callbacksRun += 1;
        return post.apply(this, args);
      };
    });
    await page.setViewport({ width: 1280, height: 960 });
    await page.goto(session.site.url);
    await settled(page);
    await type(page, 'B C');
    const before = await page.evaluate(() => window.callbacksRun);
    // The span watched, not a wait for something to happen.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const ran = (await page.evaluate(() => window.callbacksRun)) - before;
    assert.equal(ran, 0, `the waiting page ran ${ran} callbacks in 2 s`);
    await page.close();
  });

  test('rings the bell as an 800 Hz square wave at an eighth of full scale, after the first key', async () => {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.tones = [];
      const Oscillator = window.OscillatorNode;
      window.OscillatorNode = class extends Oscillator {
        constructor(context, options) {
          super(context, options);
          window.tones.push({ type: options.type, frequency: options.frequency });
        }
      };
      const Gain = window.GainNode;
      window.GainNode = class extends Gain {
        constructor(context, options) {
          super(context, options);
          window.gains = this;
          const ramp = this.gain.linearRampToValueAtTime.bind(this.gain);
          window.levels = [];
          this.gain.linearRampToValueAtTime = (value, time) => {
            window.levels.push(value);
            return ramp(value, time);
          };
        }
      };
    });
    await page.goto(session.site.url);
    await settled(page);
    await type(page, 'Z');
    assert.deepEqual(await page.evaluate(() => window.tones), [{ type: 'square', frequency: 800 }]);
    assert.deepEqual(await page.evaluate(() => window.levels), [1 / 8, 0]);
    await page.close();
  });

  for (const [what, viewport] of [['a desktop window', { width: 1280, height: 960 }], ['a phone', kPhone]]) {
    test(`shows the canvas as a centred 4:3 picture that fills ${what}`, async () => {
      const { page } = await session.openPage('', viewport);
      const fit = () => page.evaluate(() => {
        const screen = document.getElementById('screen').getBoundingClientRect();
        const stage = document.getElementById('stage').getBoundingClientRect();
        return { screen: screen.toJSON(), stage: stage.toJSON(),
                 rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
      });
      const check = ({ screen, stage, rendering }) => {
        assert.equal(rendering, 'pixelated');
        assert.ok(Math.abs(screen.width / screen.height - 4 / 3) < 0.01, `${screen.width} by ${screen.height}`);
        assert.ok(Math.abs(screen.width - stage.width) < 1 || Math.abs(screen.height - stage.height) < 1);
        assert.ok(Math.abs(screen.x + screen.width / 2 - (stage.x + stage.width / 2)) < 1);
        assert.ok(Math.abs(screen.y + screen.height / 2 - (stage.y + stage.height / 2)) < 1);
      };
      const first = await fit();
      check(first);
      // It follows the window's size.
      await page.setViewport({ ...viewport, width: Math.round(viewport.width * 0.7) });
      await page.waitForFunction((width) => document.getElementById('screen').getBoundingClientRect().width < width,
                                 { timeout: kDeadlineMs }, first.screen.width);
      check(await fit());
      await page.close();
    });
  }

  test('has on-screen keys on a touch screen that send the same keys', async () => {
    const { page } = await session.openPage('', kPhone);
    assert.equal(await page.$eval('#touch-keys', (keys) => getComputedStyle(keys).display), 'flex');
    for (const key of ['B', 'C', ' ']) {
      await page.tap(`#touch-keys [data-key="${key}"]`);
      await settled(page);
    }
    const tapped = await screenText(page);
    // Back at the first question's open prompt goes back a page, where a key
    // that the prompt refuses (Delete, say) would leave the question shown.
    await page.tap('#touch-keys [data-key="Back"]');
    await settled(page);
    const tappedBack = await screenText(page);
    await page.close();
    const { page: typed } = await session.openPage();
    assert.equal(await typed.$eval('#touch-keys', (keys) => getComputedStyle(keys).display), 'none');
    await type(typed, 'B C <Space>');
    assert.equal(tapped, await screenText(typed));
    await type(typed, '<BSpace>');
    assert.equal(tappedBack, await screenText(typed));
    assert.notEqual(tappedBack, tapped, 'Back went back a page');
    await typed.close();
  });

  // A keydown as the browser delivers it, with the fields the player reads.
  async function keyDown(page, fields) {
    await page.evaluate((init) => window.dispatchEvent(new KeyboardEvent('keydown', init)), fields);
    await settled(page);
  }
  const mainPage = (page) => page.$eval('#screen-text', (text) => / MAIN MENU /.test(text.textContent));

  test('takes the characters typed with Ctrl and Alt together (AltGr) but leaves Ctrl alone to the browser', async () => {
    const { page } = await session.openPage();
    await keyDown(page, { code: 'KeyB', key: 'b', ctrlKey: true });
    assert.ok(await mainPage(page), 'Ctrl+B is the browser\'s');
    await keyDown(page, { code: 'KeyB', key: 'b', ctrlKey: true, altKey: true });
    assert.ok(!(await mainPage(page)), 'Ctrl+Alt+B types B, as AltGr types a layout\'s characters');
    await page.close();
  });

  test('toggles Caps Lock once for a held Caps Lock key, however often it repeats', async () => {
    const { page } = await session.openPage();
    // The player switched Caps Lock on: one press turns it off, the repeats change nothing.
    await keyDown(page, { code: 'CapsLock', key: 'CapsLock' });
    await keyDown(page, { code: 'CapsLock', key: 'CapsLock', repeat: true });
    await keyDown(page, { code: 'KeyB', key: 'b' });
    assert.ok(await mainPage(page), 'a plain b is small with Caps Lock off, and the main page refuses it');
    await keyDown(page, { code: 'KeyB', key: 'B', shiftKey: true });
    assert.ok(!(await mainPage(page)), 'a shifted B is a capital');
    await page.close();
  });

  test('announces a new page whole, and shows the text in large type at the switch', async () => {
    const { page } = await session.openPage();
    assert.equal(await page.$eval('#screen-news', (news) => news.getAttribute('aria-live')), 'polite');
    await type(page, 'B');
    const news = await page.$eval('#screen-news', (element) => element.textContent);
    assert.match(news, /^Algebra\nDetail Menu$/m);  // the box's asterisks and centring left out
    assert.match(news, /^Q = Quit$/m);  // the menu page is drawn anew, its hints too
    const shown = () => page.$eval('#screen-text', (text) => ({
      height: text.getBoundingClientRect().height, size: parseFloat(getComputedStyle(text).fontSize) }));
    assert.ok((await shown()).height <= 1);
    await page.click('#text-switch');
    const large = await shown();
    assert.ok(large.height > 200 && large.size >= 24, JSON.stringify(large));
    await page.close();
  });

  test('says so in the page when the browser has no WebAssembly', async () => {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await page.goto(session.site.url);
    await page.waitForFunction(() => document.documentElement.dataset.ended === 'failed', { timeout: kDeadlineMs });
    assert.match(await page.$eval('#status', (status) => status.textContent), /no WebAssembly/);
    await page.close();
  });
});

describe('a site whose .wasm is missing', () => {
  const session = useSession({ leaveOut: ['tessalum.wasm'] });

  test('says in the page that the player could not be started', async () => {
    const { page } = await session.openPage();
    assert.equal(await page.evaluate(() => document.documentElement.dataset.ended), 'failed');
    assert.match(await page.$eval('#status', (status) => status.textContent), /could not be started/);
    await page.close();
  });
});
