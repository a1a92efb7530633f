// What the mouse does to a lesson source on the editor's preview, as edits
// of its text (no DOM here): a click adds the form for the place clicked at
// the cursor's line, a drag moves the point or label under the mouse. The
// source stays the truth: each edit is { start, end, text } to put in place
// of the characters from start to end, and where the cursor goes after it.

// What a click adds, as the editor offers it.
export const kClickTools = [
  { name: 'corner', label: 'the next corner of the line at the cursor' },
  { name: 'label', label: 'a label in that cell' },
  { name: 'point', label: 'a named point' },
  { name: 'dot', label: 'a dot' },
  { name: 'circle', label: 'a circle around it' },
  { name: 'grid', label: 'a grid whose axes cross there' },
  { name: 'numberline', label: 'a number line from there' },
];

// The forms whose points a click goes on adding, and how many they take
// (the forms that go on after their point, such as a label's text, are
// typed on after it).
const kPointsOfForm = {
  line: 4, dashed: 2, thick: 2, arrow: 2, tick: 2, angle: 3, 'right-angle': 3, point: 1, dot: 1, circle: 1, label: 1,
};
const kPointPattern = /\([^)]*\)|\{[^}]*\}|\[[^\]]*\]/g;
const kCellSize = 8;
const kNewLabelText = 'TEXT';
// A grid of 12 by 12 squares of 7 by 8 pixels, and a number line long enough for -5 to 5.
const kGridHalfWidth = 42;
const kGridHalfHeight = 48;
const kNumberLineLength = 300;
const kCircleRadius = 30;
// How near, as the student sees it, the mouse must be to take a point.
const kTakeDistance = 8;
const kPixelAspect = 12 / 5;

export function pixelText({ x, y }) {
  return `(${x},${y})`;
}

export function cellOf({ x, y }) {
  return { row: Math.floor(y / kCellSize) + 1, column: Math.floor(x / kCellSize) + 1 };
}

function cellText({ row, column }) {
  return `[${row},${column}]`;
}

// Where line `line` (from 1) of `source` starts and ends.
export function lineSpan(source, line) {
  let start = 0;
  for (let i = 1; i < line; ++i) {
    const end = source.indexOf('\n', start);
    if (end < 0) return { start: source.length, end: source.length };
    start = end + 1;
  }
  const end = source.indexOf('\n', start);
  return { start, end: end < 0 ? source.length : end };
}

function lineText(source, line) {
  const { start, end } = lineSpan(source, line);
  return source.slice(start, end);
}

// A new line after line `line`, or in its place when it is empty; the
// cursor at its end, or over `select` within it.
export function newLine(source, line, text, select = null) {
  const { start, end } = lineSpan(source, line);
  const empty = start === end;
  const at = empty ? start : end;
  const begin = at + (empty ? 0 : 1);
  const selection = select ? [begin + text.indexOf(select), begin + text.indexOf(select) + select.length]
                           : [begin + text.length, begin + text.length];
  return { start: at, end: at, text: (empty ? '' : '\n') + text, selection, line: empty ? line : line + 1 };
}

function freePointName(source) {
  const names = new Set([...source.matchAll(/^@point\s+(\S+)/gm)].map((match) => match[1]));
  let n = 1;
  while (names.has(`P${n}`)) ++n;
  return `P${n}`;
}

// The edit that a click at `pixel` makes with `tool`, the cursor on `line`;
// `pointText` writes the pixel as a point of a new line (in the units in
// force there, or in pixels).
export function clickEdit({ source, line, tool, pixel, pointText }) {
  const point = pointText(pixel);
  const current = lineText(source, line);
  switch (tool) {
    case 'label':
      return newLine(source, line, `@label ${cellText(cellOf(pixel))} |${kNewLabelText}`, kNewLabelText);
    case 'point':
      return newLine(source, line, `@point ${freePointName(source)} ${point}`);
    case 'dot':
      return newLine(source, line, `@dot ${point}`);
    case 'circle':
      return newLine(source, line, `@circle ${point} radius ${kCircleRadius}`);
    case 'grid': {
      const left = Math.max(161, pixel.x - kGridHalfWidth);
      const top = Math.max(0, pixel.y - kGridHalfHeight);
      const right = Math.min(639, pixel.x + kGridHalfWidth);
      const bottom = Math.min(199, pixel.y + kGridHalfHeight);
      return newLine(source, line,
                     `@grid ${pixelText({ x: left, y: top })} ${pixelText({ x: right, y: bottom })} axes ${pixelText(pixel)}`);
    }
    case 'numberline': {
      const end = { x: Math.min(639, pixel.x + kNumberLineLength), y: pixel.y };
      return newLine(source, line, `@numberline ${pixelText(pixel)} ${pixelText(end)} from -5 to 5`);
    }
    default: {
      const form = current.match(/^@([a-z-]+)\s/);
      const points = current.match(kPointPattern) || [];
      const { end } = lineSpan(source, line);
      if (form && kPointsOfForm[form[1]] && points.length < kPointsOfForm[form[1]]) {
        const text = (current.endsWith(' ') ? '' : ' ') + point;
        return { start: end, end, text, selection: [end + text.length, end + text.length], line };
      }
      // A full line goes on from its last point.
      if (form && form[1] === 'line') return newLine(source, line, `@line ${points[points.length - 1]} ${point}`);
      return newLine(source, line, `@line ${point}`);
    }
  }
}

// The place under the mouse at `pixel` among `places` (those of the screen
// shown): a label whose text covers the cell, else the nearest point close
// enough, as the student sees the distance; null when there is none.
export function placeUnder(places, pixel) {
  const cell = cellOf(pixel);
  const label = places.find((place) => place.label_cells > 0 && place.label_row === cell.row &&
                                       cell.column >= place.label_column &&
                                       cell.column < place.label_column + place.label_cells);
  if (label) return label;
  let nearest = null;
  let nearestDistance = kTakeDistance;
  for (const place of places) {
    const distance = Math.hypot(place.x - pixel.x, (place.y - pixel.y) * kPixelAspect);
    if (distance <= nearestDistance) {
      nearest = place;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// The edit that moves `place` by the drag from pixel `from` to `to`: a cell
// by whole cells, a point to where it lands (`pointText` writes it in units
// or pixels, as a point of the place's own line).
export function moveEdit({ source, place, from, to, pointText }) {
  const { start } = lineSpan(source, place.line);
  const at = start + place.start;
  let text;
  if (place.kind === '[') {
    const moved = cellOf({ x: place.x + to.x - from.x, y: place.y + to.y - from.y });
    text = cellText(moved);
  } else {
    const moved = { x: place.x + to.x - from.x, y: place.y + to.y - from.y };
    text = place.kind === '{' ? pointText(moved, place.line) : pixelText(moved);
  }
  return { start: at, end: at + place.length, text, selection: [at + text.length, at + text.length], line: place.line };
}
