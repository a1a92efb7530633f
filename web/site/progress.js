// Where a run's progress and results go: a keeper, whose calls the page's
// calls of the module (page_calls.js) pass on. The keeper of the page's own
// course is the LMS's session (lms.js, or cmi5_keeper.js for a cmi5 launch)
// when the page was launched by one, else this browser's local storage; a
// folder the student opened, and the lesson editor's player, keep nothing.
import { cmi5Keeper } from './cmi5_keeper.js';
import { cmi5Launch } from './cmi5_session.js';
import { kLongestProgressText } from './facts.js';
import { findLms, lmsKeeper } from './lms.js';
import { kSitePackage } from './site_package.js';

// What the page tells the student of where the place is kept.
export const kStorageRefused =
    'This browser does not keep your place (its storage is full or turned off): it is lost when the page closes.';
export const kPlaceKeptElsewhere =
    'This course is open in another tab of this browser, which keeps your place: nothing done here is kept.';

// A keeper that keeps nothing: every keeper's calls, as the module makes
// them (web/page_calls.h). The other keepers replace some.
export function noKeeper() {
  const nothing = () => null;
  return {
    lmsVersion: 'none', start: nothing, finish: nothing, runEnded: nothing, savedProgress: nothing,
    keepProgress: nothing, progressDropped: nothing, answerJudged: nothing, scoreShown: nothing, attemptEnded: nothing,
  };
}

// The key of the place kept for the course at `address`.
export function placeKey(address) {
  return 'tessalum-progress:' + address;
}

// The progress of the course at `address` in `storage` (the browser's local
// storage, or null when the browser refuses it), and nothing else kept.
// `refused()` is told once, the first time the storage refuses to keep it.
export function storageKeeper(address, storage, refused = () => {}) {
  const key = placeKey(address);
  let told = false;
  const tell = () => {
    if (!told) refused();
    told = true;
    return null;
  };
  const attempt = (action) => {
    if (!storage) return tell();
    try {
      return action();
    } catch (error) {
      return tell();  // storage full or refused: the run plays on without it
    }
  };
  const forget = () => attempt(() => storage.removeItem(key));
  return {
    ...noKeeper(),
    savedProgress: () => (storage ? attempt(() => storage.getItem(key)) : null),
    keepProgress: (text) => attempt(() => storage.setItem(key, text)),
    attemptEnded: forget,
    startOver: forget,
  };
}

// `keeper` for a page that does not hold the place: it reads the place, and
// keeps nothing.
export function readingKeeper(keeper) {
  return { ...noKeeper(), savedProgress: () => keeper.savedProgress() };
}

// How long a page waits for the place that another page holds: a page
// reloaded lets go of it only as it unloads, after its successor has asked.
const kPlaceWaitMs = 1500;

// Whether this page is the one of the browser's pages that keeps the place
// at `key`: the first to ask holds it for as long as it is open, and another
// that has not had it within `waitMs` does not hold it. Where the browser
// has no Web Locks every page keeps it, as before.
export function holdsPlace(win, key, waitMs = kPlaceWaitMs) {
  const locks = win.navigator?.locks;
  if (!locks) return Promise.resolve(true);
  return new Promise((resolve) => {
    locks.request(key, { signal: AbortSignal.timeout(waitMs) }, () => {
      resolve(true);
      return new Promise(() => {});  // held until the page goes
    }).catch((error) => resolve(error?.name !== 'TimeoutError' && error?.name !== 'AbortError'));
  });
}

// The calls of the module that go to the keeper: those of noKeeper but the
// session's own start and finish, the saved place (checked first), and the
// page's own report of a dropped place.
const kKeeperCallsOfModule = ['keepProgress', 'answerJudged', 'scoreShown', 'attemptEnded'];

// A saved text that is no progress text whatever it holds: longer than any
// that is kept (it would take the module's memory), or with a NUL, at which
// the module's copy of it would end.
function cannotBeProgress(text) {
  return text.length > kLongestProgressText || text.includes('\0');
}

// The module's calls for one run: passed to `keeper` while `current()` says
// the run still has the page; `dropped(reason)` tells the student why a saved
// place was not taken up.
export function keeperCalls(keeper, current, dropped) {
  const whileCurrent = (action) => (...args) => (current() ? action(...args) : null);
  const calls = { progressDropped: whileCurrent(dropped) };
  for (const name of kKeeperCallsOfModule) calls[name] = whileCurrent((...args) => keeper[name](...args));
  calls.savedProgress = whileCurrent(() => {
    const text = keeper.savedProgress();
    if (typeof text !== 'string' || !cannotBeProgress(text)) return text;
    dropped('the saved progress is damaged; starting at the main menu');
    return null;
  });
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
// course's `address`, when this page holds the place (another tab may). An
// LMS that does not open the session (Initialize answers false, or throws)
// is no LMS: the page plays as on a site, and the keeper's `notice` says so.
// `saving` hears whether the LMS keeps what is sent (lms.js,
// cmi5_keeper.js); what the student must know of the browser's keeping goes
// to `tell(text)`. A cmi5 launch's keeper comes once the launch is read, and
// leaves the page for the LMS by `go(address)`.
export async function courseKeeper(address, win, tell, saving = () => {}, go = (to) => win.location.assign(to)) {
  const launch = cmi5Launch(win.location?.search);
  if (launch) {
    const keeper = cmi5Keeper(launch, { saving, go });
    await keeper.ready;
    return keeper;
  }
  const lms = findLms(win, kSitePackage?.scorm);
  if (!lms) return browserKeeper(address, win, tell);
  const keeper = lmsKeeper(lms, { saving });
  if (keeper.start()) return keeper;
  return {
    ...(await browserKeeper(address, win, tell)),
    notice: `The LMS did not open a session (${keeper.failure}): nothing of this visit is recorded there, ` +
            'and your place is kept in this browser only.',
  };
}

// The keeper of the course at `address` in this browser's storage, when this
// page holds its place; else one that reads the place and keeps nothing.
async function browserKeeper(address, win, tell) {
  const keeper = storageKeeper(address, localStorageOf(win), () => tell(kStorageRefused));
  if (await holdsPlace(win, placeKey(address))) return keeper;
  tell(kPlaceKeptElsewhere);
  return readingKeeper(keeper);
}
