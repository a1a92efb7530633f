// The cmi5 unit's statements as a record store receives them, under Node
// against a small fake LMS over HTTP: the launch read, the order of the
// statements, the score against the summary, passed and failed at the
// mastery boundary, Browse and Review launches, resuming in one
// registration through the State API, the notice when the record store
// refuses or does not answer, and nothing after terminated.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { fakeLrs, kContextTemplate } from './fake_lrs.mjs';

// The built site's modules, with the facts the build writes.
const kSite = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../build-web/site');
const { cmi5Launch, isoDuration, kProgressStateId } = await import(path.join(kSite, 'cmi5_session.js'));
const { cmi5Keeper, fetchLrs } = await import(path.join(kSite, 'cmi5_keeper.js'));
const { kAnswerLetters } = await import(path.join(kSite, 'facts.js'));

const kCmi5 = 'https://w3id.org/xapi/cmi5/context/categories/cmi5';
const kMoveOn = 'https://w3id.org/xapi/cmi5/context/categories/moveon';
const kMastery = 'https://w3id.org/xapi/cmi5/context/extensions/masteryscore';
const kSessionId = 'https://w3id.org/xapi/cmi5/context/extensions/sessionid';
const kUuid = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

let lrs;
before(async () => {
  lrs = await fakeLrs();
});
after(() => lrs.stop());

// A launch of the unit opened as the page opens it: the keeper, ready, and
// what it told the student and where it sent the page.
async function openUnit(options = {}, deadlineMs = 2000) {
  const { number, query } = lrs.launch(options);
  const told = [];
  const saving = [];
  const went = [];
  const keeper = cmi5Keeper(cmi5Launch(query), {
    // What the page hears of the saving, and what it tells the student.
    saving: (state, why, text) => {
      saving.push(why ? `${state}: ${why}` : state);
      if (state === 'failed') told.push(text);
    },
    // Where the page went, and whether terminated had been stored by then.
    go: (address) => went.push([address, lrs.verbsOf(number).includes('terminated')]),
    lrs: fetchLrs(deadlineMs),
  });
  await keeper.ready;
  return { number, keeper, told, saving, went, statements: () => lrs.statements.filter((s) => s.launch === number) };
}

// Four questions answered as the module reports them, then the summary:
// `right` of them right.
function playToSummary(keeper, right) {
  for (let question = 1; question <= 4; ++question) {
    const correct = 'ABCD'[question - 1];
    const given = question <= right ? correct : 'E';
    keeper.answerJudged('BCC', question, given, correct, given === correct);
  }
  keeper.scoreShown(right, 4 - right, 0);
}

// Waits for `condition` to hold, for at most two seconds.
async function until(condition) {
  for (const deadline = Date.now() + 2000; !condition(); await new Promise((resolve) => setTimeout(resolve, 10))) {
    if (Date.now() > deadline) throw new Error('waited in vain');
  }
}

const categories = (statement) => (statement.context.contextActivities.category || []).map((activity) => activity.id);

describe('the launch', () => {
  test('is read from the five parameters in any order, and is no cmi5 launch without any of them', () => {
    const all = { endpoint: 'https://lms.test/xapi', fetch: 'https://lms.test/f', actor: '{"name":"a"}',
                  registration: 'r', activityId: 'https://lms.test/a' };
    const launch = cmi5Launch('?' + new URLSearchParams(Object.entries(all).reverse()));
    assert.deepEqual(launch, { endpoint: 'https://lms.test/xapi/', fetch: 'https://lms.test/f', actor: { name: 'a' },
                               registration: 'r', activityId: 'https://lms.test/a' });
    assert.equal(cmi5Launch('?' + new URLSearchParams({ ...all, endpoint: 'https://lms.test/x/' })).endpoint,
                 'https://lms.test/x/');
    for (const name of Object.keys(all)) {
      const some = { ...all };
      delete some[name];
      assert.equal(cmi5Launch('?' + new URLSearchParams(some)), null, `without ${name}`);
    }
    assert.equal(cmi5Launch('?' + new URLSearchParams({ ...all, actor: '{not json' })), null);
    assert.equal(cmi5Launch(''), null);
  });

  test('durations are ISO 8601 to the hundredth of a second', () => {
    assert.equal(isoDuration(0), 'PT0H0M0.00S');
    assert.equal(isoDuration(3723456), 'PT1H2M3.46S');
    assert.equal(isoDuration(59999), 'PT0H1M0.00S');
  });
});

describe('a session played to the summary and quit', () => {
  let unit;
  before(async () => {
    unit = await openUnit({ launchData: { masteryScore: 0.75 } });
    unit.keeper.keepProgress('progress one');
    playToSummary(unit.keeper, 3);
    unit.keeper.attemptEnded();
    await unit.keeper.leaveForLms();
  });

  test('sends initialized, the answers, completed, passed and terminated, in that order', () => {
    assert.deepEqual(lrs.verbsOf(unit.number),
                     ['initialized', 'answered', 'answered', 'answered', 'answered', 'completed', 'passed', 'terminated']);
    assert.deepEqual(unit.told, []);
    assert.deepEqual(unit.saving, ['ok']);
    assert.equal(unit.keeper.saved(), true);
    assert.deepEqual(lrs.problems, []);
  });

  test('every statement has its own id, a UTC time, the actor, the registration and the context template', () => {
    const ids = new Set();
    for (const statement of unit.statements()) {
      assert.match(statement.id, kUuid);
      ids.add(statement.id);
      assert.match(statement.timestamp, /Z$/);
      assert.equal(statement.context.registration, 'registration-1');
      assert.deepEqual(statement.context.contextActivities.grouping, kContextTemplate.contextActivities.grouping);
      assert.equal(statement.context.extensions[kSessionId], 'session-1');
    }
    assert.equal(ids.size, unit.statements().length);
  });

  test('the statements the cmi5 profile defines are about the unit, with its categories', () => {
    for (const statement of unit.statements().filter((s) => s.verb.id.endsWith('/answered') === false)) {
      const verb = statement.verb.id.split('/').pop();
      assert.equal(statement.object.id, 'https://example.test/activities/unit-1', verb);
      const countsToMoveOn = verb === 'completed' || verb === 'passed';
      assert.deepEqual(categories(statement), countsToMoveOn ? [kCmi5, kMoveOn] : [kCmi5], verb);
      if (verb !== 'initialized') assert.match(statement.result.duration, /^PT\d+H\d+M\d+\.\d\dS$/, verb);
    }
  });

  test('completed has no score; passed has the summary\'s numbers, success and the mastery score', () => {
    const completed = unit.statements().find((s) => s.verb.id.endsWith('/completed'));
    assert.equal(completed.result.completion, true);
    assert.equal(completed.result.score, undefined);
    assert.equal(completed.result.success, undefined);
    const passed = unit.statements().find((s) => s.verb.id.endsWith('/passed'));
    assert.deepEqual(passed.result.score, { scaled: 0.75, raw: 3, min: 0, max: 4 });
    assert.equal(passed.result.success, true);
    assert.equal(passed.result.completion, undefined);
    assert.equal(passed.context.extensions[kMastery], 0.75);
  });

  test('each answer is a choice interaction of the unit, with no cmi5 category', () => {
    const answers = unit.statements().filter((s) => s.verb.id === 'http://adlnet.gov/expapi/verbs/answered');
    assert.deepEqual(answers.map((s) => [s.object.id, s.result.response, s.result.success]), [
      ['https://example.test/activities/unit-1/BCC-Q1', 'A', true],
      ['https://example.test/activities/unit-1/BCC-Q2', 'B', true],
      ['https://example.test/activities/unit-1/BCC-Q3', 'C', true],
      ['https://example.test/activities/unit-1/BCC-Q4', 'E', false],
    ]);
    for (const answer of answers) {
      const definition = answer.object.definition;
      assert.equal(definition.type, 'http://adlnet.gov/expapi/activities/cmi.interaction');
      assert.equal(definition.interactionType, 'choice');
      assert.deepEqual(definition.choices.map((choice) => choice.id), kAnswerLetters);
      assert.deepEqual(kAnswerLetters, ['A', 'B', 'C', 'D', 'E']);
      assert.deepEqual(categories(answer), []);
      assert.deepEqual(answer.context.contextActivities.parent.map((a) => a.id), ['https://example.test/activities/unit-1']);
    }
    assert.deepEqual(answers.map((s) => s.object.definition.correctResponsesPattern), [['A'], ['B'], ['C'], ['D']]);
  });

  test('terminated is answered before the page leaves for the return address', () => {
    assert.deepEqual(unit.went, [['https://example.test/lms/course', true]]);
  });

  test('a run ended with the page still there terminates the session, and says a new run is not recorded', async () => {
    const ended = await openUnit({ registration: 'run-ended' });
    ended.keeper.runEnded();
    await ended.keeper.finish();
    assert.deepEqual(lrs.verbsOf(ended.number), ['initialized', 'terminated']);
    assert.deepEqual(ended.saving, ['ok', 'failed: session ended']);
    assert.match(ended.told[0], /^This visit to the LMS has ended: what is played now is not recorded/);
    ended.keeper.answerJudged('BCC', 1, 'A', 'A', true);
    await ended.keeper.finish();
    assert.deepEqual(lrs.verbsOf(ended.number), ['initialized', 'terminated']);
  });

  test('nothing is sent after terminated', async () => {
    const count = unit.statements().length;
    playToSummary(unit.keeper, 4);
    unit.keeper.keepProgress('later');
    await unit.keeper.finish();
    await unit.keeper.leaveForLms();
    assert.equal(unit.statements().length, count);
    assert.equal(unit.keeper.savedProgress(), null);
  });
});

describe('the mastery score', () => {
  const cases = [
    { right: 3, mastery: 0.75, verbs: ['completed', 'passed'], scaled: 0.75 },
    { right: 2, mastery: 0.75, verbs: ['completed', 'failed'], scaled: 0.5 },
    { right: 3, mastery: 0.76, verbs: ['completed', 'failed'], scaled: 0.75 },
    { right: 4, mastery: 1, verbs: ['completed', 'passed'], scaled: 1 },
    { right: 0, mastery: 0, verbs: ['completed', 'passed'], scaled: 0 },
    { right: 4, mastery: undefined, verbs: ['completed'] },
  ];
  for (const { right, mastery, verbs, scaled } of cases) {
    test(`${right} of 4 against ${mastery ?? 'none'}: ${verbs.join(' and ')}`, async () => {
      const unit = await openUnit({ registration: `mastery-${right}-${mastery}`, launchData: { masteryScore: mastery } });
      playToSummary(unit.keeper, right);
      await unit.keeper.finish();
      const sent = lrs.verbsOf(unit.number).filter((verb) => verb !== 'answered');
      assert.deepEqual(sent, ['initialized', ...verbs, 'terminated']);
      const verdict = unit.statements().find((s) => /\/(passed|failed)$/.test(s.verb.id));
      if (verdict) {
        assert.deepEqual(verdict.result.score, { scaled, raw: right, min: 0, max: 4 });
        assert.equal(verdict.result.success, verbs[1] === 'passed');
        assert.equal(verdict.context.extensions[kMastery], mastery);
        assert.ok(verdict.result.success ? scaled >= mastery : scaled < mastery);
      }
    });
  }

  test('the scaled score is the summary\'s fraction to the hundredth of a percent, and is what passes', async () => {
    const unit = await openUnit({ registration: 'two-thirds', launchData: { masteryScore: 0.6667 } });
    unit.keeper.scoreShown(2, 1, 0);
    await unit.keeper.finish();
    const verdict = unit.statements().find((s) => /\/(passed|failed)$/.test(s.verb.id));
    assert.equal(verdict.verb.id, 'http://adlnet.gov/expapi/verbs/passed');
    assert.deepEqual(verdict.result.score, { scaled: 0.6667, raw: 2, min: 0, max: 3 });
  });

  test('the score counts unanswered questions in the maximum', async () => {
    const unit = await openUnit({ registration: 'unanswered', launchData: { masteryScore: 0.5 } });
    unit.keeper.scoreShown(2, 1, 1);
    await unit.keeper.finish();
    const verdict = unit.statements().find((s) => s.verb.id.endsWith('/passed'));
    assert.deepEqual(verdict.result.score, { scaled: 0.5, raw: 2, min: 0, max: 4 });
  });

  test('a summary shown again in the session sends neither completed nor a verdict again', async () => {
    const unit = await openUnit({ registration: 'twice', launchData: { masteryScore: 0.75 } });
    playToSummary(unit.keeper, 2);
    playToSummary(unit.keeper, 4);
    await unit.keeper.finish();
    assert.deepEqual(lrs.verbsOf(unit.number).filter((verb) => verb !== 'answered'),
                     ['initialized', 'completed', 'failed', 'terminated']);
  });
});

describe('Browse and Review launches', () => {
  for (const launchMode of ['Browse', 'Review']) {
    test(`${launchMode} sends initialized and terminated only, and keeps no place`, async () => {
      const registration = `mode-${launchMode}`;
      const unit = await openUnit({ registration, launchData: { launchMode, masteryScore: 0.5 } });
      unit.keeper.keepProgress('a place');
      playToSummary(unit.keeper, 4);
      await unit.keeper.finish();
      assert.deepEqual(lrs.verbsOf(unit.number), ['initialized', 'terminated']);
      const again = await openUnit({ registration, launchData: { launchMode } });
      assert.equal(again.keeper.savedProgress(), null);
      await again.keeper.finish();
    });
  }
});

describe('resuming in one registration', () => {
  test('a relaunch starts from the place kept, and sends completed and the verdict once', async () => {
    const first = await openUnit({ registration: 'resume', launchData: { masteryScore: 0.75 } });
    assert.equal(first.keeper.savedProgress(), null);
    first.keeper.keepProgress('place 1');
    playToSummary(first.keeper, 3);
    first.keeper.keepProgress('place 2');
    await first.keeper.finish();  // the page went away

    const second = await openUnit({ registration: 'resume', launchData: { masteryScore: 0.75 } });
    assert.equal(second.keeper.savedProgress(), 'place 2');
    playToSummary(second.keeper, 4);
    await second.keeper.finish();
    assert.equal(second.keeper.savedProgress(), null, 'a run started after the session ended starts afresh');
    assert.deepEqual(lrs.verbsOf(second.number), ['initialized', 'answered', 'answered', 'answered', 'answered',
                                                  'terminated']);

    const elsewhere = await openUnit({ registration: 'another' });
    assert.equal(elsewhere.keeper.savedProgress(), null);
    await elsewhere.keeper.finish();
  });

  test('each new place is kept, the last one last', async () => {
    const unit = await openUnit({ registration: 'places' });
    unit.keeper.keepProgress('place 1');
    await until(() => lrs.placeIn('places') === 'place 1');
    unit.keeper.keepProgress('place 2');
    unit.keeper.keepProgress('place 3');
    await unit.keeper.finish();
    assert.equal(lrs.placeIn('places'), 'place 3');
  });

  test('after a quit the next launch starts at the main menu', async () => {
    const first = await openUnit({ registration: 'quit' });
    first.keeper.keepProgress('place 1');
    first.keeper.attemptEnded();
    await first.keeper.leaveForLms();
    const second = await openUnit({ registration: 'quit' });
    assert.equal(second.keeper.savedProgress(), null);
    await second.keeper.finish();
  });

  test(`the place is the player's own state document, ${kProgressStateId}, in the unit's state`, async () => {
    const unit = await openUnit({ registration: 'state' });
    unit.keeper.keepProgress('here');
    await unit.keeper.finish();
    assert.deepEqual(lrs.problems, []);
    const again = await openUnit({ registration: 'state' });
    assert.equal(again.keeper.savedProgress(), 'here');
    await again.keeper.finish();
  });
});

describe('when results cannot be recorded', () => {
  const kNotRecorded = /^Your results are not being recorded: .*You can play on\.$/;

  for (const [fetchTrouble, why] of [[500, /refuses them \(HTTP 500\)/], ['no token', /does not answer/]]) {
    test(`a fetch URL that answers ${fetchTrouble}: the student is told, and nothing is sent`, async () => {
      lrs.trouble.fetch = fetchTrouble;
      try {
        const unit = await openUnit({ registration: `no-fetch-${fetchTrouble}` });
        assert.equal(unit.told.length, 1);
        assert.match(unit.told[0], kNotRecorded);
        assert.match(unit.told[0], why);
        assert.equal(unit.keeper.saved(), false);
        assert.deepEqual(unit.saving, [fetchTrouble === 500 ? 'failed: HTTP 500' : 'failed: no answer']);
        playToSummary(unit.keeper, 4);
        await unit.keeper.finish();
        assert.deepEqual(unit.statements(), []);
      } finally {
        lrs.trouble.fetch = null;
      }
    });
  }

  test('a statement refused: told once, and nothing sent after it', async () => {
    lrs.trouble.statements.set('completed', 'refuse');
    try {
      const unit = await openUnit({ registration: 'refused', launchData: { masteryScore: 0.5 } });
      playToSummary(unit.keeper, 4);
      unit.keeper.answerJudged('BCC', 1, 'A', 'A', true);
      await unit.keeper.leaveForLms();
      assert.deepEqual(lrs.verbsOf(unit.number), ['initialized', 'answered', 'answered', 'answered', 'answered']);
      assert.equal(unit.told.length, 1);
      assert.match(unit.told[0], kNotRecorded);
      assert.match(unit.told[0], /refuses them \(HTTP 403\)/);
      assert.deepEqual(unit.saving, ['ok', 'failed: HTTP 403']);
      assert.deepEqual(unit.went, [['https://example.test/lms/course', false]], 'no terminated, and back all the same');
    } finally {
      lrs.trouble.statements.clear();
    }
  });

  test('a record store that does not answer: told once the deadline passes', async () => {
    lrs.trouble.statements.set('initialized', 'hang');
    try {
      const unit = await openUnit({ registration: 'silent' }, 300);
      assert.equal(unit.told.length, 1);
      assert.match(unit.told[0], /does not answer/);
      playToSummary(unit.keeper, 4);
      await unit.keeper.finish();
      assert.deepEqual(unit.statements(), []);
    } finally {
      lrs.trouble.statements.clear();
    }
  });
});

test('the learner\'s audio preference is read at the start', async () => {
  const off = await openUnit({ registration: 'audio-off', audioPreference: 'off' });
  const on = await openUnit({ registration: 'audio-on', audioPreference: 'on' });
  const none = await openUnit({ registration: 'audio-none' });
  assert.deepEqual([off.keeper.audioOff, on.keeper.audioOff, none.keeper.audioOff], [true, false, false]);
  await Promise.all([off, on, none].map((unit) => unit.keeper.finish()));
});
