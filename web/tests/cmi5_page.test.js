// The cmi5 package of the sample course, as ./web.sh --cmi5 makes it,
// launched in headless Chromium by a small fake LMS that serves the package
// beside its record store: the package is the tool's; a relaunch in the
// same registration starts on the same screen; a record store that refuses
// is told on the page while the student plays on; a quit goes back to the
// LMS after terminated.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { launch } = require('./browser.js');
const { settled, type, screenText } = require('./player_page.js');
const { kSite, kBuild } = require('./site_fixture.js');
const { readZip } = require('./scorm_fixture.js');

const kPackage = path.resolve(__dirname, '../../build-web/tessalum-cmi5.zip');

test('./web.sh --cmi5 and tessalum-lesson package --cmi5 make the same package of the sample course', () => {
  const again = kPackage + '.again';
  execFileSync(path.join(kBuild, 'authoring/tessalum-lesson'),
               ['package', path.join(kBuild, 'course'), '--cmi5', `--site=${kSite}`, '-o', again]);
  try {
    assert.deepEqual(fs.readFileSync(again), fs.readFileSync(kPackage));
  } finally {
    fs.rmSync(again);
  }
});

describe('the cmi5 package in an LMS', () => {
  let folder;
  let lrs;
  let browser;
  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-cmi5-package-'));
    for (const [name, data] of readZip(fs.readFileSync(kPackage))) {
      fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
      fs.writeFileSync(path.join(folder, name), data);
    }
    const { fakeLrs } = await import('./fake_lrs.mjs');
    lrs = await fakeLrs({ site: folder });
    browser = await launch();
  });
  after(async () => {
    if (browser) await browser.close();
    if (lrs) await lrs.stop();
    if (folder) fs.rmSync(folder, { recursive: true, force: true });
  });

  // The unit's page of a new launch in `registration`, at its first wait.
  async function openUnit(registration, options = {}) {
    const { number, query } = lrs.launch({ registration, ...options });
    const page = await browser.newPage();
    // The bell's tones, counted as the page makes them.
    await page.evaluateOnNewDocument(() => {
      window.tones = 0;
      const Oscillator = window.OscillatorNode;
      window.OscillatorNode = class extends Oscillator {
        constructor(...args) {
          super(...args);
          ++window.tones;
        }
      };
    });
    await page.goto(lrs.unitPage(query));
    await settled(page);
    return { page, number };
  }
  const status = (page) => page.$eval('#status', (element) => element.textContent);

  test('says it is a cmi5 launch, and a relaunch starts on the same screen without sending its answers again', async () => {
    const first = await openUnit('resume');
    const data = await first.page.evaluate(() => ({ ...document.documentElement.dataset }));
    assert.equal(data.lms, 'cmi5');
    assert.equal(data.lmsSaving, 'ok');
    await type(first.page, 'B C <Space> A <Space>');
    const left = await screenText(first.page);
    assert.equal(lrs.verbsOf(first.number).filter((verb) => verb === 'answered').length, 1);
    await first.page.close();  // the student leaves: terminated, kept alive past the page
    await until(() => lrs.verbsOf(first.number).at(-1) === 'terminated');

    const second = await openUnit('resume');
    assert.equal(await screenText(second.page), left);
    await type(second.page, 'B <Space>');
    await second.page.close();
    await until(() => lrs.verbsOf(second.number).at(-1) === 'terminated');
    assert.deepEqual(lrs.verbsOf(second.number), ['initialized', 'answered', 'terminated']);
    assert.deepEqual(lrs.problems, []);
  });

  test('a record store that refuses is told on the page, and the student plays on', async () => {
    lrs.trouble.statements.set('answered', 'refuse');
    try {
      const { page, number } = await openUnit('refused');
      assert.equal(await status(page), '');
      await type(page, 'B C <Space> A <Space>');
      assert.match(await status(page), /^Your results are not being recorded: .* refuses them \(HTTP 403\)/);
      assert.equal(await page.evaluate(() => document.documentElement.dataset.lmsSaving), 'failed');
      const before = await screenText(page);
      await type(page, 'A <Space>');
      assert.notEqual(await screenText(page), before);
      await page.close();
      assert.deepEqual(lrs.verbsOf(number), ['initialized']);
    } finally {
      lrs.trouble.statements.clear();
    }
  });

  test('a fetch URL that fails is told past the first screen, and the student plays on', async () => {
    lrs.trouble.fetch = 500;
    try {
      const { page, number } = await openUnit('no-token');
      assert.match(await status(page), /^Your results are not being recorded: .* refuses them \(HTTP 500\)/);
      const menu = await screenText(page);
      await type(page, 'B C');
      assert.notEqual(await screenText(page), menu);
      await page.close();
      assert.deepEqual(lrs.verbsOf(number), []);
    } finally {
      lrs.trouble.fetch = null;
    }
  });

  test('the bell is silent for a learner whose preferences in the LMS turn the audio off', async () => {
    const rung = {};
    for (const audioPreference of ['off', 'on']) {
      const { page } = await openUnit(`audio-${audioPreference}`, { audioPreference });
      await type(page, 'Z');  // no choice of the menu: the bell
      rung[audioPreference] = await page.evaluate(() => window.tones);
      await page.close();
    }
    assert.deepEqual(rung, { off: 0, on: 1 });
  });

  test('after Q and Y the page goes back to the LMS, once terminated has been answered', async () => {
    const { page, number } = await openUnit('quit');
    await type(page, 'Q Y');
    await Promise.all([page.waitForNavigation(), page.keyboard.press('Space')]);
    assert.equal(new URL(page.url()).pathname, '/lms/returned.html');
    assert.deepEqual(lrs.verbsOf(number), ['initialized', 'terminated']);
    await page.close();
  });
});

// Waits for `condition` to hold, for at most five seconds.
async function until(condition) {
  for (const deadline = Date.now() + 5000; !condition(); await new Promise((resolve) => setTimeout(resolve, 20))) {
    if (Date.now() > deadline) throw new Error('waited in vain');
  }
}
