// Driving the player's page: keys in the key script syntax of the headless
// front-end, waiting on the page's data- attributes, reading its screen.
'use strict';

const kNamedKeys = {
  Space: 'Space', BSpace: 'Backspace', Enter: 'Enter', Esc: 'Escape', Tab: 'Tab',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', lt: '<',
  F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5', F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
};

// The keys of a key script as the keyboard's key names.
function keysOfScript(script) {
  const keys = [];
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const named = /^<(.+)>$/.exec(token);
    if (named && kNamedKeys[named[1]]) keys.push(kNamedKeys[named[1]]);
    else keys.push(...token);
  }
  return keys;
}

const kDeadlineMs = 20000;

// Waits until the program waits for a key with none typed ahead, or has ended.
async function settled(page) {
  await page.waitForFunction(() => {
    const data = document.documentElement.dataset;
    return (data.waiting === '1' && data.keysPending === '0') || data.ended !== undefined;
  }, { timeout: kDeadlineMs, polling: 'mutation' });
}

async function type(page, script) {
  for (const key of keysOfScript(script)) await page.keyboard.press(key);
  await settled(page);
}

function screenText(page) {
  return page.$eval('#screen-text', (element) => element.textContent);
}

// How many of the pixels of the canvas `canvasId` differ from the picture at `url`.
function pixelsDifferingFrom(page, url, canvasId = 'screen') {
  return page.evaluate(async (address, id) => {
    const picture = new Image();
    picture.src = address;
    await picture.decode();
    const scratch = document.createElement('canvas');
    scratch.width = 640;
    scratch.height = 200;
    const context = scratch.getContext('2d');
    context.drawImage(picture, 0, 0);
    const want = context.getImageData(0, 0, 640, 200).data;
    const got = document.getElementById(id).getContext('2d').getImageData(0, 0, 640, 200).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (got[i] !== want[i] || got[i + 1] !== want[i] || got[i + 2] !== want[i] || got[i + 3] !== 255) ++differing;
    }
    return differing;
  }, url, canvasId);
}

// Collects what the page writes to its console as errors, and its uncaught exceptions.
function consoleErrors(page) {
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push({ text: message.text(), url: message.location().url || '' });
  });
  page.on('pageerror', (error) => errors.push({ text: String(error), url: '' }));
  return errors;
}

module.exports = { keysOfScript, settled, type, screenText, pixelsDifferingFrom, consoleErrors, kDeadlineMs };
