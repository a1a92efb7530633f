// The page around the player's module (tessalum.js): it fetches the lesson
// files, starts a run, draws what the run presents, passes keys in and shows
// how the run ended. The module does the rest through `page`, below.
'use strict';

// The course's lesson files, written in by the build from its one list of them.
const kLessonNames = '@TESSALUM_LESSON_NAMES@'.split(';');
const kLessonFolder = '/lessons';
// How long a fetch may take: a lesson file that has not come by then is
// missing, and a main program's page that has not answered is not there.
const kLessonDeadlineMs = 8000;
const kProgramCheckDeadlineMs = 8000;

// Loaded in the page's head, so that the lesson files are on their way at
// once; the rest starts when the page is there (startPlayer).
const root = document.documentElement;
let player;
let canvas;
let statusLine;
let loadingText;   // what the status line says from the first paint until the first screen
let screenText;
let screenNews;

// A measuring hook that ships with the page on purpose: the browser benchmark
// (web/tests/benchmark.js) reads when the first screen was presented, and how
// long each key took to its next presented screen, in milliseconds, from the
// page as it is served. Nothing in the page reads it.
window.tessalumTimings = { firstScreenMs: null, keyToScreenMs: [] };

let run = null;      // the run that has the screen and the keyboard
// Where "Start again" takes the lessons from: the course, fetched afresh, or
// the folder chosen last.
let lessonsAgain = () => fetchLessons(courseFolder());
let keeperAgain = null;  // and the keeper of its progress (lms.js)
let audio = null;    // Web Audio, once the student has pressed a key
let bellsSounding = 0;

function showStatus(text) {
  statusLine.textContent = text;
}

function playerFailed(text) {
  showStatus(text);
  root.dataset.ended = 'failed';
}

// A same-origin address relative to the page, or null for any other site.
function sameOriginAddress(relative) {
  try {
    const address = new URL(relative, location.href);
    return address.origin === location.origin ? address : null;
  } catch (error) {
    return null;
  }
}

function courseFolder() {
  const folder = new URLSearchParams(location.search).get('course') || 'course/';
  return sameOriginAddress(folder.endsWith('/') ? folder : folder + '/');
}

function programAddress() {
  return sameOriginAddress(new URLSearchParams(location.search).get('vaq') || 'VAQ/');
}

// The lesson files that the folder has; those it has not stay missing, and
// the player says so when one is chosen.
async function fetchLessons(folder) {
  const lessons = new Map();
  if (!folder) return lessons;
  await Promise.all(kLessonNames.map(async (name) => {
    try {
      const response = await fetch(new URL(name, folder),
                                   { cache: 'no-cache', signal: AbortSignal.timeout(kLessonDeadlineMs) });
      if (response.ok) lessons.set(name, new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      // Unreachable, or too late: as good as missing.
    }
  }));
  return lessons;
}

// The lesson files among those of a chosen folder (not of its subfolders). A
// file the browser cannot read (too large, gone, not allowed) is as good as
// missing, as an unreachable one on the site is.
async function readLessonFolder(files) {
  const lessons = new Map();
  for (const file of files) {
    const path = (file.webkitRelativePath || file.name).split('/');
    if (path.length > 2 || !kLessonNames.includes(file.name)) continue;
    try {
      lessons.set(file.name, new Uint8Array(await file.arrayBuffer()));
    } catch (error) {
      // Unreadable: as good as missing.
    }
  }
  return lessons;
}

// --- What the module calls -------------------------------------------------

function pageFor(thisRun) {
  const context = canvas.getContext('2d');
  const current = () => run === thisRun;
  return {
    // `news` is what a screen reader is to read of the change (the module's
    // read-out), or empty when nothing it reads changed.
    present(pixels, text, news) {
      if (!current()) return;
      // The loading notice goes; a notice of the run's own stays.
      if (!thisRun.presented) showStatus(thisRun.notice);
      thisRun.presented = true;
      context.putImageData(new ImageData(pixels, 640, 200), 0, 0);
      screenText.textContent = text;
      if (news) screenNews.textContent = news;
      const now = performance.now();
      if (window.tessalumTimings.firstScreenMs === null) window.tessalumTimings.firstScreenMs = now;
      if (thisRun.keyTime !== null) {
        window.tessalumTimings.keyToScreenMs.push(now - thisRun.keyTime);
        thisRun.keyTime = null;
      }
    },
    keyState(waiting, pending) {
      if (!current()) return;
      root.dataset.waiting = waiting ? '1' : '0';
      root.dataset.keysPending = String(pending);
    },
    bell() {
      if (current()) soundBell();
    },
    async programAnswers() {
      const address = programAddress();
      if (!address) return false;
      try {
        const response = await fetch(address, { method: 'HEAD', cache: 'no-store',
                                                signal: AbortSignal.timeout(kProgramCheckDeadlineMs) });
        return response.ok;
      } catch (error) {
        return false;
      }
    },
    goToProgram() {
      location.assign(programAddress());
    },
    // The student's progress and results (lms.js).
    ...keeperCalls(thisRun.keeper, current, (reason) => {
      thisRun.notice = 'Your saved place was not taken up: ' + reason + '.';
    }),
    ended(status, report) {
      if (!current()) return;
      thisRun.ended = true;
      root.dataset.waiting = '0';
      root.dataset.ended = String(status);
      showStatus(report ? 'tessalum: ' + report : 'The program has ended.');
      document.getElementById('start-again').hidden = false;
      thisRun.keeper.finish();
    },
  };
}

// --- The bell ----------------------------------------------------------------

// Browsers let a page make sound only after the student has done something;
// the audio sleeps between bells.
function startAudio() {
  if (audio || typeof AudioContext !== 'function') return;
  try {
    audio = new AudioContext();
    audio.suspend();
  } catch (error) {
    audio = null;
  }
}

// 800 Hz square wave for 0.22 s at an eighth of full scale, with short fades.
function soundBell() {
  if (!audio) return;
  audio.resume();
  const start = audio.currentTime;
  const end = start + 4 / 18.2;
  const fade = 0.004;
  const oscillator = new OscillatorNode(audio, { type: 'square', frequency: 800 });
  const gain = new GainNode(audio, { gain: 0 });
  gain.gain.setValueAtTime(0, start);
  gain.gain.linearRampToValueAtTime(1 / 8, start + fade);
  gain.gain.setValueAtTime(1 / 8, end - fade);
  gain.gain.linearRampToValueAtTime(0, end);
  oscillator.connect(gain).connect(audio.destination);
  ++bellsSounding;
  oscillator.onended = () => {
    if (--bellsSounding === 0) audio.suspend();
  };
  oscillator.start(start);
  oscillator.stop(end);
}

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

function onTouchKey(event) {
  const key = event.currentTarget.dataset.key;
  if (key === 'Back') sendKey('Backspace', 'Backspace', {});
  else sendKey(key === ' ' ? 'Space' : 'Key' + key, key, {});
}

// --- The screen's size -----------------------------------------------------------

// The largest 4:3 picture that fits, by the window front-end's rule, in device
// pixels; the browser enlarges the canvas by whole numbers and then smooths it
// to that size (image-rendering: pixelated).
function fitScreen() {
  if (!run || !run.module) return;
  const stage = document.getElementById('stage');
  const ratio = window.devicePixelRatio || 1;
  const area = stage.getBoundingClientRect();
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

// `loadLessons` gives the lesson files, by name; they are fetched while the
// module, which takes longer, loads. `keeper` keeps the run's progress (lms.js).
async function startRun(loadLessons, keeper) {
  const thisRun = { module: null, ended: false, keyTime: null, presented: false, keeper, notice: '' };
  run = thisRun;
  delete root.dataset.ended;
  root.dataset.waiting = '0';
  root.dataset.keysPending = '0';
  showStatus(loadingText);
  document.getElementById('start-again').hidden = true;
  const loading = createTessalum({
    page: pageFor(thisRun),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  });
  const lessons = loadLessons();
  let module;
  try {
    module = await loading;
  } catch (error) {
    if (run !== thisRun) return;
    playerFailed('The player could not be started: ' + error);
    document.getElementById('start-again').hidden = false;
    return;
  }
  const files = await lessons;
  if (run !== thisRun) return;
  module.FS.mkdir(kLessonFolder);
  for (const [name, bytes] of files) module.FS.writeFile(kLessonFolder + '/' + name, bytes);
  thisRun.module = module;
  fitScreen();
  module.callMain([]);
}

function startPlayer() {
  player = document.getElementById('player');
  canvas = document.getElementById('screen');
  statusLine = document.getElementById('status');
  loadingText = statusLine.textContent;
  screenText = document.getElementById('screen-text');
  screenNews = document.getElementById('screen-news');
  if (typeof WebAssembly !== 'object') {
    playerFailed('This browser cannot run the player: it has no WebAssembly.');
    return;
  }
  if (typeof createTessalum !== 'function') {
    playerFailed('The player could not be loaded: tessalum.js is missing.');
    return;
  }
  window.addEventListener('keydown', onKeyDown, true);
  player.focus({ preventScroll: true });
  // The stage changes size with the window, the full screen and the text switch.
  new ResizeObserver(fitScreen).observe(document.getElementById('stage'));
  for (const button of document.querySelectorAll('#touch-keys button')) button.addEventListener('click', onTouchKey);
  // A button pressed by mouse or touch gives the focus back to the player, so
  // that the keys typed next go to it; pressed from the keyboard, it keeps
  // the focus, and Tab goes on from there.
  // (A click from the keyboard has no count of presses.)
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('click', (event) => {
      if (event.detail > 0) player.focus({ preventScroll: true });
    });
  }
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);
  document.getElementById('text-switch').addEventListener('click', toggleLargeText);
  // The file input stays hidden: its button is the control a keyboard and a
  // screen reader reach.
  const lessonFolder = document.getElementById('lesson-folder');
  document.getElementById('open-folder').addEventListener('click', () => lessonFolder.click());
  lessonFolder.addEventListener('change', async (event) => {
    const files = event.target.files;
    player.focus({ preventScroll: true });
    lessonsAgain = () => readLessonFolder(files);
    keeperAgain = noKeeper();
    startRun(lessonsAgain, keeperAgain);
  });
  // A new run at the main menu, after one that ended; the report stays until then.
  // The button hides itself, so the player takes the focus it had.
  document.getElementById('start-again').addEventListener('click', () => {
    player.focus({ preventScroll: true });
    // At the main menu: not at the place that the run which ended left.
    keeperAgain.startOver?.();
    startRun(lessonsAgain, keeperAgain);
  });
  const keeper = courseKeeper(courseFolder()?.href || '');
  keeperAgain = keeper;
  root.dataset.lms = keeper.lmsVersion;
  // The LMS hears the end of the session once, whenever the page goes away.
  window.addEventListener('pagehide', () => keeper.finish());
  const startOver = document.getElementById('start-over');
  if (keeper.startOver) {
    startOver.classList.remove('unavailable');
    startOver.addEventListener('click', () => {
      keeper.startOver();
      startRun(() => fetchLessons(courseFolder()), keeper);
    });
  }
  startRun(() => courseLessons, keeper);
}

// Played from the lesson editor (author/), in a frame of its page: the
// lesson it built, which it hands over itself.
function editorLessons() {
  if (new URLSearchParams(location.search).get('from') !== 'editor') return null;
  try {
    if (window.parent !== window && typeof window.parent.tessalumEditorLessons === 'function') {
      return Promise.resolve(window.parent.tessalumEditorLessons());
    }
  } catch (error) {
    // A frame of another site's page: it cannot hand lessons over.
  }
  return null;
}

const courseLessons = editorLessons() || fetchLessons(courseFolder());
document.addEventListener('DOMContentLoaded', startPlayer);
