// The player's link to a school's learning management system, as SCORM 1.2
// and SCORM 2004 define it, or, without one, to this browser's own storage.
// The page (player.js) hands a run the keeper made here; the module calls it
// as web/page_progress.h lists. Nothing is sent anywhere but to the LMS the
// page was launched by.
'use strict';

// Each version's names for the same things.
const kScormVersions = [
  {
    version: '2004', api: 'API_1484_11', initialize: 'Initialize', terminate: 'Terminate', get: 'GetValue',
    set: 'SetValue', commit: 'Commit', lastError: 'GetLastError', entry: 'cmi.entry', suspendData: 'cmi.suspend_data',
    location: 'cmi.location', exit: 'cmi.exit', suspend: 'suspend', normalExit: 'normal',
    sessionTime: 'cmi.session_time', mastery: 'cmi.scaled_passing_score', score: 'cmi.score',
    suspendDataLimit: 64000, locationLimit: 1000,
  },
  {
    version: '1.2', api: 'API', initialize: 'LMSInitialize', terminate: 'LMSFinish', get: 'LMSGetValue',
    set: 'LMSSetValue', commit: 'LMSCommit', lastError: 'LMSGetLastError', entry: 'cmi.core.entry',
    suspendData: 'cmi.suspend_data', location: 'cmi.core.lesson_location', exit: 'cmi.core.exit', suspend: 'suspend',
    normalExit: '', sessionTime: 'cmi.core.session_time', mastery: 'cmi.student_data.mastery_score',
    score: 'cmi.core.score', suspendDataLimit: 4096, locationLimit: 255,
  },
];

// SCORM 2004 answers a read of a value the LMS was never given with this
// code: for the passing score, that is how it says there is none.
const kNotInitialized = '403';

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

// The LMS's API and its version: in this window's parents first, then in
// the window that opened this one and its parents. 2004 before 1.2.
function findLms() {
  for (const names of kScormVersions) {
    let api = findApiAbove(window, names.api);
    try {
      if (!api && window.opener) api = findApiAbove(window.opener, names.api);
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
function sessionTime(version, milliseconds) {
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
function timeStamp(version, date) {
  const time = `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}:${twoDigits(date.getSeconds())}`;
  if (version === '1.2') return time;
  return `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}T${time}`;
}

// A session with the LMS: Initialize once, Commit after each change,
// Terminate (Finish) once and last.
function lmsKeeper({ api, names }) {
  const started = Date.now();
  let open = false;
  let finished = false;
  let interactions = 0;
  let mastery = null;  // the passing fraction, 0 to 1, if the LMS gives one
  let resumeFrom = null;
  let lastKept = null;
  let suspending = false;

  function call(method, ...args) {
    const result = String(api[method](...args));
    const error = String(api[names.lastError]());
    return { result, error };
  }
  function get(element) {
    return call(names.get, element);
  }
  function set(element, value) {
    const { error } = call(names.set, element, String(value));
    if (error !== '0') console.warn(`LMS: ${names.set}(${element}) failed with error ${error}`);
  }
  function commit() {
    call(names.commit, '');
  }
  // Calls made once the session is over, or before it opened, go nowhere.
  const whileOpen = (action) => (...args) => (open && !finished ? action(...args) : undefined);

  function start() {
    if (call(names.initialize, '').result !== 'true') return;
    open = true;
    const resuming = get(names.entry).result === 'resume';
    if (resuming) resumeFrom = get(names.suspendData).result || null;
    interactions = Number(get('cmi.interactions._count').result) || 0;
    const passing = get(names.mastery);
    if (passing.error === '0' && passing.result !== '') {
      mastery = Number(passing.result) / (names.version === '1.2' ? 100 : 1);
    }
    if (names.version === '1.2') {
      if (get('cmi.core.lesson_status').result === 'not attempted') set('cmi.core.lesson_status', 'incomplete');
    } else if (!resuming) {
      set('cmi.completion_status', 'incomplete');
    }
    commit();
  }

  function finish() {
    if (!open || finished) return;
    set(names.sessionTime, sessionTime(names.version, Date.now() - started));
    call(names.terminate, '');
    finished = true;
  }

  return {
    lmsVersion: names.version,
    start,
    finish,
    // Only the session's first run resumes; one started after it ended does not.
    savedProgress: () => (finished ? null : resumeFrom),
    keepProgress: whileOpen((text) => {
      // Past the version's limit the last progress that fitted stays.
      if (text.length > names.suspendDataLimit || text === lastKept) return;
      lastKept = text;
      set(names.suspendData, text);
      if (!suspending) {
        // The place is the progress text; the location names the lesson
        // files it was made on, and the exit says the attempt goes on.
        set(names.location, text.split(' ').slice(0, 4).join(' ').slice(0, names.locationLimit));
        set(names.exit, names.suspend);
        suspending = true;
      }
      commit();
    }),
    progressDropped: () => {},
    answerJudged: whileOpen((lesson, question, given, correct, right) => {
      const prefix = `cmi.interactions.${interactions++}.`;
      set(prefix + 'id', `${lesson}-Q${question}`);
      set(prefix + 'type', 'choice');
      set(prefix + (names.version === '1.2' ? 'student_response' : 'learner_response'), given);
      set(prefix + 'correct_responses.0.pattern', correct);
      set(prefix + 'result', right ? 'correct' : names.version === '1.2' ? 'wrong' : 'incorrect');
      set(prefix + (names.version === '1.2' ? 'time' : 'timestamp'), timeStamp(names.version, new Date()));
      commit();
    }),
    scoreShown: whileOpen((correct, incorrect, unanswered) => {
      const max = correct + incorrect + unanswered;
      set(names.score + '.raw', correct);
      set(names.score + '.min', 0);
      set(names.score + '.max', max);
      const fraction = max > 0 ? correct / max : 0;
      if (names.version === '2004') set('cmi.score.scaled', fraction);
      const verdict = mastery === null ? null : fraction >= mastery ? 'passed' : 'failed';
      if (names.version === '1.2') {
        set('cmi.core.lesson_status', verdict || 'completed');
      } else {
        set('cmi.completion_status', 'completed');
        if (verdict) set('cmi.success_status', verdict);
      }
      commit();
    }),
    attemptEnded: whileOpen(() => {
      set(names.suspendData, '');
      set(names.exit, names.normalExit);
      commit();
      finish();
    }),
  };
}

// Without an LMS: the progress of the course at `address` in this browser's
// local storage, and nothing else kept.
function storageKeeper(address) {
  const key = 'tessalum-progress:' + address;
  const storage = (() => {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  })();
  const attempt = (action) => {
    try {
      return action();
    } catch (error) {
      return null;  // storage full or refused: the run plays on without it
    }
  };
  return {
    lmsVersion: 'none',
    start: () => {},
    finish: () => {},
    savedProgress: () => (storage ? attempt(() => storage.getItem(key)) : null),
    keepProgress: (text) => storage && attempt(() => storage.setItem(key, text)),
    progressDropped: () => {},
    answerJudged: () => {},
    scoreShown: () => {},
    attemptEnded: () => storage && attempt(() => storage.removeItem(key)),
    startOver: () => storage && attempt(() => storage.removeItem(key)),
  };
}

// A keeper that keeps nothing: a run of a folder the student opened.
function noKeeper() {
  const nothing = () => null;
  return {
    lmsVersion: 'none', start: nothing, finish: nothing, savedProgress: nothing, keepProgress: nothing,
    progressDropped: nothing, answerJudged: nothing, scoreShown: nothing, attemptEnded: nothing,
  };
}

// The keeper of the page's own course: the LMS's session, started here, when
// the page was launched by one; else the browser's storage for the course's
// `address`.
function courseKeeper(address) {
  const lms = findLms();
  if (!lms) return storageKeeper(address);
  const keeper = lmsKeeper(lms);
  keeper.start();
  return keeper;
}

// The module's calls of web/page_progress.h for one run: passed to `keeper`
// while `current()` says the run still has the page; `dropped` tells the
// student why a saved place was not taken up.
function keeperCalls(keeper, current, dropped) {
  const whileCurrent = (action) => (...args) => (current() ? action(...args) : null);
  return {
    savedProgress: whileCurrent(() => keeper.savedProgress()),
    keepProgress: whileCurrent((text) => keeper.keepProgress(text)),
    progressDropped: whileCurrent((reason) => dropped(reason)),
    answerJudged: whileCurrent((...answer) => keeper.answerJudged(...answer)),
    scoreShown: whileCurrent((...counts) => keeper.scoreShown(...counts)),
    attemptEnded: whileCurrent(() => keeper.attemptEnded()),
  };
}
