// The player's link to a school's learning management system, as SCORM 1.2
// and SCORM 2004 define it: what is sent when, the score, the statuses, the
// interactions and the suspend data. No DOM: the windows the API is looked
// for in are handed in, the clock may be (Node runs this under its tests).
// Nothing is sent anywhere but to the LMS the page was launched by.

// Each version's names for the same things.
export const kScormVersions = [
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

// The LMS's API for one version: each call with its error code, and a
// failed SetValue told on the console.
function lmsCalls(api, names) {
  const call = (method, ...args) => {
    const result = String(api[method](...args));
    const error = String(api[names.lastError]());
    return { result, error };
  };
  return {
    call,
    get: (element) => call(names.get, element),
    set: (element, value) => {
      const { error } = call(names.set, element, String(value));
      if (error !== '0') console.warn(`LMS: ${names.set}(${element}) failed with error ${error}`);
    },
    commit: () => call(names.commit, ''),
  };
}

// The session's opening: what the LMS says of the attempt (resumed, its
// suspend data, the interactions it holds, the passing fraction), after the
// status that says the attempt has begun.
function openSession({ get, set, commit }, names) {
  const resuming = get(names.entry).result === 'resume';
  const opened = {
    resumeFrom: resuming ? get(names.suspendData).result || null : null,
    interactions: Number(get('cmi.interactions._count').result) || 0,
    mastery: null,  // the passing fraction, 0 to 1, if the LMS gives one
  };
  const passing = get(names.mastery);
  if (passing.error === '0' && passing.result !== '') {
    opened.mastery = Number(passing.result) / (names.version === '1.2' ? 100 : 1);
  }
  if (names.version === '1.2') {
    if (get('cmi.core.lesson_status').result === 'not attempted') set('cmi.core.lesson_status', 'incomplete');
  } else if (!resuming) {
    set('cmi.completion_status', 'incomplete');
  }
  commit();
  return opened;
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

// The score's elements and the statuses that the summary's counts give.
function scoreValues(names, mastery, { correct, incorrect, unanswered }) {
  const max = correct + incorrect + unanswered;
  const fraction = max > 0 ? correct / max : 0;
  const values = [[names.score + '.raw', correct], [names.score + '.min', 0], [names.score + '.max', max]];
  const verdict = mastery === null ? null : fraction >= mastery ? 'passed' : 'failed';
  if (names.version === '1.2') {
    values.push(['cmi.core.lesson_status', verdict || 'completed']);
  } else {
    values.push(['cmi.score.scaled', fraction], ['cmi.completion_status', 'completed']);
    if (verdict) values.push(['cmi.success_status', verdict]);
  }
  return values;
}

// A session with the LMS found by findLms: Initialize once (start), Commit
// after each change, Terminate (Finish) once and last. The keeper's calls
// are those of progress.js's keepers; `now` gives the time in milliseconds.
export function lmsKeeper({ api, names }, now = Date.now) {
  const lms = lmsCalls(api, names);
  const started = now();
  let open = false;
  let finished = false;
  let session = { resumeFrom: null, interactions: 0, mastery: null };
  let lastKept = null;
  let suspending = false;
  // Calls made once the session is over, or before it opened, go nowhere.
  const whileOpen = (action) => (...args) => (open && !finished ? action(...args) : undefined);

  function finish() {
    if (!open || finished) return;
    lms.set(names.sessionTime, sessionTime(names.version, now() - started));
    lms.call(names.terminate, '');
    finished = true;
  }

  return {
    lmsVersion: names.version,
    start() {
      if (lms.call(names.initialize, '').result !== 'true') return;
      open = true;
      session = openSession(lms, names);
    },
    finish,
    // Only the session's first run resumes; one started after it ended does not.
    savedProgress: () => (finished ? null : session.resumeFrom),
    keepProgress: whileOpen((text) => {
      // Past the version's limit the last progress that fitted stays.
      if (text.length > names.suspendDataLimit || text === lastKept) return;
      lastKept = text;
      lms.set(names.suspendData, text);
      if (!suspending) {
        // The place is the progress text; the location names the lesson
        // files it was made on, and the exit says the attempt goes on.
        lms.set(names.location, text.split(' ').slice(0, 4).join(' ').slice(0, names.locationLimit));
        lms.set(names.exit, names.suspend);
        suspending = true;
      }
      lms.commit();
    }),
    progressDropped: () => {},
    answerJudged: whileOpen((lesson, question, given, correct, right) => {
      const prefix = `cmi.interactions.${session.interactions++}.`;
      const answer = { lesson, question, given, correct, right };
      for (const [element, value] of interactionValues(names, answer, new Date(now()))) lms.set(prefix + element, value);
      lms.commit();
    }),
    scoreShown: whileOpen((correct, incorrect, unanswered) => {
      for (const [element, value] of scoreValues(names, session.mastery, { correct, incorrect, unanswered })) {
        lms.set(element, value);
      }
      lms.commit();
    }),
    attemptEnded: whileOpen(() => {
      lms.set(names.suspendData, '');
      lms.set(names.exit, names.normalExit);
      lms.commit();
      finish();
    }),
  };
}
