// The question form's records (no DOM here): the question record of its
// section, the stem and the five choices as text lines that fit the page's
// 40 columns, and the answer record with the letter ticked, which a
// question written this way cannot lack.

export const kChoiceLetters = ['A', 'B', 'C', 'D', 'E'];
const kTextColumns = 40;
const kChoiceIndent = '   ';

// `text` in lines of at most `width` characters, broken at blanks (a word
// longer than a line is broken where the line ends).
function wrapped(text, width) {
  const lines = [];
  let line = '';
  for (let word of text.trim().split(/\s+/)) {
    while (word.length > width) {
      if (line) lines.push(line);
      lines.push(word.slice(0, width));
      word = word.slice(width);
      line = '';
    }
    if (!word) continue;
    if (line && line.length + 1 + word.length > width) {
      lines.push(line);
      line = word;
    } else {
      line = line ? `${line} ${word}` : word;
    }
  }
  if (line) lines.push(line);
  return lines;
}

// `text` after `lead` on its first line and under it, aligned, on the rest.
function hanging(lead, text) {
  return wrapped(text, kTextColumns - lead.length).map(
    (line, i) => '|' + (i === 0 ? lead : ' '.repeat(lead.length)) + line);
}

// The lines of question `number`; { error } when something is missing.
export function questionLines({ number, stem, choices, correct, section }) {
  if (!stem.trim()) return { error: 'The question needs its text.' };
  const missing = kChoiceLetters.filter((letter, i) => !(choices[i] || '').trim());
  if (missing.length) return { error: `Choice ${missing.join(', ')} needs its text.` };
  if (!kChoiceLetters.includes(correct)) return { error: 'Tick the correct choice.' };
  if (!(Number.isInteger(section) && section >= 0 && section <= 15)) return { error: 'The section is 0 to 15.' };
  const lines = [`:Q${String(section).padStart(2, '0')}`, ...hanging(`${number}. `, stem), '|'];
  kChoiceLetters.forEach((letter, i) => lines.push(...hanging(`${kChoiceIndent}${letter}. `, choices[i])));
  lines.push(`:RC${correct}`);
  return { text: lines.join('\n') };
}

// The number of a question written after `line`: one more than the question
// records up to it.
export function nextQuestionNumber(source, line) {
  return source.split('\n').slice(0, line).filter((text) => text.startsWith(':Q')).length + 1;
}
