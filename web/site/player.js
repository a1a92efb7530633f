// The player's page: it fetches the lesson files, starts a run of the
// player's module (tessalum.js), draws what the run presents, passes keys in
// and shows how the run ended. The module calls the page through
// page_calls.js; the run's progress goes to its keeper (progress.js).
import { courseAddress, courseFolder, programAddress, sameOriginAddress } from './addresses.js';
import { startAudio } from './bell.js';
import {
  kCachedVersionQuery, kFigureDescriptionsSuffix, kLessonFetchDeadlineMs, kLessonNames, kModuleFetchDeadlineMs,
  kProgramCheckDeadlineMs, kScreenHeight, kScreenWidth,
} from './facts.js';
import { lessonsFromEditor, openedByEditor } from './lesson_handover.js';
import { pageCalls } from './page_calls.js';
import { courseKeeper, localStorageOf, noKeeper } from './progress.js';
import { keepName, keptName, resultsFileName } from './results_name.js';
import { saveFile } from './save_file.js';
import { kSitePackage } from './site_package.js';
import { connectTouchKeys } from './touch_keys.js';

const kLessonFolder = '/lessons';
// The page of the site (and of each package) that ends an attempt in an LMS.
const kAttemptOverPage = 'attempt-over.html';
// Measuring marks that ship with the page on purpose: the browser benchmark
// (web/tests/benchmark.js) reads when the first screen was presented, and how
// long each key took to its next presented screen, from the page's
// performance timeline. Nothing in the page reads them.
const kFirstScreenMark = 'tessalum-first-screen';
const kKeyToScreenMeasure = 'tessalum-key-to-screen';

const root = document.documentElement;
const element = (id) => document.getElementById(id);
const player = element('player');
const canvas = element('screen');
const statusLine = element('status');
const loadingText = statusLine.textContent;  // from the first paint until the first screen
const screenText = element('screen-text');
const screenNews = element('screen-news');

// Asked before "Start over" throws the kept place away.
const kStartOverQuestion = 'Start over at the main menu? The place kept in this browser is lost.';
// Said where the page is a frame of another (as an LMS shows it) and the
// browser did not give the frame the focus: the player cannot take it alone.
const kFocusHint = 'To play, press Tab until you reach the Tessalum lesson player, or click the screen.';
// Said with a frame's first screen: a screen reader may keep a frame's page
// in its own reading mode, taking the letters, whatever the page does.
const kFrameHint = 'If the letters do not reach the lesson player, switch your screen reader to focus mode: Insert+A in Orca, Insert+Space in NVDA.';

let run = null;      // the run that has the screen and the keyboard
// Where "Start again" takes the lessons from: the course, fetched afresh, or
// the folder chosen last.
let lessonsAgain = () => fetchLessons(courseFolder(location));
let keeperAgain = null;  // and the keeper of its progress
// What the page says of the LMS while it holds (it did not open a session,
// or it does not keep what is sent), before any notice of the run's own.
let lmsNotice = '';
let focusNotice = '';  // what to press, while a frame waits for the focus

function showStatus(text) {
  statusLine.textContent = text;
}

// What holds for every run of the page (where the place is not kept), said
// under each run's first screen, and at once when a run has one.
const pageNotices = [];

function tellStudent(text) {
  pageNotices.push(text);
  if (run?.presented) showNotices(run);
}

function showNotices(thisRun) {
  showStatus([lmsNotice, focusNotice, ...pageNotices, thisRun.notice].filter((notice) => notice).join(' '));
}

// Whether the LMS keeps what the page sends: said on <html> for tools, and
// to the student, once it does not, in the keeper's own words (`told`) where
// it has them.
function lmsSaving(state, why, told = null) {
  root.dataset.lmsSaving = state;
  lmsNotice = state === 'failed'
    ? told ?? `Your progress is not being saved: the LMS refused it (${why}). Tell your teacher before you go on.`
    : '';
  if (run?.presented) showNotices(run);
}

// Where the run hands over at its end: in an LMS, the package's page that
// says the attempt is over; else the course's main program.
function handOverAddress(thisRun) {
  if (thisRun.keeper.lmsVersion === 'none') return programAddress(location);
  return sameOriginAddress(thisRun.keeper.saved() ? kAttemptOverPage : `${kAttemptOverPage}?recorded=no`, location);
}

function playerFailed(text) {
  showStatus(text);
  root.dataset.ended = 'failed';
}

// The lesson files that the folder has; those it has not stay missing, and
// the player says so when one is chosen. A package names them with an
// extension, as its manifest must. Beside each lesson file, the
// descriptions of its figures, which a lesson may lack.
async function fetchLessons(folder) {
  const lessons = new Map();
  if (!folder) return lessons;
  const extension = kSitePackage?.lessonExtension ?? '';
  const fetchInto = async (file, name) => {
    try {
      const response = await fetch(new URL(file, folder),
                                   { cache: 'no-cache', signal: AbortSignal.timeout(kLessonFetchDeadlineMs) });
      if (response.ok) lessons.set(name, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Unreachable, or too late: as good as missing.
    }
  };
  await Promise.all(kLessonNames.flatMap((name) => [
    fetchInto(name + extension, name),
    fetchInto(name + kFigureDescriptionsSuffix, name + kFigureDescriptionsSuffix),
  ]));
  return lessons;
}

// The lesson files among those of a chosen folder (not of its subfolders). A
// file the browser cannot read (too large, gone, not allowed) is as good as
// missing, as an unreachable one on the site is.
async function readLessonFolder(files) {
  const lessons = new Map();
  for (const file of files) {
    const path = (file.webkitRelativePath || file.name).split('/');
    const lesson = file.name.endsWith(kFigureDescriptionsSuffix)
      ? file.name.slice(0, -kFigureDescriptionsSuffix.length) : file.name;
    if (path.length > 2 || !kLessonNames.includes(lesson)) continue;
    try {
      lessons.set(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      // Unreadable: as good as missing.
    }
  }
  return lessons;
}

// What the page does for the module's calls (page_calls.js).
const playerView = {
  hasPage: (thisRun) => run === thisRun,
  present(thisRun, pixels, text, news) {
    // The loading notice goes; the page's and the run's own notices stay.
    const first = !thisRun.presented;
    if (first) showNotices(thisRun);
    thisRun.presented = true;
    canvas.getContext('2d').putImageData(new ImageData(pixels, kScreenWidth, kScreenHeight), 0, 0);
    screenText.textContent = text;
    // The first screen is heard with what to press, where the keys cannot come yet.
    if (news) screenNews.textContent = first ? [news, ...firstScreenHints()].join('') : news;
    const now = performance.now();
    if (performance.getEntriesByName(kFirstScreenMark).length === 0) performance.mark(kFirstScreenMark);
    if (thisRun.keyTime !== null) {
      performance.measure(kKeyToScreenMeasure, { start: thisRun.keyTime, end: now });
      thisRun.keyTime = null;
    }
  },
  showKeyState(waiting, pending) {
    root.dataset.waiting = waiting ? '1' : '0';
    root.dataset.keysPending = String(pending);
  },
  // A cmi5 LMS's return address is the way out; otherwise, in an LMS, the
  // package's page that says the attempt is over.
  async programAnswers(thisRun) {
    if (thisRun.keeper.leavesForLms?.()) return true;
    const address = handOverAddress(thisRun);
    if (!address) return false;
    try {
      const response = await fetch(address, { method: 'HEAD', cache: 'no-store',
                                              signal: AbortSignal.timeout(kProgramCheckDeadlineMs) });
      return response.ok;
    } catch (error) {
      return false;
    }
  },
  goToProgram(thisRun) {
    if (thisRun.keeper.leavesForLms?.()) thisRun.keeper.leaveForLms();
    else location.assign(handOverAddress(thisRun));
  },
  resultsShown() {
    element('results-saving').hidden = false;
  },
  placeDropped(thisRun, reason) {
    thisRun.notice = 'Your saved place was not taken up: ' + reason + '.';
  },
  ended(thisRun, status, report) {
    thisRun.ended = true;
    root.dataset.waiting = '0';
    root.dataset.ended = String(status);
    showStatus(report ? 'tessalum: ' + report : 'The program has ended.');
    element('start-again').hidden = false;
    thisRun.keeper.runEnded();
  },
};

// --- Keys ----------------------------------------------------------------------

function sendKey(code, key, modifiers) {
  if (!run || run.ended || !run.module) return false;
  startAudio();
  run.keyTime = performance.now();
  const taken = run.module.keyDown(code, key, modifiers);
  if (!taken) run.keyTime = null;
  return taken;
}

// Keys are the player's while it has the focus, or nothing has; a control
// that has it keeps its own keys (Space and Enter press a button).
function playerHasKeys() {
  const focused = document.activeElement;
  return !focused || focused === document.body || focused === player;
}

function onKeyDown(event) {
  if (!playerHasKeys()) return;
  const modifiers = {
    shift: event.shiftKey,
    numLock: event.getModifierState('NumLock'),
    capsLock: event.getModifierState('CapsLock'),
    repeat: event.repeat,
    // Ctrl with Alt is AltGr, which types characters; Ctrl alone and Meta
    // are the browser's shortcuts.
    shortcut: (event.ctrlKey && !event.altKey) || event.metaKey,
  };
  if (sendKey(event.code, event.key, modifiers)) event.preventDefault();
}

// --- The screen's size -----------------------------------------------------------

// The largest 4:3 picture that fits, by the window front-end's rule, in device
// pixels; the browser enlarges the canvas by whole numbers and then smooths it
// to that size (image-rendering: pixelated).
function fitScreen() {
  if (!run || !run.module) return;
  const ratio = window.devicePixelRatio || 1;
  const area = element('stage').getBoundingClientRect();
  const size = run.module.pictureSize(Math.floor(area.width * ratio), Math.floor(area.height * ratio));
  canvas.style.width = size.width / ratio + 'px';
  canvas.style.height = size.height / ratio + 'px';
}

// On a phone the full screen is also turned sideways, where the browser lets
// a page lock the orientation; leaving the full screen releases the lock.
async function toggleFullScreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return;
  }
  if (!root.requestFullscreen) return;
  try {
    await root.requestFullscreen();
    if (matchMedia('(pointer: coarse)').matches) await screen.orientation.lock('landscape');
  } catch (error) {
    // No full screen, or no lock: the page stays as it is.
  }
}

function toggleLargeText(event) {
  const on = root.classList.toggle('large-text');
  event.currentTarget.setAttribute('aria-pressed', on ? 'true' : 'false');
  fitScreen();
}

// --- Runs ----------------------------------------------------------------------

// The player's module, loaded once for every run; null when it cannot be.
const moduleFactory = import('./tessalum.js').then((loaded) => loaded.default, () => null);

// A module that has not come in time, from a server that stalls on it, on a
// page that a service worker keeps: the page loads again as the version the
// worker keeps, whole. Once, and not on that version itself.
function playKeptVersionIfLate() {
  const address = new URL(location.href);
  if (!navigator.serviceWorker?.controller || address.searchParams.has(kCachedVersionQuery)) return () => {};
  const timer = setTimeout(() => {
    address.searchParams.set(kCachedVersionQuery, '');
    location.replace(address);
  }, kModuleFetchDeadlineMs);
  return () => clearTimeout(timer);
}

// `loadLessons` gives the lesson files, by name; they are fetched while the
// module, which takes longer, loads. `keeper` keeps the run's progress.
async function startRun(loadLessons, keeper) {
  const thisRun = { module: null, ended: false, keyTime: null, presented: false, keeper, notice: '' };
  run = thisRun;
  delete root.dataset.ended;
  root.dataset.waiting = '0';
  root.dataset.keysPending = '0';
  showStatus(loadingText);
  element('start-again').hidden = true;
  element('results-saving').hidden = true;
  const lessons = loadLessons();
  const moduleCame = playKeptVersionIfLate();
  const createTessalum = await moduleFactory;
  if (run !== thisRun) return;
  if (!createTessalum) {
    playerFailed('The player could not be loaded: tessalum.js is missing.');
    return;
  }
  let module;
  try {
    module = await createTessalum({
      page: pageCalls(thisRun, playerView),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
  } catch (error) {
    moduleCame();
    if (run !== thisRun) return;
    playerFailed('The player could not be started: ' + error);
    element('start-again').hidden = false;
    return;
  }
  moduleCame();
  const files = await lessons;
  if (run !== thisRun) return;
  module.FS.mkdir(kLessonFolder);
  for (const [name, bytes] of files) module.FS.writeFile(kLessonFolder + '/' + name, bytes);
  thisRun.module = module;
  fitScreen();
  module.callMain([]);
}

// The first run's lessons: those the lesson editor hands over, when it
// opened the page, else the course's.
async function firstLessons() {
  return (await lessonsFromEditor(window, kLessonFetchDeadlineMs)) || fetchLessons(courseFolder(location));
}

// The results of the run's last summary, named as the student types it.
function connectResultsSaving() {
  const name = element('results-name');
  name.value = keptName(localStorageOf(window));
  element('save-results').addEventListener('click', () => {
    const text = run?.module?.resultsText(name.value) ?? '';
    if (!text) return;
    keepName(localStorageOf(window), name.value);
    saveFile(resultsFileName(name.value), new Blob([text], { type: 'text/plain;charset=utf-8' }));
  });
}

function connectControls() {
  window.addEventListener('keydown', onKeyDown, true);
  // The stage changes size with the window, the full screen and the text switch.
  new ResizeObserver(fitScreen).observe(element('stage'));
  connectTouchKeys(sendKey);
  // A button pressed by mouse or touch gives the focus back to the player, so
  // that the keys typed next go to it; pressed from the keyboard, it keeps
  // the focus, and Tab goes on from there.
  // (A click from the keyboard has no count of presses.)
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', (event) => {
      if (event.detail > 0) player.focus({ preventScroll: true });
    });
  }
  connectResultsSaving();
  element('full-screen').addEventListener('click', toggleFullScreen);
  element('text-switch').addEventListener('click', toggleLargeText);
  // The key that reads the whole screen again (web_platform.h).
  element('read-again').addEventListener('click', () => sendKey('F2', 'F2', {}));
  // The file input stays hidden: its button is the control a keyboard and a
  // screen reader reach.
  const lessonFolder = element('lesson-folder');
  element('open-folder').addEventListener('click', () => lessonFolder.click());
  lessonFolder.addEventListener('change', async (event) => {
    const files = event.target.files;
    player.focus({ preventScroll: true });
    lessonsAgain = () => readLessonFolder(files);
    keeperAgain = noKeeper();
    startRun(lessonsAgain, keeperAgain);
  });
  // A new run at the main menu, after one that ended; the report stays until then.
  // The button hides itself, so the player takes the focus it had.
  element('start-again').addEventListener('click', () => {
    player.focus({ preventScroll: true });
    // At the main menu: not at the place that the run which ended left.
    keeperAgain.startOver?.();
    startRun(lessonsAgain, keeperAgain);
  });
}

// What a frame's first screen is heard with: what to press.
function firstScreenHints() {
  if (window === window.parent) return [];
  return [focusNotice, kFrameHint].filter((hint) => hint).map((hint) => `${hint}\n`);
}

// In a frame the player has the frame's focus, but the keys reach it only
// while the host page gives the frame the focus, which a browser may refuse
// a frame at load and the host may take back: meanwhile one line, shown and
// spoken, says what to press.
function sayWhereTheKeysGo() {
  if (window === window.parent) return;
  const framed = (hasFocus) => {
    focusNotice = hasFocus ? '' : kFocusHint;
    if (!run?.presented) return;
    showNotices(run);
    if (!hasFocus) screenNews.textContent = `${kFocusHint}\n`;
  };
  window.addEventListener('blur', () => framed(false));
  window.addEventListener('focus', () => framed(true));
  if (!document.hasFocus()) framed(false);
}

// The lesson editor's player plays the teacher's lessons: the students' place
// in this browser is not its to read or replace.
const keeperOfPage = () =>
  openedByEditor(window)
    ? Promise.resolve(noKeeper())
    : courseKeeper(courseAddress(location), window, tellStudent, lmsSaving);

async function startPlayer() {
  canvas.width = kScreenWidth;
  canvas.height = kScreenHeight;
  if (typeof WebAssembly !== 'object') {
    playerFailed('This browser cannot run the player: it has no WebAssembly.');
    return;
  }
  connectControls();
  player.focus({ preventScroll: true });
  sayWhereTheKeysGo();
  const keeper = await keeperOfPage();
  keeperAgain = keeper;
  root.dataset.lms = keeper.lmsVersion;
  if (keeper.notice) lmsNotice = keeper.notice;
  // The LMS hears the end of the session once, whenever the page goes away.
  window.addEventListener('pagehide', () => keeper.finish());
  const startOver = element('start-over');
  if (keeper.startOver) {
    startOver.classList.remove('unavailable');
    startOver.addEventListener('click', () => {
      const sure = window.confirm(kStartOverQuestion);
      // Once the question has gone: the browser gives the focus back to the
      // button as it closes.
      setTimeout(() => player.focus({ preventScroll: true }), 0);
      if (!sure) return;
      keeper.startOver();
      startRun(() => fetchLessons(courseFolder(location)), keeper);
    });
  }
  startRun(firstLessons, keeper);
}

startPlayer();
