// The seam between the module and the page, under Node: the page object of
// web/site/page_calls.js has exactly the calls that web/page_calls.cpp makes,
// and a run that no longer has the page reaches none of what they do.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The built site's modules, with the facts the build writes.
const { pageCalls } = await import(path.join(kRoot, 'build-web/site/page_calls.js'));
const { noKeeper } = await import(path.join(kRoot, 'build-web/site/progress.js'));
const { startAudio } = await import(path.join(kRoot, 'build-web/site/bell.js'));

// Every part of the page a call reaches, logging what reached it.
function recordingPlayer(log, hasPage) {
  const record = (name) => (...args) => { log.push([name, ...args]); return name === 'programAnswers' ? true : undefined; };
  const player = { hasPage: () => hasPage() };
  for (const name of ['present', 'showKeyState', 'programAnswers', 'goToProgram', 'placeDropped', 'resultsShown', 'ended']) {
    player[name] = record(name);
  }
  return player;
}

function recordingKeeper(log) {
  const keeper = noKeeper();
  for (const name of Object.keys(keeper)) keeper[name] = (...args) => { log.push(['keeper.' + name, ...args]); return null; };
  return keeper;
}

describe('the page calls', () => {
  test('are those the module makes, no more and no fewer', () => {
    const source = fs.readFileSync(path.join(kRoot, 'web/page_calls.cpp'), 'utf8');
    const made = new Set([...source.matchAll(/Module\.page\.(\w+)\(/g)].map((match) => match[1]));
    const provided = pageCalls({ keeper: noKeeper() }, recordingPlayer([], () => true));
    assert.deepEqual(Object.keys(provided).sort(), [...made].sort());
  });

  test('reach the player, the keeper and the student while the run has the page, and only then', () => {
    let has = true;
    const log = [];
    const run = { keeper: recordingKeeper(log) };
    const page = pageCalls(run, recordingPlayer(log, () => has));
    page.present('pixels', 'text', 'news');
    page.keyState(true, 2);
    page.keepProgress('tessalum-1 AA');
    page.answerJudged('BCC', 1, 'A', 'B', false);
    page.scoreShown(1, 2, 3);
    page.progressDropped('made on other lessons');
    page.attemptEnded();
    page.ended(0, '');
    page.programAnswers();
    page.goToProgram();
    assert.deepEqual(log, [
      ['present', run, 'pixels', 'text', 'news'], ['showKeyState', true, 2], ['keeper.keepProgress', 'tessalum-1 AA'],
      ['keeper.answerJudged', 'BCC', 1, 'A', 'B', false], ['keeper.scoreShown', 1, 2, 3], ['resultsShown', run],
      ['placeDropped', run, 'made on other lessons'], ['keeper.attemptEnded'], ['ended', run, 0, ''],
      ['programAnswers', run], ['goToProgram', run],
    ]);
    has = false;
    log.length = 0;
    for (const name of ['present', 'keyState', 'bell', 'savedProgress', 'keepProgress', 'progressDropped',
                        'answerJudged', 'scoreShown', 'attemptEnded', 'ended']) {
      page[name]('x');
    }
    assert.deepEqual(log, [], 'a run that lost the page changes nothing');
  });
});

// Web Audio as the bell uses it, counting the bells begun.
function countingAudio() {
  const bells = { begun: 0 };
  const param = { setValueAtTime() {}, linearRampToValueAtTime() {} };
  globalThis.AudioContext = class { currentTime = 0; destination = {}; suspend() {} resume() {} };
  globalThis.GainNode = class { gain = param; connect(next) { return next; } };
  globalThis.OscillatorNode = class {
    connect(next) { return next; }
    start() { ++bells.begun; }
    stop() {}
  };
  return bells;
}

describe('the bell', () => {
  test("rings for the run that has the page, and not for one that lost it", () => {
    const bells = countingAudio();
    startAudio();
    let has = true;
    const page = pageCalls({ keeper: noKeeper() }, recordingPlayer([], () => has));
    page.bell();
    assert.equal(bells.begun, 1);
    has = false;
    page.bell();
    assert.equal(bells.begun, 1, 'an old run rings no bell');
  });
});
