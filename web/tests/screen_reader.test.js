// The Orca screen reader on the page, run headless by screen_reader/hear.py
// (our own harness, so that CI needs nothing from outside the tree): the
// main menu is heard once at load, keys reach the player with no screen
// reader command first, each change is heard once, after its key, with its
// signs in words; F2 reads the screen again, and "Start over" asks first.
// On a host page that holds the site in a frame, from another origin, as an
// LMS does: the menu once, with what to press to get the keys, which works.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const os = require('node:os');

const { serve } = require('./browser.js');
const { firstLabelledPage, spoken } = require('./sample_course.js');
const { makeSiteFolder } = require('./site_fixture.js');

const kHear = path.join(__dirname, 'screen_reader/hear.py');
const kPrograms = ['/usr/bin/orca', '/usr/bin/Xvfb', '/usr/bin/xdotool', '/usr/bin/speech-dispatcher',
  '/usr/bin/dbus-daemon', '/usr/libexec/at-spi-bus-launcher', '/usr/bin/chromium'];
const missing = kPrograms.filter((program) => !fs.existsSync(program));
if (missing.length > 0 && process.env.CI === 'true') throw new Error(`CI must have ${missing.join(', ')}`);

// What Orca said: at the page's opening, then after each key, one utterance a line.
function hear(url, keys) {
  const output = execFileSync('/usr/bin/python3', [kHear, url, ...keys], { encoding: 'utf8', timeout: 240000 });
  const heard = [];
  for (const line of output.split('\n').filter((text) => text !== '')) {
    if (line === '# open' || line.startsWith('# key: ')) heard.push({ after: line.replace(/^# (key: )?/, ''), said: [] });
    else heard.at(-1).said.push(line);
  }
  return heard;
}

const words = (text) => text.split(/\s+/).filter(Boolean).join(' ');

describe('Orca on the page', { skip: missing.length > 0 && `not installed: ${missing.join(', ')}` }, () => {
  let folder;
  let site;
  before(async () => {
    folder = makeSiteFolder();
    site = await serve(folder);
  });
  after(() => {
    if (site) site.stop();
    if (folder) fs.rmSync(folder, { recursive: true, force: true });
  });

  test('reads the menu once, passes the keys on and reads each change once: a page with a figure, a verdict', () => {
    const page = firstLabelledPage();
    const toPage = ['b', 'a', ...Array(page.spaces).fill('space')];
    const toVerdict = ['m', 'c', 'space', 'a'];
    // Read again, then from the player to "Start over" (Full screen, Large
    // text, Read the screen, Start over), pressed and answered yes.
    const afterVerdict = ['F2', 'Tab', 'Tab', 'Tab', 'Tab', 'space', 'Return'];
    // Orca itself, started afresh on a loaded machine, now and then reads the
    // page's whole tree at load before it settles on the focused player; a
    // second run tells that from a page that is read twice every time.
    const menuReadings = (run) => run[0].said.filter((said) => said.includes('MAIN MENU')).length;
    const all = [...toPage, ...toVerdict, ...afterVerdict];
    let heard = hear(site.url, all);
    if (menuReadings(heard) !== 1) heard = hear(site.url, all);
    assert.equal(heard.length, 1 + all.length);
    const [opening, ...keys] = heard;
    assert.equal(menuReadings(heard), 1, opening.said.join('\n'));
    assert.ok(opening.said.some((said) => /lesson player.*Tab leaves it/.test(said)), opening.said.join('\n'));
    for (const { after: key, said } of keys.slice(0, toPage.length + toVerdict.length)) {
      // Orca echoes the key, and says nothing of its own navigation.
      assert.equal(said[0], key, `${key}: ${said.join(' | ')}`);
      assert.ok(!said.some((text) => /Wrapping|No more|Browse mode/.test(text)), `${key}: ${said.join(' | ')}`);
      assert.ok(said.every((text) => !/[\u2800-\u28ff]/.test(text)), `${key}: braille was read`);
    }
    const detail = keys[0].said.filter((said) => said.includes('Detail Menu'));
    assert.equal(detail.length, 1, keys[0].said.join('\n'));

    const figurePage = keys[toPage.length - 1].said.slice(1);
    assert.equal(figurePage.length, 1, figurePage.join('\n'));
    const lines = [...page.text, 'PRESS SPACE BAR TO CONTINUE', '[figure]', page.description, ...page.labels];
    assert.equal(figurePage[0], words(spoken(lines.map((line) => `${line}\n`).join(''))));
    assert.match(figurePage[0], / minus /, 'the signs are heard');

    const played = toPage.length + toVerdict.length;
    const verdict = keys[played - 1].said.slice(1);
    assert.equal(verdict.length, 1, verdict.join('\n'));
    assert.match(verdict[0], /^(CORRECT, )?THE (CORRECT )?ANSWER IS '[A-E]' PRESS SPACE BAR TO CONTINUE$/);

    const said = (index) => keys[played + index].said.join(' | ');
    assert.match(said(0), /\bA\. .*\bE\. .*ANSWER IS '[A-E]'.*Backspace = Back/, 'F2 reads the whole screen again');
    assert.match(said(4), /Start over/, 'Tab reaches the button');
    assert.match(said(5), /Start over at the main menu\?/, 'the button asks first');
    assert.match(said(6), /MAIN MENU/, 'yes: the main menu is read');
  });

  test('in a frame of a host page on another origin: the menu once, what to press, and then the keys', async () => {
    const hostFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'tessalum-host-'));
    fs.writeFileSync(path.join(hostFolder, 'index.html'), `<!DOCTYPE html><html lang="en"><title>Course</title>
<h1>Algebra</h1>
<iframe title="Lesson" src="${site.url}" style="width: 1000px; height: 800px"></iframe>`);
    const host = await serve(hostFolder);
    try {
      const [opening, ...keys] = hear(host.url, ['Insert+a', 'b', 'c', 'space']);
      const menu = opening.said.filter((said) => said.includes('MAIN MENU'));
      assert.equal(menu.length, 1, opening.said.join('\n'));
      assert.match(menu[0], /focus mode: Insert\+A in Orca/, 'the menu is heard with what to press');
      assert.ok(keys[1].said.some((said) => said.includes('Detail Menu')), keys[1].said.join(' | '));
      assert.match(keys[3].said.join(' '), / minus /, 'the signs are heard');
    } finally {
      host.stop();
      fs.rmSync(hostFolder, { recursive: true, force: true });
    }
  });
});
