// The page's modules without a DOM, under Node: the keeper of progress in
// the browser's storage, and the same-origin addresses of ?course= and ?vaq=.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { courseFolder, programAddress, sameOriginAddress } from '../site/addresses.js';

// progress.js takes its limit from the facts that the build writes beside it.
const { storageKeeper } = await import(path.join(path.dirname(fileURLToPath(import.meta.url)),
                                                 '../../build-web/site/progress.js'));

// A storage as the browser's local storage behaves, or one that refuses
// every call (full, or forbidden by the student's settings).
function memoryStorage({ refuses = false } = {}) {
  const items = new Map();
  const refuse = () => { throw new DOMException('refused', 'QuotaExceededError'); };
  return {
    items,
    getItem: (key) => (refuses ? refuse() : items.get(key) ?? null),
    setItem: (key, value) => (refuses ? refuse() : items.set(key, String(value))),
    removeItem: (key) => (refuses ? refuse() : items.delete(key)),
  };
}

describe('the progress kept in the browser', () => {
  test('is kept for its course alone, taken up, and forgotten when the attempt ends or starts over', () => {
    const storage = memoryStorage();
    const here = storageKeeper('http://127.0.0.1/course/', storage);
    const elsewhere = storageKeeper('http://127.0.0.1/other/', storage);
    assert.equal(here.savedProgress(), null);
    here.keepProgress('tessalum-1 AA B');
    assert.equal(here.savedProgress(), 'tessalum-1 AA B');
    assert.equal(elsewhere.savedProgress(), null, 'another course keeps its own');
    here.attemptEnded();
    assert.equal(here.savedProgress(), null);
    here.keepProgress('tessalum-1 AA B C');
    here.startOver();
    assert.equal(here.savedProgress(), null);
    assert.equal(here.lmsVersion, 'none');
  });

  test('a storage that refuses, or none, costs the run nothing', () => {
    for (const storage of [memoryStorage({ refuses: true }), null]) {
      const keeper = storageKeeper('http://127.0.0.1/course/', storage);
      assert.doesNotThrow(() => keeper.keepProgress('tessalum-1 AA B'));
      assert.equal(keeper.savedProgress(), null);
      assert.doesNotThrow(() => keeper.attemptEnded());
      assert.doesNotThrow(() => keeper.startOver());
    }
  });
});

describe('the addresses the page plays from', () => {
  const page = (query) => new URL(`http://127.0.0.1:8000/player/index.html${query}`);

  test('are the page\'s own site\'s, relative to the page, and no other site\'s', () => {
    const cases = [
      ['', 'http://127.0.0.1:8000/player/course/', 'http://127.0.0.1:8000/player/VAQ/index.html'],
      ['?course=cases/road&vaq=elsewhere/', 'http://127.0.0.1:8000/player/cases/road/',
       'http://127.0.0.1:8000/player/elsewhere/index.html'],
      ['?course=/shared/course/&vaq=/vaq.html', 'http://127.0.0.1:8000/shared/course/', 'http://127.0.0.1:8000/vaq.html'],
      ['?course=http://127.0.0.1:8001/course/&vaq=http://127.0.0.1:8001/VAQ/', null, null],
      ['?course=//example.test/course/&vaq=https://127.0.0.1:8000/VAQ/', null, null],
      ['?course=http://[bad/&vaq=javascript:alert(1)', null, null],
    ];
    for (const [query, course, program] of cases) {
      assert.equal(courseFolder(page(query))?.href ?? null, course, query);
      assert.equal(programAddress(page(query))?.href ?? null, program, query);
    }
    assert.equal(sameOriginAddress('../up/', page('')).href, 'http://127.0.0.1:8000/up/');
  });
});
