// The LMS bridge's decisions (web/site/lms.js) under Node, against
// scorm-again's run-time API for each version, with no browser: what is sent
// at the start, for progress, answers and the score, and at the end, judged
// by what the LMS stores once the session is over (the run-time's cmi); what
// a launch to review or browse, or for no credit, leaves as it was; and a
// run-time that refuses, throws or lacks a call.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';

import { summaryScore, verdictOf } from '../site/attempt_record.js';
import { findLms, kProgressCommitMs, lmsKeeper, sessionTime, timeStamp } from '../site/lms.js';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// progress.js takes its limit from the facts that the build writes beside it.
const { courseKeeper } = await import(path.join(path.dirname(fileURLToPath(import.meta.url)),
                                                '../../build-web/site/progress.js'));

const { Scorm12API } = await import('scorm-again/scorm12');
const { Scorm2004API } = await import('scorm-again/scorm2004');

// An LMS of `version` holding `cmi` for the learner, every call logged with
// the error GetLastError gives right after it, found as the page finds it.
function lmsHolding(version, cmi = {}) {
  const api = version === '1.2' ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
  api.loadFromJSON(cmi);
  const calls = [];
  const lastError = version === '1.2' ? 'LMSGetLastError' : 'GetLastError';
  const methods = version === '1.2'
    ? ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit']
    : ['Initialize', 'Terminate', 'GetValue', 'SetValue', 'Commit'];
  for (const method of methods) {
    const call = api[method].bind(api);
    api[method] = (...args) => {
      const result = call(...args);
      calls.push({ method, args, result: String(result), error: String(api[lastError]()) });
      return result;
    };
  }
  const win = { [version === '1.2' ? 'API' : 'API_1484_11']: api };
  win.parent = win;
  return { api, calls, lms: findLms(win) };
}

// What the session set, element by element, the last value of each.
function valuesSet(calls) {
  return new Map(calls.filter((call) => /SetValue$/.test(call.method)).map((call) => call.args));
}

// The calls that failed, but for the read of a passing score the LMS was
// never given, which is how SCORM 2004 says there is none.
function failedCalls(calls) {
  return calls.filter((call) => call.error !== '0'
                                && !(call.error === '403' && call.args[0] === 'cmi.scaled_passing_score'));
}

// A clock that moves only when told to, with the keeper's timer on it: what
// is due runs as the clock passes its time.
function clockAt(start) {
  let now = start;
  let timers = [];
  const clock = () => now;
  clock.advance = (milliseconds) => {
    now += milliseconds;
    for (const due of timers.filter((timer) => timer.at <= now)) {
      timers = timers.filter((timer) => timer !== due);
      due.action();
    }
  };
  clock.options = {
    now: clock,
    later: (action, milliseconds) => {
      const timer = { at: now + milliseconds, action };
      timers.push(timer);
      return timer;
    },
    cancel: (timer) => { timers = timers.filter((kept) => kept !== timer); },
  };
  return clock;
}

// A keeper of `lms` on a clock of its own, with what it said of saving.
function keeperOn(lms) {
  const clock = clockAt(Date.UTC(2026, 0, 2, 9, 0, 0));
  const saving = [];
  const keeper = lmsKeeper(lms, { ...clock.options, saving: (state, why) => saving.push({ state, why }) });
  return { keeper, clock, saving };
}

const commits = (calls) => calls.filter((call) => /Commit$/.test(call.method)).length;

const kNames = {
  '1.2': { status: 'cmi.core.lesson_status', score: 'cmi.core.score', response: 'student_response',
           wrong: 'wrong', time: 'time', exit: 'cmi.core.exit', normalExit: '', location: 'cmi.core.lesson_location',
           sessionTime: 'cmi.core.session_time', initialize: 'LMSInitialize', terminate: 'LMSFinish' },
  2004: { status: 'cmi.completion_status', score: 'cmi.score', response: 'learner_response', wrong: 'incorrect',
          time: 'timestamp', exit: 'cmi.exit', normalExit: 'normal', location: 'cmi.location',
          sessionTime: 'cmi.session_time', initialize: 'Initialize', terminate: 'Terminate' },
};

// What the LMS stores of the attempt once the session is over: the
// run-time's own cmi, as it writes it for its database (write-only elements
// such as the exit cannot be read back through the API).
function stored(api, version) {
  const cmi = JSON.parse(JSON.stringify(api.cmi));
  const interactions = Object.values(cmi.interactions).map((interaction) => interaction.id);
  if (version === '1.2') {
    return { status: cmi.core.lesson_status, raw: cmi.core.score.raw, min: cmi.core.score.min,
             max: cmi.core.score.max, exit: cmi.core.exit, suspendData: cmi.suspend_data, interactions };
  }
  return { status: cmi.completion_status, success: cmi.success_status, raw: cmi.score.raw, min: cmi.score.min,
           max: cmi.score.max, scaled: cmi.score.scaled, exit: cmi.exit, suspendData: cmi.suspend_data, interactions };
}

// What the LMS has stored at each Commit (as stored() gives it), in order:
// what it holds when the page goes without a Finish.
function committedRecords(api, version) {
  const records = [];
  api.on(version === '1.2' ? 'LMSCommit' : 'Commit', () => records.push(stored(api, version)));
  return records;
}

// One attempt to its end: begun, some progress, the answers, the summary
// (correct, incorrect, unanswered), quit.
function playAttempt(keeper, clock, [correct, incorrect, unanswered]) {
  keeper.keepProgress('tessalum-1 AA AB BCC 3 B C');
  for (let n = 1; n <= correct + incorrect; ++n) keeper.answerJudged('BCC', n, 'A', n <= correct ? 'A' : 'B', n <= correct);
  keeper.scoreShown(correct, incorrect, unanswered);
  clock.advance(3723450);
  keeper.attemptEnded();
}

for (const version of ['1.2', '2004']) {
  const names = kNames[version];
  const mastery = (percent) => (version === '1.2' ? { student_data: { mastery_score: String(percent) } }
                                                  : { scaled_passing_score: String(percent / 100) });
  describe(`the LMS bridge, SCORM ${version}`, () => {
    test('a whole attempt: begun, kept, two answers, the score, quit: one session without an error', () => {
      const { api, calls, lms } = lmsHolding(version);
      assert.equal(lms.names.version, version);
      const { keeper, clock, saving } = keeperOn(lms);
      assert.equal(keeper.start(), true);
      assert.equal(valuesSet(calls).get(names.status), 'incomplete', 'the attempt is begun');
      keeper.keepProgress('tessalum-1 AA AB BCC 3 B C');
      keeper.answerJudged('BCC', 1, 'A', 'A', true);
      keeper.answerJudged('BCC', 2, 'B', 'C', false);
      const answered = new Date(clock());
      keeper.scoreShown(1, 1, 2);
      clock.advance(3723450);
      keeper.attemptEnded();
      keeper.finish();
      keeper.keepProgress('after the end');
      const values = valuesSet(calls);
      assert.deepEqual(failedCalls(calls), []);
      assert.deepEqual(saving, [{ state: 'ok', why: '' }], 'saving works, said once');
      assert.equal(calls.filter((call) => call.method === names.initialize).length, 1);
      assert.equal(calls.filter((call) => call.method === names.terminate).length, 1);
      assert.equal(calls.at(-1).method, names.terminate);
      assert.equal(values.get(names.location), 'tessalum-1 AA AB BCC');
      assert.equal(values.get('cmi.interactions.0.id'), 'BCC-Q1');
      assert.equal(values.get('cmi.interactions.0.result'), 'correct');
      assert.equal(values.get(`cmi.interactions.1.${names.response}`), 'B');
      assert.equal(values.get('cmi.interactions.1.correct_responses.0.pattern'), 'C');
      assert.equal(values.get('cmi.interactions.1.result'), names.wrong);
      assert.equal(values.get(`cmi.interactions.1.${names.time}`), timeStamp(version, answered));
      assert.equal(values.get(names.sessionTime), version === '1.2' ? '0001:02:03.45' : 'PT1H2M3.45S');
      assert.ok(!calls.some((call) => call.args.includes('after the end')), 'nothing is sent after the end');
      // 1.2 grades in percent (1 of 4 is 25); 2004 keeps the count and the scaled score.
      const expected = version === '1.2'
        ? { status: 'completed', raw: '25', min: '0', max: '100' }
        : { status: 'completed', success: 'unknown', raw: '1', min: '0', max: '4', scaled: '0.25' };
      assert.deepEqual(stored(api, version),
                       { ...expected, exit: names.normalExit, suspendData: '', interactions: ['BCC-Q1', 'BCC-Q2'] });
    });

    test('against a passing score, 3 of 4 is stored as passed and 2 of 4 as failed', () => {
      for (const [counts, verdict, percent] of [[[3, 1, 0], 'passed', '75'], [[2, 1, 1], 'failed', '50'],
                                                [[2, 1, 0], 'failed', '66.67'], [[0, 0, 0], 'failed', '0']]) {
        const { api, calls, lms } = lmsHolding(version, mastery(75));
        const { keeper, clock } = keeperOn(lms);
        keeper.start();
        playAttempt(keeper, clock, counts);
        const kept = stored(api, version);
        if (version === '1.2') {
          // The LMS sets passed or failed itself, comparing the raw score with its mastery score.
          assert.deepEqual([kept.status, kept.raw], [verdict, percent], String(counts));
        } else {
          assert.deepEqual([kept.status, kept.success], ['completed', verdict], String(counts));
        }
        assert.deepEqual(failedCalls(calls), []);
        // The log of one whole 1.2 attempt with a mastery score, to be read:
        // TESSALUM_LMS_LOG=FILE writes it to FILE.bridge-1.2.
        if (process.env.TESSALUM_LMS_LOG && version === '1.2' && verdict === 'passed') {
          const lines = calls.map((call) => `${call.method}(${call.args.map((arg) => JSON.stringify(arg)).join(', ')})`
                                            + ` -> ${JSON.stringify(call.result)}, error ${call.error}`);
          fs.writeFileSync(`${process.env.TESSALUM_LMS_LOG}.bridge-1.2`,
                           `${lines.join('\n')}\n\nstored cmi:\n${JSON.stringify(api.cmi, null, 2)}\n`);
        }
      }
    });

    test('a review, a browse and a launch for no credit change no status, score or answer the LMS holds', () => {
      const held = version === '1.2'
        ? { core: { lesson_status: 'passed', score: { raw: '75', min: '0', max: '100' } },
            interactions: { 0: { id: 'BCC-Q1' } }, ...mastery(75) }
        : { completion_status: 'completed', success_status: 'passed', score: { raw: '3', min: '0', max: '4', scaled: '0.75' },
            interactions: { 0: { id: 'BCC-Q1' } }, ...mastery(75) };
      const launches = [{ mode: 'review', credit: 'credit' }, { mode: 'browse', credit: 'credit' },
                        { mode: 'normal', credit: 'no-credit' }];
      for (const { mode, credit } of launches) {
        const launch = version === '1.2' ? { core: { ...held.core, lesson_mode: mode, credit } } : { mode, credit };
        const { api, calls, lms } = lmsHolding(version, { ...held, ...launch });
        const before = stored(api, version);
        const { keeper, clock } = keeperOn(lms);
        keeper.start();
        playAttempt(keeper, clock, [0, 4, 0]);
        const after = stored(api, version);
        const unchanged = ({ status, success, raw, min, max, scaled, interactions }) =>
          ({ status, success, raw, min, max, scaled, interactions });
        assert.deepEqual(unchanged(after), unchanged(before), `${mode}, ${credit}`);
        const sent = [...valuesSet(calls).keys()];
        if (mode === 'normal') {
          // For no credit the place is kept to come back to, and no more.
          assert.ok(sent.every((element) => ['cmi.suspend_data', names.location, names.exit, names.sessionTime]
              .includes(element)), sent.join(', '));
        } else {
          assert.deepEqual(sent, [], `${mode} sends nothing`);
          assert.notEqual(after.exit, 'suspend');
        }
        assert.deepEqual(failedCalls(calls), []);
      }
    });

    test('a launch that is no resume begins the attempt, but an attempt the LMS holds as completed stays so', () => {
      const completed = version === '1.2' ? { core: { lesson_status: 'completed' } } : { completion_status: 'completed' };
      const cases = [[{}, 'incomplete'], [completed, 'completed']];
      for (const [held, expected] of cases) {
        const { api, calls, lms } = lmsHolding(version, held);
        const { keeper, clock } = keeperOn(lms);
        keeper.start();
        keeper.keepProgress('tessalum-1 AA B');
        clock.advance(1000);
        keeper.finish();
        assert.equal(stored(api, version).status, expected);
        if (expected === 'completed') assert.equal(valuesSet(calls).has(names.status), false, 'not sent at all');
      }
    });

    test('the attempt is committed as begun at launch: a page closed before any answer leaves it begun', () => {
      // A 1.2 LMS that reads an empty status holds an attempt not yet begun, as one saying "not attempted" does.
      for (const readsEmpty of version === '1.2' ? [false, true] : [false]) {
        const { api, lms } = lmsHolding(version);
        if (readsEmpty) {
          const get = api.LMSGetValue;
          api.LMSGetValue = (element) => (element === 'cmi.core.lesson_status' ? '' : get(element));
        }
        const committed = committedRecords(api, version);
        const { keeper } = keeperOn(lms);
        keeper.start();
        assert.equal(committed.at(-1)?.status, 'incomplete', readsEmpty ? 'read as empty' : 'not attempted');
      }
    });

    test('a learner who leaves mid-attempt: what each answer and the score leave is stored at once, to resume', () => {
      const { api, lms } = lmsHolding(version);
      const committed = committedRecords(api, version);
      const { keeper, clock } = keeperOn(lms);
      keeper.start();
      keeper.keepProgress('tessalum-1 AA AB BCC 2 B');
      clock.advance(90000);
      const answered = new Date(clock());
      keeper.answerJudged('BCC', 1, 'A', 'A', true);
      assert.deepEqual(committed.at(-1).interactions, ['BCC-Q1'], 'an answer is committed at once');
      keeper.scoreShown(1, 0, 3);
      assert.equal(committed.at(-1).raw, version === '1.2' ? '25' : '1', 'the score is committed at once');
      clock.advance(1000);
      keeper.finish();
      const kept = stored(api, version);
      assert.deepEqual([kept.exit, kept.suspendData], ['suspend', 'tessalum-1 AA AB BCC 2 B']);
      const interaction = JSON.parse(JSON.stringify(api.cmi)).interactions[0];
      assert.equal(interaction[names.time], timeStamp(version, answered), 'stamped when it was answered');
    });

    test('answers resumed after those the LMS holds are added to them', () => {
      const held = { suspend_data: 'tessalum-1 AA B', interactions: { 0: { id: 'BCC-Q1' }, 1: { id: 'BCC-Q2' } },
                     ...(version === '1.2' ? { core: { entry: 'resume' } } : { entry: 'resume' }) };
      const { api, calls, lms } = lmsHolding(version, held);
      const { keeper, clock } = keeperOn(lms);
      keeper.start();
      keeper.answerJudged('BCC', 3, 'A', 'A', true);
      clock.advance(1000);
      keeper.finish();
      assert.deepEqual(stored(api, version).interactions, ['BCC-Q1', 'BCC-Q2', 'BCC-Q3']);
      assert.deepEqual(failedCalls(calls), []);
    });

    test('leaving while progress waits for its Commit: it is kept, and nothing is called after Finish', () => {
      const { api, calls, lms } = lmsHolding(version);
      const { keeper, clock, saving } = keeperOn(lms);
      keeper.start();
      keeper.keepProgress('tessalum-1 AA B');
      keeper.finish();
      clock.advance(kProgressCommitMs * 2);
      assert.equal(calls.at(-1).method, names.terminate);
      assert.equal(stored(api, version).suspendData, 'tessalum-1 AA B');
      assert.deepEqual(failedCalls(calls), []);
      assert.deepEqual(saving.map((said) => said.state), ['ok']);
    });

    test('a run-time whose GetLastError answers an empty text for no error keeps all: the student is not alarmed', () => {
      const { api, lms } = lmsHolding(version);
      api[lms.names.lastError] = () => '';
      const { keeper, clock, saving } = keeperOn(lms);
      keeper.start();
      playAttempt(keeper, clock, [1, 0, 0]);
      assert.deepEqual(saving.map((said) => said.state), ['ok']);
      assert.equal(keeper.saved(), true);
      assert.deepEqual(stored(api, version).interactions, ['BCC-Q1']);
    });

    test('a resumed attempt takes up the suspend data and keeps what the LMS holds of it', () => {
      const held = version === '1.2'
        ? { core: { entry: 'resume', lesson_status: 'completed' }, suspend_data: 'tessalum-1 AA B' }
        : { entry: 'resume', completion_status: 'completed', suspend_data: 'tessalum-1 AA B' };
      const { api, calls, lms } = lmsHolding(version, held);
      const { keeper } = keeperOn(lms);
      keeper.start();
      assert.equal(keeper.savedProgress(), 'tessalum-1 AA B');
      assert.equal(valuesSet(calls).has(names.status), false, 'the status the LMS holds is not demoted');
      keeper.runEnded();
      assert.equal(keeper.savedProgress(), null, 'a run after one that ended starts at the main menu');
      keeper.finish();
      assert.equal(stored(api, version).status, 'completed');
    });

    test('"Start again" after a run ended: the new run is recorded in the same session', () => {
      const { api, calls, lms } = lmsHolding(version);
      const { keeper, clock } = keeperOn(lms);
      keeper.start();
      keeper.answerJudged('BCC', 1, 'A', 'A', true);
      keeper.runEnded();
      keeper.answerJudged('BCC', 1, 'B', 'A', false);
      keeper.scoreShown(0, 1, 0);
      clock.advance(1000);
      keeper.finish();
      assert.deepEqual(stored(api, version).interactions, ['BCC-Q1', 'BCC-Q1']);
      assert.equal(stored(api, version).raw, '0');
      assert.deepEqual(failedCalls(calls), []);
    });

    test('progress alone is committed at most every few seconds: stray keys cost no Commit of their own', () => {
      const { api, calls, lms } = lmsHolding(version);
      const { keeper, clock } = keeperOn(lms);
      keeper.start();
      const begun = commits(calls);
      // 4,058 stray keys, one every 20 ms: 81 seconds of typing.
      let text = 'tessalum-1 AA AB BCC 3 ';
      for (let key = 0; key < 4058; ++key) {
        text += 'Z';
        keeper.keepProgress(text.slice(0, 4096));
        clock.advance(20);
      }
      const typed = commits(calls) - begun;
      assert.ok(typed <= Math.ceil(4058 * 20 / kProgressCommitMs), `${typed} Commits`);
      assert.ok(typed >= 1, 'the place is kept all the same');
      const setsOfPlace = calls.filter((call) => /SetValue$/.test(call.method) && call.args[0] === 'cmi.suspend_data');
      assert.equal(setsOfPlace.length, typed, 'the place is sent with each Commit, not at each key');
      // A key alone waits for its Commit; an answer commits at once, with the place.
      clock.advance(kProgressCommitMs);
      keeper.keepProgress(text.slice(0, 4000) + 'Y');
      const waiting = commits(calls);
      clock.advance(kProgressCommitMs - 1);
      assert.equal(commits(calls), waiting);
      keeper.answerJudged('BCC', 1, 'A', 'A', true);
      assert.equal(commits(calls), waiting + 1);
      assert.equal(api.cmi.suspend_data, text.slice(0, 4000) + 'Y');
      // Leaving sends the place not yet committed.
      keeper.keepProgress(text.slice(0, 4000) + 'X');
      keeper.finish();
      assert.equal(stored(api, version).suspendData, text.slice(0, 4000) + 'X');
      assert.deepEqual(failedCalls(calls), []);
    });

    test('progress past the version\'s limit is not sent, and the last that fitted stays', () => {
      const { calls, lms } = lmsHolding(version);
      const { keeper, clock } = keeperOn(lms);
      keeper.start();
      const limit = lms.names.suspendDataLimit;
      keeper.keepProgress('x'.repeat(limit));
      clock.advance(kProgressCommitMs);
      keeper.keepProgress('y'.repeat(limit + 1));
      clock.advance(kProgressCommitMs);
      assert.equal(valuesSet(calls).get('cmi.suspend_data'), 'x'.repeat(limit));
      assert.deepEqual(failedCalls(calls), []);
    });

    test('a run-time that refuses, throws or lacks a call: the student is told, and the page plays on', () => {
      const method = (name) => (version === '1.2' ? `LMS${name}` : name);
      const finishName = version === '1.2' ? 'LMSFinish' : 'Terminate';
      // Commit refused with an error, then kept again.
      const refusing = lmsHolding(version);
      let refuse = true;
      const commit = refusing.api[method('Commit')];
      refusing.api[method('Commit')] = (...args) => (refuse ? 'false' : commit(...args));
      const first = keeperOn(refusing.lms);
      first.keeper.start();
      first.keeper.answerJudged('BCC', 1, 'A', 'A', true);
      assert.deepEqual(first.saving.map((said) => said.state), ['ok', 'failed']);
      assert.match(first.saving[1].why, new RegExp(`${method('Commit')} failed`));
      refuse = false;
      first.keeper.answerJudged('BCC', 2, 'A', 'A', true);
      assert.deepEqual(first.saving.map((said) => said.state), ['ok', 'failed', 'ok']);
      // SetValue throws: failed, said once, and nothing is thrown to the page.
      const throwing = lmsHolding(version);
      throwing.api[method('SetValue')] = () => { throw new Error('the LMS is gone'); };
      const second = keeperOn(throwing.lms);
      second.keeper.start();
      second.keeper.scoreShown(1, 0, 0);
      second.keeper.attemptEnded();
      assert.equal(second.saving.at(-1).state, 'failed');
      assert.match(second.saving.at(-1).why, /threw Error: the LMS is gone/);
      assert.equal(second.keeper.saved(), false);
      // No Finish (Terminate) at all: the end does not stop at it.
      const endless = lmsHolding(version);
      delete endless.api[finishName];
      endless.api[finishName] = undefined;
      const third = keeperOn(endless.lms);
      third.keeper.start();
      assert.doesNotThrow(() => third.keeper.attemptEnded());
      assert.equal(third.saving.at(-1).state, 'failed');
      assert.match(third.saving.at(-1).why, new RegExp(`${finishName} failed \\(is missing\\)`));
    });

    test('Initialize answering false, or throwing, is no LMS: the page plays as on a site, and says so', async () => {
      const method = version === '1.2' ? 'LMSInitialize' : 'Initialize';
      for (const initialize of [() => 'false', () => { throw new Error('no session'); }]) {
        const { api, lms } = lmsHolding(version);
        api[method] = initialize;
        const { keeper } = keeperOn(lms);
        assert.equal(keeper.start(), false);
        const storage = new Map();
        const win = { [lms.names.api]: api, localStorage: {
          getItem: (key) => storage.get(key) ?? null, setItem: (key, value) => storage.set(key, value),
          removeItem: (key) => storage.delete(key) } };
        win.parent = win;
        const plain = await courseKeeper('https://school.example/course/', win, () => {});
        assert.equal(plain.lmsVersion, 'none');
        assert.match(plain.notice, new RegExp(`The LMS did not open a session \\(${method} (answered false|threw Error: no session)\\)`));
        plain.keepProgress('tessalum-1 AA B');
        assert.equal(storage.get('tessalum-progress:https://school.example/course/'), 'tessalum-1 AA B');
      }
    });
  });
}

describe('what an attempt scores, for every LMS', () => {
  test('the summary as a score, and passed or failed at the boundary', () => {
    const cases = [
      [[3, 1, 0], { raw: 3, max: 4, percent: 75, scaled: 0.75 }, 0.75, 'passed'],
      [[2, 1, 1], { raw: 2, max: 4, percent: 50, scaled: 0.5 }, 0.75, 'failed'],
      [[2, 1, 0], { raw: 2, max: 3, percent: 66.67, scaled: 0.6667 }, 0.6667, 'passed'],
      [[2, 1, 0], { raw: 2, max: 3, percent: 66.67, scaled: 0.6667 }, 0.67, 'failed'],
      [[0, 0, 0], { raw: 0, max: 0, percent: 0, scaled: 0 }, 0, 'passed'],
      [[45, 0, 0], { raw: 45, max: 45, percent: 100, scaled: 1 }, null, null],
      // 56.99% is short of 57%, as a 1.2 LMS comparing the percentages finds (0.57 is 5699.99... basis points).
      [[53, 40, 0], { raw: 53, max: 93, percent: 56.99, scaled: 0.5699 }, 0.57, 'failed'],
    ];
    for (const [[correct, incorrect, unanswered], score, masteryFraction, verdict] of cases) {
      const got = summaryScore({ correct, incorrect, unanswered });
      const { raw, max, percent, scaled } = got;
      assert.deepEqual({ raw, max, percent, scaled }, score);
      assert.equal(verdictOf(got, masteryFraction), verdict);
    }
  });
});

describe('the LMS a package looks for', () => {
  test('with both run-times reachable, its own version first; without a version, 2004', () => {
    const both = lmsHolding('1.2');
    const newer = lmsHolding('2004');
    const win = { API: both.api, API_1484_11: newer.api };
    win.parent = win;
    assert.equal(findLms(win, '1.2').names.version, '1.2');
    assert.equal(findLms(win, '1.2').api, both.api);
    assert.equal(findLms(win, '2004').names.version, '2004');
    assert.equal(findLms(win).names.version, '2004');
    const older = { API: both.api };
    older.parent = older;
    assert.equal(findLms(older, '2004').names.version, '1.2', 'the other version where its own is not there');
  });
});

describe('the LMS bridge\'s time forms', () => {
  test('session times and time stamps of each version', () => {
    const cases = [
      ['1.2', 0, '0000:00:00.00'], ['2004', 0, 'PT0H0M0.00S'],
      ['1.2', 59994, '0000:00:59.99'], ['2004', 3600000 * 12 + 61000, 'PT12H1M1.00S'],
    ];
    for (const [version, milliseconds, expected] of cases) assert.equal(sessionTime(version, milliseconds), expected);
    const date = new Date(2026, 0, 2, 3, 4, 5);
    assert.equal(timeStamp('1.2', date), '03:04:05');
    assert.equal(timeStamp('2004', date), '2026-01-02T03:04:05');
  });

  test("in a frame of the LMS's frame, or a window that a frame of it opened: found", () => {
    const { api } = lmsHolding('2004');
    const top = { API_1484_11: api };
    top.parent = top;
    const frame = { parent: top };
    const page = { parent: frame };
    assert.equal(findLms(page)?.api, api, 'two frames down');
    const popup = { opener: frame };
    popup.parent = popup;
    assert.equal(findLms(popup)?.api, api, 'opened by a frame');
  });

  test('no LMS above the page: none found', () => {
    const win = {};
    win.parent = win;
    assert.equal(findLms(win), null);
  });
});
