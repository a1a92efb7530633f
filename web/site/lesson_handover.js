// The lesson editor (author/) plays the lesson it built in a frame of its
// page, the player's page with ?from=editor, which asks the editor for its
// lessons instead of fetching the course. Both sides are here, so that they
// agree on the message; only pages of the same site take part.
const kAsk = 'tessalum-lessons-wanted';

// The player's side: the lessons by name, as the editor hands them over, or
// null when the page was not opened by the editor. A page that does not
// answer within `deadlineMs` (not the editor, or of another site) hands over
// nothing.
export function lessonsFromEditor(win, deadlineMs) {
  if (!openedByEditor(win)) return null;
  return new Promise((resolve) => {
    const timer = setTimeout(() => done(null), deadlineMs);
    function answer(event) {
      if (event.source !== win.parent || event.origin !== win.location.origin) return;
      if (!(event.data?.lessons instanceof Map)) return;
      done(event.data.lessons);
    }
    function done(lessons) {
      clearTimeout(timer);
      win.removeEventListener('message', answer);
      resolve(lessons);
    }
    win.addEventListener('message', answer);
    win.parent.postMessage(kAsk, win.location.origin);
  });
}

// Whether the page in `win` is the editor's player, in the editor's frame:
// it plays the teacher's lessons, and keeps no student's place.
export function openedByEditor(win) {
  return new URLSearchParams(win.location.search).get('from') === 'editor' && win.parent !== win;
}

// The editor's side: answers the player in `frame` with what `lessons()`
// gives, a Map of lesson files by name.
export function handLessonsToPlayer(win, frame, lessons) {
  win.addEventListener('message', (event) => {
    if (event.source !== frame.contentWindow || event.origin !== win.location.origin || event.data !== kAsk) return;
    event.source.postMessage({ lessons: lessons() }, win.location.origin);
  });
}
