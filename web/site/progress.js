// Where a run's progress and results go: a keeper, whose calls the page's
// calls of the module (page_calls.js) pass on. The keeper of the page's own
// course is the LMS's session (lms.js) when the page was launched by one,
// else this browser's local storage; a folder the student opened keeps
// nothing.
import { findLms, lmsKeeper } from './lms.js';
import { kSitePackage } from './site_package.js';

// A keeper that keeps nothing: every keeper's calls, as the module makes
// them (web/page_calls.h). The other keepers replace some.
export function noKeeper() {
  const nothing = () => null;
  return {
    lmsVersion: 'none', start: nothing, finish: nothing, runEnded: nothing, savedProgress: nothing,
    keepProgress: nothing, progressDropped: nothing, answerJudged: nothing, scoreShown: nothing, attemptEnded: nothing,
  };
}

// The progress of the course at `address` in `storage` (the browser's local
// storage, or null when the browser refuses it), and nothing else kept.
export function storageKeeper(address, storage) {
  const key = 'tessalum-progress:' + address;
  const attempt = (action) => {
    try {
      return action();
    } catch (error) {
      return null;  // storage full or refused: the run plays on without it
    }
  };
  const forget = () => storage && attempt(() => storage.removeItem(key));
  return {
    ...noKeeper(),
    savedProgress: () => (storage ? attempt(() => storage.getItem(key)) : null),
    keepProgress: (text) => storage && attempt(() => storage.setItem(key, text)),
    attemptEnded: forget,
    startOver: forget,
  };
}

// The calls of the module that go to the keeper: those of noKeeper but the
// session's own start and finish, and the page's own report of a dropped
// place.
const kKeeperCallsOfModule = ['savedProgress', 'keepProgress', 'answerJudged', 'scoreShown', 'attemptEnded'];

// The module's calls for one run: passed to `keeper` while `current()` says
// the run still has the page; `dropped(reason)` tells the student why a saved
// place was not taken up.
export function keeperCalls(keeper, current, dropped) {
  const whileCurrent = (action) => (...args) => (current() ? action(...args) : null);
  const calls = { progressDropped: whileCurrent(dropped) };
  for (const name of kKeeperCallsOfModule) calls[name] = whileCurrent((...args) => keeper[name](...args));
  return calls;
}

// This browser's local storage, or null where it is refused.
export function localStorageOf(win) {
  try {
    return win.localStorage;
  } catch (error) {
    return null;
  }
}

// The keeper of the page's own course: the LMS's session, started here, when
// the page in `win` was launched by one; else the browser's storage for the
// course's `address`. An LMS that does not open the session (Initialize
// answers false, or throws) is no LMS: the page plays as on a site, and the
// keeper's `notice` says so. `saving` hears whether the LMS keeps what is
// sent (lms.js).
export function courseKeeper(address, win, saving = () => {}) {
  const lms = findLms(win, kSitePackage?.scorm);
  const plain = () => storageKeeper(address, localStorageOf(win));
  if (!lms) return plain();
  const keeper = lmsKeeper(lms, { saving });
  if (keeper.start()) return keeper;
  return {
    ...plain(),
    notice: `The LMS did not open a session (${keeper.failure}): nothing of this visit is recorded there, ` +
            'and your place is kept in this browser only.',
  };
}
