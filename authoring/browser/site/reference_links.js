// Which part of the format reference a line of a lesson source is about
// (no DOM here): a finding at that line links to it.

const kShapes = ['numberline', 'dot', 'arrow', 'tick', 'angle', 'right-angle', 'dashed', 'thick'];
const kRecordParts = { ':SP': 'the-polyline-sp', ':SC': 'the-circle-sc', ':SG': 'the-grid-sg', ':SH': 'the-label-sh',
                       ':Q': '7-questions', ':RC': '7-questions' };

// The reference's page, beside the editor, and the id of the part.
export const kReferencePage = 'reference/';

export function referencePartOf(line) {
  const form = line.match(/^@([a-z-]+)/);
  if (form) {
    if (kShapes.includes(form[1]) || /^@circle\s+\S+\s+radius\b/.test(line)) return 'ready-made-shapes';
    if (form[1] === 'label') return 'the-label-sh';
    if (form[1] === 'mistake' || form[1] === 'solution') return 'notes-for-teachers-mistake-and-solution';
    return '6-figures-and-labels-in-pixels-and-cells';
  }
  if (line.startsWith(':')) {
    const tag = Object.keys(kRecordParts).find((prefix) => line.startsWith(prefix));
    return tag ? kRecordParts[tag] : '3-records';
  }
  if (line.startsWith('|')) return '4-pages-and-the-row-counter';
  return '10-what-check-reports';
}
