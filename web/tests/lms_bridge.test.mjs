// The LMS bridge's decisions (web/site/lms.js) under Node, against
// scorm-again's run-time API for each version, with no browser: what is sent
// at the start, for progress, answers and the score, and at the end.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { findLms, lmsKeeper, sessionTime, timeStamp } from '../site/lms.js';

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

// A clock that moves only when told to.
function clockAt(start) {
  let now = start;
  const clock = () => now;
  clock.advance = (milliseconds) => { now += milliseconds; };
  return clock;
}

const kNames = {
  '1.2': { status: 'cmi.core.lesson_status', score: 'cmi.core.score', response: 'student_response',
           wrong: 'wrong', time: 'time', exit: 'cmi.core.exit', normalExit: '', location: 'cmi.core.lesson_location',
           sessionTime: 'cmi.core.session_time', initialize: 'LMSInitialize', terminate: 'LMSFinish' },
  2004: { status: 'cmi.completion_status', score: 'cmi.score', response: 'learner_response', wrong: 'incorrect',
          time: 'timestamp', exit: 'cmi.exit', normalExit: 'normal', location: 'cmi.location',
          sessionTime: 'cmi.session_time', initialize: 'Initialize', terminate: 'Terminate' },
};

for (const version of ['1.2', '2004']) {
  const names = kNames[version];
  describe(`the LMS bridge, SCORM ${version}`, () => {
    test('a whole attempt: begun, kept, two answers, the score, quit: one session without an error', () => {
      const { calls, lms } = lmsHolding(version);
      assert.equal(lms.names.version, version);
      const clock = clockAt(Date.UTC(2026, 0, 2, 9, 0, 0));
      const keeper = lmsKeeper(lms, clock);
      keeper.start();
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
      assert.deepEqual([names.score + '.raw', names.score + '.min', names.score + '.max'].map((e) => values.get(e)),
                       ['1', '0', '4']);
      assert.equal(values.get(names.status), 'completed');
      if (version === '2004') assert.equal(values.get('cmi.score.scaled'), '0.25');
      assert.equal(values.get('cmi.suspend_data'), '', 'a quit attempt leaves nothing to resume');
      assert.equal(values.get(names.exit), names.normalExit);
      assert.equal(values.get(names.sessionTime), version === '1.2' ? '0001:02:03.45' : 'PT1H2M3.45S');
      assert.ok(!calls.some((call) => call.args.includes('after the end')), 'nothing is sent after the end');
    });

    test('a resumed attempt takes up the suspend data and keeps what the LMS holds of it', () => {
      const held = version === '1.2'
        ? { core: { entry: 'resume', lesson_status: 'completed' }, suspend_data: 'tessalum-1 AA B' }
        : { entry: 'resume', completion_status: 'completed', suspend_data: 'tessalum-1 AA B' };
      const { api, calls, lms } = lmsHolding(version, held);
      const keeper = lmsKeeper(lms);
      keeper.start();
      assert.equal(keeper.savedProgress(), 'tessalum-1 AA B');
      assert.equal(valuesSet(calls).has(names.status), false, 'the status the LMS holds is not demoted');
      assert.equal(String(api[version === '1.2' ? 'LMSGetValue' : 'GetValue'](names.status)), 'completed');
      keeper.finish();
      assert.equal(keeper.savedProgress(), null, 'a run after the session does not resume');
    });

    test('the passing score decides passed or failed', () => {
      const cases = [[3, 1, 0, 'passed'], [2, 1, 1, 'failed']];
      for (const [correct, incorrect, unanswered, verdict] of cases) {
        const held = version === '1.2' ? { student_data: { mastery_score: '75' } } : { scaled_passing_score: '0.75' };
        const { calls, lms } = lmsHolding(version, held);
        const keeper = lmsKeeper(lms);
        keeper.start();
        keeper.scoreShown(correct, incorrect, unanswered);
        const values = valuesSet(calls);
        if (version === '1.2') assert.equal(values.get('cmi.core.lesson_status'), verdict);
        else assert.deepEqual([values.get('cmi.success_status'), values.get(names.status)], [verdict, 'completed']);
      }
    });

    test('progress past the version\'s limit is not sent, and the last that fitted stays', () => {
      const { calls, lms } = lmsHolding(version);
      const keeper = lmsKeeper(lms);
      keeper.start();
      const limit = lms.names.suspendDataLimit;
      keeper.keepProgress('x'.repeat(limit));
      keeper.keepProgress('y'.repeat(limit + 1));
      assert.equal(valuesSet(calls).get('cmi.suspend_data'), 'x'.repeat(limit));
      assert.deepEqual(failedCalls(calls), []);
    });
  });
}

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

  test('no LMS above the page: none found', () => {
    const win = {};
    win.parent = win;
    assert.equal(findLms(win), null);
  });
});
