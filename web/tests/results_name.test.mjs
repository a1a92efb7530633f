// The name of "Save my results" under Node: the file's name made of it, and
// the name kept in a storage that may refuse it.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { keepName, keptName, resultsFileName } = await import(path.join(kRoot, 'build-web/site/results_name.js'));

describe('the results name', () => {
  test('makes a file name any system takes, of letters and digits of any script', () => {
    const cases = [
      ['Ann Lee', 'results-Ann-Lee.txt'],
      ['  Zoë / Ann.. ', 'results-Zoë-Ann.txt'],
      ['../../etc', 'results-etc.txt'],
      ['', 'results.txt'],
      ['***', 'results.txt'],
      ['李 小龙', 'results-李-小龙.txt'],
      ['x'.repeat(100), 'results-' + 'x'.repeat(60) + '.txt'],
    ];
    for (const [name, file] of cases) assert.equal(resultsFileName(name), file, name);
  });

  test('is kept in the storage, and a storage that refuses it or is missing keeps nothing', () => {
    const items = new Map();
    const storage = { getItem: (key) => items.get(key) ?? null, setItem: (key, value) => items.set(key, value) };
    assert.equal(keptName(storage), '');
    keepName(storage, 'Ann');
    assert.equal(keptName(storage), 'Ann');
    const refusing = { getItem: () => { throw new Error('denied'); }, setItem: () => { throw new Error('full'); } };
    assert.doesNotThrow(() => keepName(refusing, 'Ann'));
    assert.equal(keptName(refusing), '');
    assert.equal(keptName(null), '');
  });
});
