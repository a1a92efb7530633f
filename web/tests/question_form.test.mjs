// The editor's question form (authoring/browser/site/question_form.js) under
// Node: the records it writes, within the page's 40 columns, and what it
// refuses.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { nextQuestionNumber, questionLines } from '../../authoring/browser/site/question_form.js';

const choices = ['X < -2', 'X > -2', 'X ≤ -2', 'X ≥ -2', 'X = -2'];

test('writes the question record, the stem and five choices, and the answer record', () => {
  const { text } = questionLines({ number: 3, stem: 'WHICH INEQUALITY DOES THE NUMBER LINE SHOW?', choices, correct: 'B',
                                   section: 0 });
  assert.equal(text, [
    ':Q00', '|3. WHICH INEQUALITY DOES THE NUMBER LINE', '|   SHOW?', '|',
    '|   A. X < -2', '|   B. X > -2', '|   C. X ≤ -2', '|   D. X ≥ -2', '|   E. X = -2', ':RCB',
  ].join('\n'));
});

test('keeps every line within the 40 columns, a long choice hanging under its text', () => {
  const long = 'THE LINE THROUGH BOTH OF THE LABELLED POINTS RISES TWO FOR EACH ONE';
  const { text } = questionLines({ number: 12, stem: long, choices: [long, 'B', 'C', 'D', 'E'], correct: 'E', section: 15 });
  const lines = text.split('\n');
  assert.equal(lines[0], ':Q15');
  for (const line of lines.filter((record) => record.startsWith('|'))) assert.ok(line.length - 1 <= 40, line);
  assert.match(lines[1], /^\|12\. THE LINE/);
  assert.match(lines[2], /^\| {4}\S/, 'the stem hangs under its text');
  const choice = lines.indexOf(lines.find((line) => line.startsWith('|   A. ')));
  assert.match(lines[choice + 1], /^\| {6}\S/, 'the choice hangs under its text');
  assert.equal(lines.at(-1), ':RCE');
  const word = questionLines({ number: 1, stem: 'X'.repeat(50), choices, correct: 'A', section: 0 }).text.split('\n');
  assert.deepEqual([word[1].length, word[2].length], [41, 17], 'a word longer than a line is broken');
});

test('refuses a question without its text, a choice or the correct letter', () => {
  assert.match(questionLines({ number: 1, stem: ' ', choices, correct: 'A', section: 0 }).error, /needs its text/);
  assert.match(questionLines({ number: 1, stem: 'Q', choices: ['A', '', 'C', 'D', ' '], correct: 'A', section: 0 }).error,
               /Choice B, E needs its text/);
  assert.match(questionLines({ number: 1, stem: 'Q', choices, correct: '', section: 0 }).error, /Tick the correct/);
  assert.match(questionLines({ number: 1, stem: 'Q', choices, correct: 'A', section: 16 }).error, /0 to 15/);
});

test('numbers the question after those above the cursor', () => {
  assert.equal(nextQuestionNumber('|A\n:Q00\n:RCA\n:Q01\n:RCB\n:ET\n', 3), 2);
  assert.equal(nextQuestionNumber('|A\n:Q00\n:RCA\n:Q01\n:RCB\n:ET\n', 4), 3, "the cursor's line counts");
  assert.equal(nextQuestionNumber('|A\n:Q00\n:RCA\n', 1), 1);
});
