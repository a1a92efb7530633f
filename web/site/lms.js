// The player's link to a school's learning management system, as SCORM 1.2
// and SCORM 2004 define it: what is sent when, the score, the statuses, the
// interactions and the suspend data, and whether the LMS keeps them. No DOM:
// the windows the API is looked for in are handed in, the clock and the
// timer may be (Node runs this under its tests). Nothing is sent anywhere
// but to the LMS the page was launched by.
import { recordingOf, summaryScore, verdictOf } from './attempt_record.js';

// Each version's names for the same things.
export const kScormVersions = [
  {
    version: '2004', api: 'API_1484_11', initialize: 'Initialize', terminate: 'Terminate', get: 'GetValue',
    set: 'SetValue', commit: 'Commit', lastError: 'GetLastError', entry: 'cmi.entry', suspendData: 'cmi.suspend_data',
    location: 'cmi.location', exit: 'cmi.exit', suspend: 'suspend', normalExit: 'normal',
    sessionTime: 'cmi.session_time', mastery: 'cmi.scaled_passing_score', score: 'cmi.score',
    mode: 'cmi.mode', credit: 'cmi.credit', status: 'cmi.completion_status', suspendDataLimit: 64000,
    locationLimit: 1000,
  },
  {
    version: '1.2', api: 'API', initialize: 'LMSInitialize', terminate: 'LMSFinish', get: 'LMSGetValue',
    set: 'LMSSetValue', commit: 'LMSCommit', lastError: 'LMSGetLastError', entry: 'cmi.core.entry',
    suspendData: 'cmi.suspend_data', location: 'cmi.core.lesson_location', exit: 'cmi.core.exit', suspend: 'suspend',
    normalExit: '', sessionTime: 'cmi.core.session_time', mastery: 'cmi.student_data.mastery_score',
    score: 'cmi.core.score', mode: 'cmi.core.lesson_mode', credit: 'cmi.core.credit', status: 'cmi.core.lesson_status',
    suspendDataLimit: 4096, locationLimit: 255,
  },
];

// The API object named `name` in `start` or the windows above it, as the
// standard's discovery walks them; windows of another site are passed over.
function findApiAbove(start, name) {
  let win = start;
  for (let tries = 0; win && tries < 500; ++tries) {
    try {
      if (win[name]) return win[name];
      if (!win.parent || win.parent === win) return null;
      win = win.parent;
    } catch (error) {
      return null;
    }
  }
  return null;
}

// The LMS's API and its version: in the window `start` and its parents
// first, then in the window that opened it and its parents. The `preferred`
// version first (a package's own: an LMS that offers both run-times records
// the attempt in the one the package was uploaded as), else 2004 before 1.2.
export function findLms(start, preferred = null) {
  const versions = [...kScormVersions].sort((a, b) => (b.version === preferred) - (a.version === preferred));
  for (const names of versions) {
    let api = findApiAbove(start, names.api);
    try {
      if (!api && start.opener) api = findApiAbove(start.opener, names.api);
    } catch (error) {
      api = null;
    }
    if (api) return { api, names };
  }
  return null;
}

function twoDigits(n) {
  return String(n).padStart(2, '0');
}

// A duration in each version's form: 1.2's HHHH:MM:SS.SS, 2004's PT#H#M#S.
export function sessionTime(version, milliseconds) {
  const hundredths = Math.round(milliseconds / 10);
  const hours = Math.floor(hundredths / 360000);
  const minutes = Math.floor(hundredths / 6000) % 60;
  const seconds = (hundredths % 6000) / 100;
  if (version === '1.2') {
    return `${String(hours).padStart(4, '0')}:${twoDigits(minutes)}:${seconds.toFixed(2).padStart(5, '0')}`;
  }
  return `PT${hours}H${minutes}M${seconds.toFixed(2)}S`;
}

// The time of day in 1.2's HH:MM:SS, and 2004's local date and time.
export function timeStamp(version, date) {
  const time = `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}:${twoDigits(date.getSeconds())}`;
  if (version === '1.2') return time;
  return `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}T${time}`;
}

// Progress alone (a key that changes no answer and no score) is committed
// at most this often: many LMSes make a round trip to their server for each
// Commit. An answer, the summary and the end commit at once.
export const kProgressCommitMs = 5000;

// The LMS's API for one version: each call with its result and error code.
// A call the API lacks, or one that throws, is a failed call like one the
// LMS refuses ("false", or an error code): the page plays on.
function lmsCalls(api, names) {
  const call = (method, ...args) => {
    try {
      const result = String(api[method](...args));
      let error = '0';
      try {
        error = String(api[names.lastError]());
      } catch (ignored) {
        // No GetLastError: the result alone says how the call went.
      }
      return { result, error, failed: result === 'false' || (error !== '0' && error !== '') };
    } catch (thrown) {
      const why = typeof api[method] === 'function' ? `threw ${thrown}` : 'is missing';
      return { result: 'false', error: why, failed: true };
    }
  };
  return { call, get: (element) => call(names.get, element).result };
}

// What the LMS says of the attempt when the session opens: resumed or not,
// its suspend data, the interactions it holds, the passing fraction and what
// this launch may record (attempt_record.js).
function readSession(lms, names) {
  const resuming = lms.get(names.entry) === 'resume';
  const passing = lms.call(names.get, names.mastery);
  const hasMastery = !passing.failed && passing.result !== '';
  return {
    resuming,
    resumeFrom: resuming ? lms.get(names.suspendData) || null : null,
    interactions: Number(lms.get('cmi.interactions._count')) || 0,
    mastery: hasMastery ? Number(passing.result) / (names.version === '1.2' ? 100 : 1) : null,
    recording: recordingOf({ mode: lms.get(names.mode).toLowerCase(), credit: lms.get(names.credit).toLowerCase() }),
    status: lms.get(names.status),
  };
}

// The status that says the attempt has begun, unless the LMS holds one
// further on: 1.2 marks an attempt not yet begun; 2004 any launch but a
// resume, yet never one the LMS holds as completed.
function beginningValues(names, session) {
  if (names.version === '1.2') {
    return session.status === 'not attempted' || session.status === '' ? [[names.status, 'incomplete']] : [];
  }
  return session.resuming || session.status === 'completed' ? [] : [[names.status, 'incomplete']];
}

// One interaction's elements for a judged answer.
function interactionValues(names, answer, when) {
  const { lesson, question, given, correct, right } = answer;
  const v12 = names.version === '1.2';
  return [
    ['id', `${lesson}-Q${question}`],
    ['type', 'choice'],
    [v12 ? 'student_response' : 'learner_response', given],
    ['correct_responses.0.pattern', correct],
    ['result', right ? 'correct' : v12 ? 'wrong' : 'incorrect'],
    [v12 ? 'time' : 'timestamp', timeStamp(names.version, when)],
  ];
}

// The score's elements and the statuses that the summary's counts give. A
// 1.2 LMS compares the raw score with its mastery score, a percentage, and
// sets passed or failed itself: the raw score is the percentage. 2004 keeps
// the number correct, of the questions, and the scaled score.
function scoreValues(names, mastery, counts) {
  const score = summaryScore(counts);
  const verdict = verdictOf(score, mastery);
  if (names.version === '1.2') {
    return [['cmi.core.score.raw', score.percent], ['cmi.core.score.min', 0], ['cmi.core.score.max', 100],
            [names.status, verdict || 'completed']];
  }
  const values = [['cmi.score.raw', score.raw], ['cmi.score.min', 0], ['cmi.score.max', score.max],
                  ['cmi.score.scaled', score.scaled], [names.status, 'completed']];
  if (verdict) values.push(['cmi.success_status', verdict]);
  return values;
}

// A session with the LMS found by findLms: Initialize once (start), Commit
// when what the gradebook shows changed (an answer, the summary) and at the
// end, progress alone at most every kProgressCommitMs, Terminate (Finish)
// once and last. The keeper's calls are those of progress.js's keepers.
// `saving(state, why)` hears whether the LMS keeps what is sent: 'ok' while
// it does, 'failed' (with the call that failed) once it does not. `now`
// gives the time in milliseconds, `later(action, ms)` runs an action later
// and returns what `cancel` takes.
export function lmsKeeper({ api, names }, {
  now = Date.now, later = (action, ms) => setTimeout(action, ms), cancel = (timer) => clearTimeout(timer),
  saving = () => {},
} = {}) {
  const lms = lmsCalls(api, names);
  const started = now();
  let open = false;
  let finished = false;
  let session = { resumeFrom: null, interactions: 0, mastery: null, recording: 'nothing' };
  let lastKept = null;
  let pending = null;       // progress not yet sent
  let timer = null;         // the Commit of progress alone, when one is due
  let suspending = false;
  let refused = null;       // the first call since the last Commit that the LMS refused
  let savingState = null;
  let failure = '';

  function report(state, why = '') {
    if (state === savingState) return;
    savingState = state;
    saving(state, why);
  }
  function checked(outcome, what) {
    if (outcome.failed && refused === null) refused = `${what} failed (${outcome.error})`;
    return outcome;
  }
  function set(element, value) {
    checked(lms.call(names.set, element, String(value)), `${names.set}(${element})`);
  }
  function sendPending() {
    if (pending === null) return;
    set(names.suspendData, pending);
    if (!suspending) {
      // The place is the progress text; the location names the lesson
      // files it was made on, and the exit says the attempt goes on.
      set(names.location, pending.split(' ').slice(0, 4).join(' ').slice(0, names.locationLimit));
      set(names.exit, names.suspend);
      suspending = true;
    }
    pending = null;
  }
  function commit() {
    if (timer !== null) cancel(timer);
    timer = null;
    sendPending();
    checked(lms.call(names.commit, ''), names.commit);
    report(refused === null ? 'ok' : 'failed', refused ?? '');
    refused = null;
  }
  // Calls made once the session is over, or before it opened, go nowhere;
  // nor do those that this launch may not record.
  const whileRecording = (level, action) => (...args) => {
    if (!open || finished || session.recording === 'nothing') return undefined;
    if (level === 'all' && session.recording !== 'all') return undefined;
    return action(...args);
  };

  function finish() {
    if (!open || finished) return;
    if (timer !== null) cancel(timer);
    if (session.recording !== 'nothing') {
      sendPending();
      set(names.sessionTime, sessionTime(names.version, now() - started));
    }
    checked(lms.call(names.terminate, ''), names.terminate);
    finished = true;
    report(refused === null ? 'ok' : 'failed', refused ?? '');
  }

  return {
    lmsVersion: names.version,
    // Whether the LMS opened the session; `failure` says why not.
    start() {
      const opened = lms.call(names.initialize, '');
      if (opened.result !== 'true') {
        failure = `${names.initialize} ${opened.error === 'is missing' || opened.error.startsWith('threw')
          ? opened.error : `answered ${opened.result}`}`;
        return false;
      }
      open = true;
      report('ok');
      session = readSession(lms, names);
      const beginning = session.recording === 'all' ? beginningValues(names, session) : [];
      for (const [element, value] of beginning) set(element, value);
      if (beginning.length > 0) commit();
      return true;
    },
    get failure() {
      return failure;
    },
    finish,
    savedProgress: () => session.resumeFrom,
    // A run that ended leaves its place behind: the next run of the session
    // starts at the main menu.
    runEnded: () => {
      session.resumeFrom = null;
    },
    keepProgress: whileRecording('progress', (text) => {
      // Past the version's limit the last progress that fitted stays.
      if (text.length > names.suspendDataLimit || text === lastKept) return;
      lastKept = text;
      pending = text;
      if (timer === null) timer = later(commit, kProgressCommitMs);
    }),
    progressDropped: () => {},
    answerJudged: whileRecording('all', (lesson, question, given, correct, right) => {
      const prefix = `cmi.interactions.${session.interactions++}.`;
      const answer = { lesson, question, given, correct, right };
      for (const [element, value] of interactionValues(names, answer, new Date(now()))) set(prefix + element, value);
      commit();
    }),
    scoreShown: whileRecording('all', (correct, incorrect, unanswered) => {
      for (const [element, value] of scoreValues(names, session.mastery, { correct, incorrect, unanswered })) {
        set(element, value);
      }
      commit();
    }),
    attemptEnded: () => {
      if (open && !finished && session.recording !== 'nothing') {
        pending = null;
        set(names.suspendData, '');
        set(names.exit, names.normalExit);
        commit();
      }
      finish();
    },
    // Whether all that was sent was kept, as last heard.
    saved: () => savingState !== 'failed',
  };
}
