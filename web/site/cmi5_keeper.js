// The page's side of a cmi5 launch: the requests to the LMS's record store,
// made with fetch, and the way out to the LMS at the end. What is sent, and
// when, is cmi5_session.js's.
import { cmi5Session } from './cmi5_session.js';
import { kRecordStoreDeadlineMs } from './facts.js';

// Requests by fetch, each given up after `deadlineMs`. The last one of a
// session is kept alive while the page goes away.
export function fetchLrs(deadlineMs = kRecordStoreDeadlineMs) {
  return {
    async request({ method, url, headers, body, last }) {
      const response = await fetch(url, {
        method, headers, body, keepalive: last, cache: 'no-store', signal: AbortSignal.timeout(deadlineMs),
      });
      return { status: response.status, text: await response.text() };
    },
  };
}

const kSessionOver = 'This visit to the LMS has ended: what is played now is not recorded. ' +
                     'Launch the course again from the LMS to go on.';

// The keeper (as lms.js's keepers are) of a cmi5 launch: `ready` settles
// when the launch has been read and initialized sent; `saving(state, why,
// told)` hears 'ok' then, or 'failed' with why and what to tell the student
// once results are not being recorded; `go(address)` leaves the page for the
// LMS's return address.
export function cmi5Keeper(launch, { saving, go, lrs = fetchLrs() }) {
  let failed = false;
  const session = cmi5Session({
    launch, lrs, trouble: (text, why) => {
      failed = true;
      saving('failed', why, text);
    },
  });
  const ready = session.open().then(() => failed || saving('ok'));
  return {
    lmsVersion: 'cmi5',
    ready,
    get audioOff() { return session.audioOff; },
    saved: () => !failed,
    savedProgress: () => session.savedProgress(),
    keepProgress: (text) => session.keepProgress(text),
    progressDropped: () => {},
    answerJudged: (...answer) => session.answerJudged(...answer),
    scoreShown: (...counts) => session.scoreShown(...counts),
    attemptEnded: () => session.attemptEnded(),
    // The run has ended with the page still there: terminated, and the
    // student told that a run started again is not recorded.
    runEnded: () => {
      session.finish(true);
      if (!failed) saving('failed', 'session ended', kSessionOver);
      failed = true;
    },
    // The page goes away: terminated, kept alive past it.
    finish: () => session.finish(true),
    // Whether the student leaves the page for the LMS at the end.
    leavesForLms: () => session.returnUrl !== null,
    // Terminated, answered; then the LMS's page.
    async leaveForLms() {
      await session.finish();
      go(session.returnUrl);
    },
  };
}
