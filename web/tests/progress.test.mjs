// The keepers of a student's place in this browser (web/site/progress.js),
// under Node: a storage that refuses is said once, a saved text that no
// progress text can be never reaches the module, a second page of the same
// course reads the place and keeps nothing, and each course's address,
// another site's included, has a key of its own.
import assert from 'node:assert/strict';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = (name) => import(path.join(kRoot, 'build-web/site', name));
const { storageKeeper, keeperCalls, holdsPlace, readingKeeper, placeKey, kPlaceKeptElsewhere, courseKeeper } = await site('progress.js');
const { courseAddress } = await site('addresses.js');
const { kLongestProgressText } = await site('facts.js');

// A storage like the browser's, in memory; `refusing` makes every call throw,
// as a full or private-mode storage does.
function memoryStorage(refusing = false) {
  const items = new Map();
  const refuse = () => {
    if (refusing) throw new Error('QuotaExceededError');
  };
  return {
    items,
    getItem: (key) => (refuse(), items.has(key) ? items.get(key) : null),
    setItem: (key, value) => (refuse(), items.set(key, String(value))),
    removeItem: (key) => (refuse(), items.delete(key)),
  };
}

describe('a storage that refuses', () => {
  test('is said once, however often it refuses, and the run plays on', () => {
    for (const storage of [memoryStorage(true), null]) {
      let told = 0;
      const keeper = storageKeeper('https://school.test/course/', storage, () => ++told);
      assert.equal(keeper.keepProgress('tessalum progress 1 0123456789abcdef B\n'), null);
      keeper.keepProgress('tessalum progress 1 0123456789abcdef BC\n');
      keeper.attemptEnded();
      assert.equal(keeper.savedProgress(), null);
      assert.equal(told, 1);
    }
  });

  test('that keeps is never said', () => {
    let told = 0;
    const storage = memoryStorage();
    const keeper = storageKeeper('https://school.test/course/', storage, () => ++told);
    keeper.keepProgress('tessalum progress 1 0123456789abcdef B\n');
    assert.equal(keeper.savedProgress(), 'tessalum progress 1 0123456789abcdef B\n');
    assert.equal(told, 0);
  });
});

describe('a saved text', () => {
  const calls = (text) => {
    const dropped = [];
    const keeper = readingKeeper({ savedProgress: () => text });
    return { calls: keeperCalls(keeper, () => true, (reason) => dropped.push(reason)), dropped };
  };
  const header = 'tessalum progress 1 0123456789abcdef ';

  test('longer than any kept, or holding a NUL, is dropped as damaged before the module reads it', () => {
    const oneTooLong = header + 'B'.repeat(kLongestProgressText - header.length) + '\n';
    for (const text of [oneTooLong, header + 'B'.repeat(kLongestProgressText), header + 'B\0C\n', 'x'.repeat(1600000)]) {
      const { calls: module, dropped } = calls(text);
      assert.equal(module.savedProgress(), null);
      assert.deepEqual(dropped, ['the saved progress is damaged; starting at the main menu']);
    }
  });

  test('within the limit goes to the module as it is, for it to judge', () => {
    const longest = header + 'B'.repeat(kLongestProgressText - header.length - 1) + '\n';
    for (const text of [longest, header + 'BC\n', 'not a progress text', null]) {
      const { calls: module, dropped } = calls(text);
      assert.equal(module.savedProgress(), text);
      assert.deepEqual(dropped, []);
    }
  });
});

// Web Locks as the browser gives them: a name held by one holder at a time,
// a request for a held one waiting until its signal gives up.
function lockingWindow(held) {
  return {
    navigator: {
      locks: {
        request: async (name, options, callback) => {
          if (held.has(name)) {
            // Node's timeout signals keep no test alive on their own.
            const alive = setInterval(() => {}, 1000);
            await new Promise((resolve, reject) => {
              options.signal.addEventListener('abort', () => {
                clearInterval(alive);
                reject(options.signal.reason);
              });
            });
          }
          held.add(name);
          return callback({ name });
        },
      },
    },
  };
}

describe('two pages of one course', () => {
  test('the first holds the place, the second does not; other courses are free', async () => {
    const held = new Set();
    const key = placeKey('https://school.test/course/');
    assert.equal(await holdsPlace(lockingWindow(held), key), true);
    assert.equal(await holdsPlace(lockingWindow(held), key), false);
    assert.equal(await holdsPlace(lockingWindow(held), placeKey('https://school.test/other/')), true);
    assert.equal(await holdsPlace({ navigator: {} }, key), true, 'without Web Locks every page keeps it, as before');
  });

  test('the second reads the place the first keeps, keeps nothing, and is told why', async () => {
    const held = new Set();
    const storage = memoryStorage();
    const win = (told) => ({ ...lockingWindow(held), localStorage: storage, parent: null, opener: null, told });
    const address = 'https://school.test/course/';
    const toldFirst = [];
    const first = await courseKeeper(address, win(), (text) => toldFirst.push(text));
    first.keepProgress('tessalum progress 1 0123456789abcdef BC\n');
    const toldSecond = [];
    const second = await courseKeeper(address, win(), (text) => toldSecond.push(text));
    assert.deepEqual(toldFirst, []);
    assert.deepEqual(toldSecond, [kPlaceKeptElsewhere]);
    assert.equal(second.savedProgress(), 'tessalum progress 1 0123456789abcdef BC\n');
    second.keepProgress('tessalum progress 1 0123456789abcdef A\n');
    second.attemptEnded();
    assert.equal(second.startOver, undefined, 'no Start over where nothing is kept');
    assert.equal(storage.items.get(placeKey(address)), 'tessalum progress 1 0123456789abcdef BC\n');
  });
});

describe("a course's address", () => {
  test('is whole, of any site, so that no two courses share a place', () => {
    const page = (search) => ({ href: 'https://school.test/player/index.html' + search, search });
    const addresses = ['', '?course=algebra', '?course=algebra/', '?course=https://one.test/c/',
                       '?course=https://two.test/c/', '?course=//three.test/c'].map((q) => courseAddress(page(q)));
    assert.deepEqual(addresses, ['https://school.test/player/course/', 'https://school.test/player/algebra/',
                                 'https://school.test/player/algebra/', 'https://one.test/c/', 'https://two.test/c/',
                                 'https://three.test/c/']);
  });
});
