// The player as a cmi5 assignable unit: what it asks of the LMS's record
// store (the LRS) and which xAPI statements it sends, when. No DOM here: the
// page hands in the launch's query string, a way to make requests (`lrs`),
// the clock and where to say that results are not being recorded; the page
// does the fetching and the leaving.
import { recordingOf, summaryScore, verdictOf } from './attempt_record.js';
import { kAnswerLetters } from './facts.js';

const kXapiVersion = '1.0.3';
const kVerbs = 'http://adlnet.gov/expapi/verbs/';
const kCmi5Category = 'https://w3id.org/xapi/cmi5/context/categories/cmi5';
const kMoveOnCategory = 'https://w3id.org/xapi/cmi5/context/categories/moveon';
const kMasteryExtension = 'https://w3id.org/xapi/cmi5/context/extensions/masteryscore';
const kInteraction = 'http://adlnet.gov/expapi/activities/cmi.interaction';
const kLanguage = 'en-US';
const kLaunchParameters = ['endpoint', 'fetch', 'actor', 'registration', 'activityId'];

// The player's own state document: where the student is, and which of the
// statements sent once a registration have been sent.
export const kProgressStateId = 'tessalum-progress';

// The launch parameters of a cmi5 launch, from the page's query string, or
// null when the page was not launched as a cmi5 unit.
export function cmi5Launch(query) {
  const parameters = new URLSearchParams(query);
  if (!kLaunchParameters.every((name) => parameters.get(name))) return null;
  let actor;
  try {
    actor = JSON.parse(parameters.get('actor'));
  } catch (error) {
    return null;
  }
  const endpoint = parameters.get('endpoint');
  return {
    endpoint: endpoint.endsWith('/') ? endpoint : endpoint + '/',
    fetch: parameters.get('fetch'),
    actor,
    registration: parameters.get('registration'),
    activityId: parameters.get('activityId'),
  };
}

// A duration in xAPI's ISO 8601 form, to the hundredth of a second.
export function isoDuration(milliseconds) {
  const hundredths = Math.round(milliseconds / 10);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = (hundredths % 6000) / 100;
  return `PT${hours}H${minutes}M${seconds.toFixed(2)}S`;
}

// A version 4 UUID, from the random source the page and Node both have.
function newStatementId() {
  const bytes = globalThis.crypto.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = [...bytes].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

// Why a request came to nothing, for the student.
function troubleText(failure) {
  const why = failure.status ? `refuses them (HTTP ${failure.status})` : 'does not answer';
  return `Your results are not being recorded: the learning system's record store ${why}. You can play on.`;
}

class RequestFailed extends Error {
  constructor(status) {
    super(status ? `HTTP ${status}` : 'no answer');
    this.status = status;
  }
}

// A session of the unit in one launch. `lrs.request({ method, url, headers,
// body, last })` answers { status, text } or rejects when nothing answers;
// `last` marks the request that may outlive the page. `now()` is the clock in
// milliseconds; `trouble(text, why)` tells the student that results are not
// being recorded (`why`: "HTTP 403", "no answer"): after the first failure
// nothing more is sent, so it is told once.
export function cmi5Session({ launch, lrs, now = () => Date.now(), trouble = () => {} }) {
  let token = null;
  let launchData = {};
  let preferences = {};
  // What this registration has recorded, kept in the state document.
  let kept = { progress: null, completed: false, verdict: null };
  let resumeFrom = null;
  let initializedAt = null;
  let recording = false;   // from a launch read whole until any failure
  let terminated = false;  // nothing is sent after terminated
  let queue = Promise.resolve();
  let stateQueued = false;  // a state write waits: it takes what is kept when it goes

  const agent = encodeURIComponent(JSON.stringify(launch.actor));
  const stateAddress = (stateId) =>
    `${launch.endpoint}activities/state?stateId=${encodeURIComponent(stateId)}` +
    `&activityId=${encodeURIComponent(launch.activityId)}&agent=${agent}` +
    `&registration=${encodeURIComponent(launch.registration)}`;

  // The LRS's answer, { status, text }; throws RequestFailed when nothing
  // answers or the status is not one of `expected`.
  async function request(method, url, expected, body = undefined, last = false) {
    const headers = { 'X-Experience-API-Version': kXapiVersion };
    if (token !== null) headers.Authorization = 'Basic ' + token;
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    let answer;
    try {
      answer = await lrs.request({ method, url, headers, body: body === undefined ? undefined : JSON.stringify(body),
                                   last });
    } catch (error) {
      throw new RequestFailed(0);
    }
    if (!expected.includes(answer.status)) throw new RequestFailed(answer.status);
    return answer;
  }
  // A JSON document; {} where `missingIsEmpty` and there is none.
  async function readJson(url, missingIsEmpty) {
    const answer = await request('GET', url, missingIsEmpty ? [200, 404] : [200]);
    if (answer.status === 404) return {};
    try {
      return JSON.parse(answer.text);
    } catch (error) {
      throw new RequestFailed(answer.status);
    }
  }
  function fail(error) {
    recording = false;
    const failure = error instanceof RequestFailed ? error : new RequestFailed(0);
    trouble(troubleText(failure), failure.message);
  }
  // Requests go one at a time, in order, so that the LRS stores the
  // statements in the order they were made; after a failure none goes.
  function enqueue(action) {
    queue = queue.then(async () => {
      if (!recording) return;
      try {
        await action();
      } catch (error) {
        fail(error);
      }
    });
    return queue;
  }

  function context(category, extensions = {}) {
    const made = structuredClone(launchData.contextTemplate || {});
    made.registration = launch.registration;
    made.extensions = { ...extensions, ...made.extensions };
    if (category.length > 0) {
      made.contextActivities = made.contextActivities || {};
      made.contextActivities.category = [
        ...(made.contextActivities.category || []),
        ...category.map((id) => ({ id, objectType: 'Activity' })),
      ];
    }
    return made;
  }
  function statement(verb, object, statementContext, result = undefined) {
    const made = {
      id: newStatementId(),
      timestamp: new Date(now()).toISOString(),
      actor: launch.actor,
      verb: { id: kVerbs + verb, display: { [kLanguage]: verb } },
      object,
      context: statementContext,
    };
    if (result) made.result = result;
    return made;
  }
  const unit = () => ({ id: launch.activityId, objectType: 'Activity' });
  // A statement of cmi5's own verbs; `moveOn` marks those that
  // count towards finishing the unit.
  function defined(verb, result = undefined, extensions = {}) {
    const category = result && ('completion' in result || 'success' in result) ? [kCmi5Category, kMoveOnCategory]
                                                                              : [kCmi5Category];
    return statement(verb, unit(), context(category, extensions), result);
  }
  function send(made, last = false) {
    return enqueue(() => request('POST', launch.endpoint + 'statements', [200, 204], [made], last));
  }
  // Browse and Review launches leave the record as it was.
  function keepState() {
    if (!recordsAttempt() || terminated || stateQueued) return;
    stateQueued = true;
    enqueue(() => {
      stateQueued = false;
      return request('PUT', stateAddress(kProgressStateId), [200, 204], { ...kept });
    });
  }
  const sinceInitialized = () => isoDuration(now() - initializedAt);
  // Browse and Review launches show an attempt without changing it.
  const recordsAttempt = () => recordingOf({ mode: String(launchData.launchMode).toLowerCase() }) === 'all';

  return {
    // Fetches the token, reads the launch data, the learner's preferences
    // and the place kept, then sends initialized. Never rejects: a failure
    // is told and the session records nothing.
    async open() {
      try {
        const answer = await request('POST', launch.fetch, [200]);
        token = JSON.parse(answer.text)['auth-token'];
        if (typeof token !== 'string') throw new RequestFailed(0);
        launchData = await readJson(stateAddress('LMS.LaunchData'), false);
        preferences = await readJson(
            `${launch.endpoint}agents/profile?agent=${agent}&profileId=cmi5LearnerPreferences`, true);
        kept = { ...kept, ...(await readJson(stateAddress(kProgressStateId), true)) };
      } catch (error) {
        fail(error);
        return;
      }
      resumeFrom = typeof kept.progress === 'string' ? kept.progress : null;
      recording = true;
      initializedAt = now();
      await send(defined('initialized'));
    },
    // Where to go at the end.
    get returnUrl() { return launchData.returnURL || null; },
    get audioOff() { return preferences.audioPreference === 'off'; },
    // Only the session's first run resumes; one started after it ended does not.
    savedProgress: () => (terminated ? null : resumeFrom),
    keepProgress(text) {
      if (text === kept.progress) return;
      kept.progress = text;
      keepState();
    },
    answerJudged(lesson, question, given, correct, right) {
      if (terminated || initializedAt === null || !recordsAttempt()) return;
      const interaction = {
        id: `${launch.activityId}/${lesson}-Q${question}`,
        objectType: 'Activity',
        definition: {
          type: kInteraction,
          name: { [kLanguage]: `${lesson} question ${question}` },
          interactionType: 'choice',
          choices: kAnswerLetters.map((letter) => ({ id: letter, description: { [kLanguage]: letter } })),
          correctResponsesPattern: [correct],
        },
      };
      const answered = context([]);
      answered.contextActivities = answered.contextActivities || {};
      answered.contextActivities.parent = answered.contextActivities.parent || [unit()];
      send(statement('answered', interaction, answered, { response: given, success: right }));
    },
    scoreShown(correct, incorrect, unanswered) {
      if (terminated || initializedAt === null || !recordsAttempt()) return;
      if (!kept.completed) {
        kept.completed = true;
        send(defined('completed', { completion: true, duration: sinceInitialized() }));
      }
      const mastery = launchData.masteryScore;
      if (typeof mastery === 'number' && kept.verdict === null) {
        const score = summaryScore({ correct, incorrect, unanswered });
        kept.verdict = verdictOf(score, mastery);
        send(defined(kept.verdict, {
          score: { scaled: score.scaled, raw: score.raw, min: 0, max: score.max },
          success: kept.verdict === 'passed',
          duration: sinceInitialized(),
        }, { [kMasteryExtension]: mastery }));
      }
      keepState();
    },
    // The student quit: the next launch starts at the main menu.
    attemptEnded() {
      if (terminated) return;
      kept.progress = null;
      keepState();
    },
    // Sends terminated, once and last; resolves when it has been answered
    // (or nothing more can be sent). `leaving`: the page is going away.
    finish(leaving = false) {
      if (terminated || initializedAt === null) return queue;
      terminated = true;
      return send(defined('terminated', { duration: sinceInitialized() }), leaving);
    },
  };
}
