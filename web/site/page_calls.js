// The page's side of the seam of web/page_calls.h: the `page` object the
// module is created with, one for each run, with exactly the calls that
// header declares. Each is passed on to the part of the page that does it:
// the player's page (`player`, player.js), the bell, the keeper of the run's
// progress. A run that no longer has the page (another was started) changes
// nothing on it.
import { soundBell } from './bell.js';
import { keeperCalls } from './progress.js';

// `run.keeper` keeps the run's progress; `player` draws the run and says
// whether it still has the page (player.js, playerView).
export function pageCalls(run, player) {
  const current = () => player.hasPage(run);
  const whileCurrent = (action) => (...args) => (current() ? action(...args) : undefined);
  const keeper = keeperCalls(run.keeper, current, (reason) => player.placeDropped(run, reason));
  return {
    present: whileCurrent((pixels, text, news) => player.present(run, pixels, text, news)),
    keyState: whileCurrent((waiting, pending) => player.showKeyState(waiting, pending)),
    // A learner who has turned the audio off in the LMS hears no bell.
    bell: whileCurrent(() => run.keeper.audioOff || soundBell()),
    programAnswers: () => player.programAnswers(run),
    goToProgram: () => player.goToProgram(run),
    ...keeper,
    // The student may now save the results (player.js).
    scoreShown: (...counts) => {
      keeper.scoreShown(...counts);
      if (current()) player.resultsShown(run);
    },
    ended: whileCurrent((status, report) => player.ended(run, status, report)),
  };
}
