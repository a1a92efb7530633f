// The editor's mouse edits of a source (authoring/browser/site/source_edits.js)
// under Node: what a click adds at the cursor's line, which place a press
// takes, and what a drag writes in its stead.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { clickEdit, lineSpan, moveEdit, placeUnder } from '../../authoring/browser/site/source_edits.js';

function applied(source, edit) {
  return source.slice(0, edit.start) + edit.text + source.slice(edit.end);
}

const inPixels = ({ x, y }) => `(${x},${y})`;

describe('a click on the preview', () => {
  const source = '|TEXT\n@line (340,120)\n\n:ET\n';

  test('adds the next corner to the line at the cursor, and goes on from a full one', () => {
    const edit = clickEdit({ source, line: 2, tool: 'corner', pixel: { x: 520, y: 120 }, pointText: inPixels });
    const after = applied(source, edit);
    assert.equal(after, '|TEXT\n@line (340,120) (520,120)\n\n:ET\n');
    assert.deepEqual(edit.selection, [lineSpan(after, 2).end, lineSpan(after, 2).end], 'the cursor at its end');
    const full = '@line (1,1) (2,2) (3,3) {4,4}\n';
    assert.equal(applied(full, clickEdit({ source: full, line: 1, tool: 'corner', pixel: { x: 9, y: 9 }, pointText: inPixels })),
                 '@line (1,1) (2,2) (3,3) {4,4}\n@line {4,4} (9,9)\n');
    const typed = '@right-angle \n';
    assert.equal(applied(typed, clickEdit({ source: typed, line: 1, tool: 'corner', pixel: { x: 9, y: 9 }, pointText: inPixels })),
                 '@right-angle (9,9)\n', 'a form typed, then its points clicked');
    for (const form of ['@dot', '@point A', '@label', '@circle']) {
      const one = `${form} \n`;
      const once = applied(one, clickEdit({ source: one, line: 1, tool: 'corner', pixel: { x: 9, y: 9 }, pointText: inPixels }));
      assert.equal(once, `${form} (9,9)\n`, form);
      assert.equal(applied(once, clickEdit({ source: once, line: 1, tool: 'corner', pixel: { x: 5, y: 5 }, pointText: inPixels })),
                   `${form} (9,9)\n@line (5,5)\n`, `${form} takes one point`);
    }
    const arrow = '@arrow (1,1) (2,2)\n';
    assert.equal(applied(arrow, clickEdit({ source: arrow, line: 1, tool: 'corner', pixel: { x: 9, y: 9 }, pointText: inPixels })),
                 '@arrow (1,1) (2,2)\n@line (9,9)\n', 'a full arrow is not a line to go on from');
  });

  test('starts a line on a line that draws none, after it, or in place of an empty line', () => {
    assert.equal(applied(source, clickEdit({ source, line: 1, tool: 'corner', pixel: { x: 400, y: 50 }, pointText: inPixels })),
                 '|TEXT\n@line (400,50)\n@line (340,120)\n\n:ET\n');
    const edit = clickEdit({ source, line: 3, tool: 'corner', pixel: { x: 400, y: 50 }, pointText: inPixels });
    assert.equal(applied(source, edit), '|TEXT\n@line (340,120)\n@line (400,50)\n:ET\n');
    assert.equal(edit.line, 3);
  });

  test('adds a label in the cell clicked, its text selected to be typed over', () => {
    const edit = clickEdit({ source, line: 2, tool: 'label', pixel: { x: 417, y: 30 }, pointText: inPixels });
    const after = applied(source, edit);
    assert.equal(after, '|TEXT\n@line (340,120)\n@label [4,53] |TEXT\n\n:ET\n');
    assert.equal(after.slice(...edit.selection), 'TEXT');
    assert.equal(edit.selection[0], after.indexOf('|TEXT\n\n') + 1);
  });

  test('writes each form with the point as the units in force would', () => {
    const inUnits = () => '{2,3}';
    const cases = [
      ['point', '@point P1 {2,3}'], ['dot', '@dot {2,3}'], ['circle', '@circle {2,3} radius 30'],
      ['grid', '@grid (358,2) (442,98) axes (400,50)'], ['numberline', '@numberline (400,50) (639,50) from -5 to 5'],
      ['corner', '@line {2,3}'],
    ];
    for (const [tool, line] of cases) {
      assert.equal(applied('\n', clickEdit({ source: '\n', line: 1, tool, pixel: { x: 400, y: 50 }, pointText: inUnits })),
                   line + '\n', tool);
    }
    const named = '@point P1 (1,1)\n@point P2 (2,2)\n';
    assert.match(applied(named, clickEdit({ source: named, line: 2, tool: 'point', pixel: { x: 5, y: 5 }, pointText: inPixels })),
                 /@point P3 \(5,5\)\n$/);
  });
});

describe('a drag on the preview', () => {
  const places = [
    { line: 1, start: 9, length: 9, x: 340, y: 120, kind: '(', label_cells: 0 },
    { line: 2, start: 7, length: 6, x: 392, y: 16, kind: '[', label_row: 3, label_column: 50, label_cells: 2 },
    { line: 3, start: 6, length: 5, x: 387, y: 52, kind: '{', label_cells: 0 },
  ];
  const source = '@point A (340,120)\n@label [3,50] |AB\n@line {1,2} A\n';

  test('takes the label whose text is under the mouse, else the nearest point as seen', () => {
    assert.equal(placeUnder(places, { x: 403, y: 20 }), places[1], 'the second letter of the label');
    assert.equal(placeUnder(places, { x: 346, y: 121 }), places[0]);
    assert.equal(placeUnder(places, { x: 340, y: 124 }), null, '4 pixels down look nearly 10 across');
    assert.equal(placeUnder(places, { x: 388, y: 53 }), places[2]);
  });

  test('writes the place where it lands, in its own terms', () => {
    const inUnits = (pixel, line) => `{U${pixel.x},${pixel.y}@${line}}`;
    assert.equal(applied(source, moveEdit({ source, place: places[0], from: { x: 341, y: 121 }, to: { x: 361, y: 101 },
                                            pointText: inUnits })),
                 '@point A (360,100)\n@label [3,50] |AB\n@line {1,2} A\n');
    assert.equal(applied(source, moveEdit({ source, place: places[1], from: { x: 400, y: 20 }, to: { x: 417, y: 36 },
                                            pointText: inUnits })),
                 '@point A (340,120)\n@label [5,52] |AB\n@line {1,2} A\n', 'two cells right and down');
    assert.equal(applied(source, moveEdit({ source, place: places[2], from: { x: 387, y: 52 }, to: { x: 394, y: 44 },
                                            pointText: inUnits })),
                 '@point A (340,120)\n@label [3,50] |AB\n@line {U394,44@3} A\n');
  });
});
