// The teacher lesson made in the lesson editor as a new author
// would, with the mouse and the forms and no coordinate typed: a right
// triangle with its sides labelled and its right angle marked, a grid with a
// line through two labelled points, a number line for an inequality, and
// five questions. It counts what the author does at each step (keys typed,
// points clicked, choices made) and gives the time a person takes for them
// by the Keystroke-Level Model, beside the time the script itself took; at
// the end the lesson must check clean and play. Run after ./web.sh --build
// (and the native build, for the tool):
//   node web/tests/teacher_lesson.js
'use strict';

const assert = require('node:assert/strict');

const { serve, launch } = require('./browser.js');
const { kSite } = require('./site_fixture.js');
const { kDeadlineMs } = require('./player_page.js');

// Keystroke-Level Model operators (Card, Moran and Newell), in seconds: a key
// for an average typist, pointing with the mouse, a button press, and the
// thought before each step.
const kKey = 0.28;
const kPoint = 1.1;
const kPress = 0.1;
const kThink = 1.35;

const steps = [];
let current = null;

function step(name) {
  current = { name, keys: 0, points: 0, presses: 0, started: Date.now() };
  steps.push(current);
}

async function buildsAfter(page, act) {
  const before = await page.evaluate(() => Number(document.documentElement.dataset.builds));
  await act();
  await page.waitForFunction((count) => Number(document.documentElement.dataset.builds) > count,
                             { timeout: kDeadlineMs, polling: 'mutation' }, before);
}

async function type(page, text) {
  assert.doesNotMatch(text, /[([{]\s*-?\d/, `no coordinate is typed: ${text}`);
  current.keys += [...text].length;
  await buildsAfter(page, () => page.keyboard.type(text));
}

async function choose(page, tool) {
  current.points += 1;
  current.presses += 2;
  await page.select('#click-adds', tool);
}

async function click(page, x, y) {
  const at = await page.$eval('#preview', (canvas, px, py) => {
    const box = canvas.getBoundingClientRect();
    return { x: box.left + canvas.clientLeft + (px + 0.5) * canvas.clientWidth / 640,
             y: box.top + canvas.clientTop + (py + 0.5) * canvas.clientHeight / 200 };
  }, x, y);
  current.points += 1;
  current.presses += 2;
  await buildsAfter(page, () => page.mouse.click(at.x, at.y));
  // The teacher goes on typing where the click left the cursor.
  await page.focus('#lesson-source');
}

async function question(page, stem, choices, correct) {
  step(`question: ${stem}`);
  current.points += 1;
  current.presses += 2;
  await page.click('#add-question');
  await page.waitForSelector('#question-dialog[open]');
  current.keys += stem.length;
  await page.type('#question-stem', stem);
  for (const [i, text] of choices.entries()) {
    current.points += 1;
    current.presses += 2;
    current.keys += text.length;
    await page.type(`#choice-${'ABCDE'[i]}`, text);
  }
  current.points += 2;
  current.presses += 4;
  await page.click(`input[name=correct][value=${correct}]`);
  await buildsAfter(page, () => page.click('#write-question'));
}

async function main() {
  const site = await serve(kSite);
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(site.url + 'author/');
  await page.waitForFunction(() => Number(document.documentElement.dataset.builds) > 0,
                             { timeout: kDeadlineMs, polling: 'mutation' });

  step('start afresh: the starter selected and replaced by the end record');
  await page.focus('#lesson-source');
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  current.keys += 2;
  await type(page, '\n:ET');
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  current.keys += 2;

  step('page 1: its text');
  await type(page, '|A RIGHT TRIANGLE\n|\n|THE SIDES ARE 3, 4 AND 5, AND THE RIGHT\n|ANGLE IS AT C.');
  step('page 1: the triangle, four clicks, the last on the first corner');
  for (const [x, y] of [[360, 140], [560, 140], [360, 60], [361, 141]]) await click(page, x, y);
  step('page 1: the right-angle mark, its form typed and its three corners clicked');
  await type(page, '\n@right-angle ');
  for (const [x, y] of [[559, 140], [360, 140], [360, 61]]) await click(page, x, y);
  step('page 1: the sides labelled 4, 3 and 5');
  await choose(page, 'label');
  await click(page, 456, 146);
  await type(page, '4');
  await click(page, 348, 100);
  await type(page, '3');
  await click(page, 470, 92);
  await type(page, '5');
  await type(page, '\n:RA');

  step('page 2: its text');
  await type(page, '\n|A LINE THROUGH TWO POINTS\n|\n|THE LINE GOES THROUGH A AND B.');
  step('page 2: the grid, one click where its axes cross');
  await choose(page, 'grid');
  await click(page, 460, 68);
  step('page 2: the line through two grid points, two clicks');
  await choose(page, 'corner');
  await click(page, 467, 52);
  await click(page, 446, 92);
  step('page 2: the points labelled A and B');
  await choose(page, 'label');
  await click(page, 478, 46);
  await type(page, 'A');
  await click(page, 436, 98);
  await type(page, 'B');
  await type(page, '\n:RA');

  step('page 3: its text');
  await type(page, '\n|AN INEQUALITY: X > -2\n|\n|THE OPEN DOT LEAVES -2 OUT.');
  step('page 3: the number line, one click at its left end');
  await choose(page, 'numberline');
  await click(page, 330, 60);
  step('page 3: the open dot on -2 and the arrow to 5, forms typed and their points clicked');
  await choose(page, 'corner');
  await type(page, '\n@dot ');
  // The dot's form takes its point as a line's corner would: one click, on -2.
  await click(page, 435, 60);
  await type(page, ' open\n@arrow ');
  await click(page, 435, 60);
  await click(page, 603, 60);
  await type(page, ' thick\n:RA');

  await question(page, 'HOW LONG IS THE SIDE OPPOSITE THE RIGHT ANGLE?', ['3', '4', '5', '7', '12'], 'C');
  await question(page, 'WHAT IS THE SLOPE OF THE LINE THROUGH A AND B?', ['3/5', '1', '5/3', '2', '-5/3'], 'C');
  await question(page, 'WHICH INEQUALITY DOES THE NUMBER LINE SHOW?', ['X < -2', 'X > -2', 'X ≤ -2', 'X ≥ -2', 'X = -2'], 'B');
  await question(page, 'IS -2 A SOLUTION OF X > -2?', ['YES', 'NO', 'ONLY IF X = 0', 'ONLY IF X < 0', 'ALWAYS'], 'B');
  await question(page, 'WHAT IS 3 SQUARED PLUS 4 SQUARED?', ['7', '12', '14', '25', '49'], 'D');
  steps.forEach((item, i) => { item.ms = (steps[i + 1] ? steps[i + 1].started : Date.now()) - item.started; });

  const source = await page.$eval('#lesson-source', (area) => area.value);
  const findings = await page.$$eval('#findings li', (items) => items.map((item) => item.textContent));
  assert.deepEqual(findings, ['Nothing: the lesson builds and checks clean.'], source);
  assert.equal(await page.$eval('#play', (button) => button.disabled), false);
  assert.equal((source.match(/^:Q/gm) || []).length, 5);

  let seconds = 0;
  console.log('| Step | keys | points | presses | person (KLM), s | script, ms |\n|---|---|---|---|---|---|');
  for (const item of steps) {
    const person = kThink + item.keys * kKey + item.points * kPoint + item.presses * kPress;
    seconds += person;
    console.log(`| ${item.name} | ${item.keys} | ${item.points} | ${item.presses} | ${person.toFixed(1)} | ${item.ms} |`);
  }
  const total = steps.reduce((sum, item) => ({ keys: sum.keys + item.keys, points: sum.points + item.points }),
                             { keys: 0, points: 0 });
  console.log(`\nIn all: ${total.keys} keys, ${total.points} points; a person about ${Math.floor(seconds / 60)} min ` +
              `${Math.round(seconds % 60)} s by the model; the script ${steps.reduce((sum, item) => sum + item.ms, 0)} ms.`);
  console.log('\nThe source made:\n' + source);
  await browser.close();
  site.stop();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
