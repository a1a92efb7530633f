// What an attempt's record is, whatever the LMS keeps it (SCORM's run-time,
// cmi5): the score that the exercise lesson's summary gives, whether it
// passes, and which launches may change the record at all. No DOM.

// A score's fraction in basis points (0 to 10000): the one rounding from
// which its percentage and its scaled form are both taken, so that each LMS
// compares the same number with the passing score.
const kBasisPoints = 10000;

// The summary's counts as a score: `raw` the number correct of `max` (the
// summary's questions), `percent` 0 to 100 and `scaled` 0 to 1, each to the
// hundredth of a percent.
export function summaryScore({ correct, incorrect, unanswered }) {
  const max = correct + incorrect + unanswered;
  const points = max > 0 ? Math.round((correct / max) * kBasisPoints) : 0;
  return { raw: correct, max, points, percent: points / 100, scaled: points / kBasisPoints };
}

// 'passed' or 'failed' against the passing fraction `mastery` (0 to 1), or
// null without one.
export function verdictOf(score, mastery) {
  if (mastery === null || mastery === undefined || Number.isNaN(mastery)) return null;
  return score.points >= Math.round(mastery * kBasisPoints) ? 'passed' : 'failed';
}

// What a launch may record, from the LMS's mode ("normal", "review",
// "browse") and credit ("credit", "no-credit"), in lower case: 'all' in a
// normal launch for credit; 'progress' (the place, to come back to, but no
// status, score or answer) for no credit; 'nothing' in review and browse,
// which show an attempt without changing it.
export function recordingOf({ mode, credit }) {
  if (mode === 'review' || mode === 'browse') return 'nothing';
  return credit === 'no-credit' ? 'progress' : 'all';
}
