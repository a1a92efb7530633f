// What the tests know of the sample course, read from its built lesson
// files as the authors' tool dumps them, a record a line.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const { kBuild } = require('./site_fixture.js');

// The first page of the sample course's first lesson (B A) that has a
// figure with labels, as its source has it: the keys that reach it, its text
// lines in order, its labels in the order of their rows and columns, and
// its figure's description.
function firstLabelledPage() {
  const source = execFileSync(path.join(kBuild, 'authoring/tessalum-lesson'),
                              ['dump', path.join(kBuild, 'course/BAA')], { encoding: 'utf8' }).split('\n');
  const pages = [[]];
  for (const line of source) {
    if (line.startsWith(':RA')) pages.push([]);
    else pages.at(-1).push(line);
  }
  const number = pages.findIndex((records) => records.some((line) => line.startsWith(':SH')));
  const records = pages[number];
  const text = records.filter((line) => line.startsWith('|')).map((line) => line.slice(1).trimEnd())
      .filter((line) => line !== '');
  const labels = records.filter((line) => line.startsWith(':SH'))
      .map((line) => ({ row: Number(line.slice(3, 5)), column: Number(line.slice(5, 7)), text: line.slice(7).trimEnd() }))
      .sort((a, b) => a.row - b.row || a.column - b.column).map((label) => label.text);
  // Its figure's description, kept beside the lesson file by the number of a record of the page (each page's
  // records and the :RA that ends it).
  const first = pages.slice(0, number).reduce((records, page) => records + page.length + 1, 1);
  const description = fs.readFileSync(path.join(kBuild, 'course/BAA.figures'), 'utf8').split('\n')
      .map((line) => line.match(/^(\d+) (.*)$/)).filter((kept) => kept)
      .find(([, record]) => Number(record) >= first && Number(record) <= first + records.length)?.[2];
  return { spaces: number, keys: ['B A', ...Array(number).fill('<Space>')].join(' '), text, labels, description };
}

// Lines (each ending in a new line) as the live region speaks them: the
// speech recipe that the build writes says the same words (tests/text).
function spoken(lines) {
  return execFileSync('/bin/sed', ['-E', '-f', path.join(kBuild, 'text/speech.sed')], { input: lines, encoding: 'utf8' });
}

module.exports = { firstLabelledPage, spoken };
