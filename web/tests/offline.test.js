// The page as an app: played offline after one visit, the site's updates
// reaching the next visit whole, and the manifest that makes it installable.
// Each test has a server of its own, stopped to take the network away, and
// a browser context of its own, so that no service worker is shared.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');

const { launch } = require('./browser.js');
const { keysOfScript, settled, type, screenText, kDeadlineMs } = require('./player_page.js');
const { makeSiteFolder, prepareCase, kSite, kBuild } = require('./site_fixture.js');
const { serveFolder } = require('./static_server.js');

let browser;
const folders = [];
const servers = [];
before(async () => { browser = await launch(); });
// Whatever a failed test left: a server still listening would keep the test file running.
after(async () => {
  await browser.close();
  for (const server of servers) await server.stop();
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

// A site of its own, served (with the server's `options`, static_server.js).
async function servedSite(options) {
  const folder = makeSiteFolder();
  folders.push(folder);
  const server = await serveFolder(folder, options);
  servers.push(server);
  return { folder, server };
}

// A site of its own, with a browser context of its own.
async function freshSite(options) {
  return { ...(await servedSite(options)), context: await browser.createBrowserContext() };
}

// A page of `context` at `address`, once the program waits. Each visit
// starts at the main menu: what a page may keep to resume is dropped.
async function visit(context, address) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => localStorage.clear());
  await page.goto(address);
  await settled(page);
  return page;
}

// The screen after `keys` on a new page of `context` at `address`.
async function screenAfter(context, address, keys) {
  const page = await visit(context, address);
  await type(page, keys);
  const text = await screenText(page);
  await page.close();
  return text;
}

// Waits until the service worker has the page and keeps `addresses`.
async function keptForOffline(page, addresses = []) {
  await page.waitForFunction(async (wanted) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((name) => name.startsWith('tessalum-'));
    if (names.length !== 1) return false;
    const cache = await caches.open(names[0]);
    for (const address of wanted) if (!(await cache.match(address))) return false;
    return true;
  }, { timeout: kDeadlineMs, polling: 100 }, addresses);
}

// A site file of `folder` (a link into the built site) made a copy of its own, to be changed.
function ownCopy(folder, name) {
  const file = path.join(folder, name);
  fs.rmSync(file);
  fs.cpSync(path.join(kSite, name), file, { recursive: true });
  return file;
}

function buildLesson(text, file) {
  const source = `${file}.lesson`;
  fs.writeFileSync(source, text);
  execFileSync(path.join(kBuild, 'authoring/tessalum-lesson'), ['build', source, '-o', file]);
  fs.rmSync(source);
}

describe('a site visited once', () => {
  test('plays offline: the main menu, a lesson and a question; a lesson never fetched is missing', async () => {
    const { server, context } = await freshSite();
    const scripts = ['', 'A A', 'B C <Space> A'];
    const screens = [];
    const online = await visit(context, server.url);
    await keptForOffline(online);
    await online.close();
    for (const keys of scripts) screens.push(await screenAfter(context, server.url, keys));
    // The first question, judged.
    assert.match(screens[2], /CORRECT/);
    await server.stop();

    for (const [index, keys] of scripts.entries()) {
      assert.equal(await screenAfter(context, server.url, keys), screens[index], `after "${keys}"`);
    }
    const elsewhere = await screenAfter(context, `${server.url}?course=never-visited/`, 'A A');
    assert.match(elsewhere, /LESSON FILE .* NOT FOUND/);
    await context.close();
  });

  test("hands over offline to the main program's stand-in page", async () => {
    const { server, context } = await freshSite();
    const online = await visit(context, server.url);
    await keptForOffline(online);
    await online.close();
    await server.stop();

    const offline = await visit(context, server.url);
    // The page goes away at the last key, so there is no wait of the program to settle on.
    const pressed = (async () => {
      for (const key of keysOfScript('Q Y <Space>')) await offline.keyboard.press(key);
    })();
    await Promise.all([offline.waitForNavigation({ timeout: kDeadlineMs }), pressed]);
    assert.equal(offline.url(), `${server.url}VAQ/index.html`);
    assert.match(await offline.$eval('body', (body) => body.textContent), /stands in/);
    await context.close();
  });

  test("leaves the teachers' lesson editor to the network", async () => {
    const { server, context } = await freshSite();
    const online = await visit(context, server.url);
    await keptForOffline(online);
    const editor = await context.newPage();
    await editor.goto(`${server.url}author/`);
    const kept = await editor.evaluate(async () => {
      const names = await caches.keys();
      const keys = (await Promise.all(names.map(async (name) => (await caches.open(name)).keys()))).flat();
      return keys.map((request) => request.url);
    });
    assert.ok(kept.some((address) => address.endsWith('/tessalum.wasm')), kept.join(' '));
    assert.deepEqual(kept.filter((address) => address.includes('/author/')), []);
    await server.stop();
    await assert.rejects(editor.goto(`${server.url}author/`), /ERR_CONNECTION_REFUSED/);
    await context.close();
  });

  test("plays another course folder's lessons offline when they were fetched on the first visit", async () => {
    const { folder, server, context } = await freshSite();
    const expected = prepareCase(folder, 'road_first_page');
    const address = `${server.url}?course=${expected.course}`;
    const online = await visit(context, address);
    await keptForOffline(online, expected.lessons.map((lesson) => `${server.url}${expected.course}${lesson}`));
    await online.close();
    await server.stop();

    assert.equal(await screenAfter(context, address, expected.keys), expected.dump);
    await context.close();
  });

  test('plays offline when its course lacks a lesson file, which stays missing', async () => {
    const { folder, server, context } = await freshSite();
    fs.rmSync(path.join(ownCopy(folder, 'course'), 'BCC'));
    const online = await visit(context, server.url);
    await keptForOffline(online);
    await online.close();
    await server.stop();

    assert.match(await screenAfter(context, server.url, 'A A'), /USING THE ALGEBRA MODULE/);
    assert.match(await screenAfter(context, server.url, 'B C'), /LESSON FILE .* NOT FOUND/);
    await context.close();
  });
});

describe('a site that changed since the last visit', () => {
  test('plays the updated lesson file at the next visit with a network, and keeps it for offline', async () => {
    const { folder, server, context } = await freshSite();
    const course = ownCopy(folder, 'course');
    const first = await visit(context, server.url);
    await keptForOffline(first);
    await first.close();
    assert.match(await screenAfter(context, server.url, 'A A'), /USING THE ALGEBRA MODULE/);

    buildLesson('|THIS LESSON WAS UPDATED.\n:RA\n:ET\n', path.join(course, 'AA'));
    assert.match(await screenAfter(context, server.url, 'A A'), /THIS LESSON WAS UPDATED/);
    await server.stop();
    assert.match(await screenAfter(context, server.url, 'A A'), /THIS LESSON WAS UPDATED/);
    await context.close();
  });

  test('keeps its copy of a lesson file through a failure of the server (503, 500) and plays it', async () => {
    let failing = null;
    const { server, context } = await freshSite({ failure: (pathname) => (pathname === '/course/AA' ? failing : null) });
    const first = await visit(context, server.url);
    await keptForOffline(first, [server.url + 'course/AA']);
    await first.close();
    for (const status of [503, 500]) {
      failing = status;
      assert.match(await screenAfter(context, server.url, 'A A'), /USING THE ALGEBRA MODULE/, `with ${status}`);
    }
    failing = null;
    await server.stop();
    assert.match(await screenAfter(context, server.url, 'A A'), /USING THE ALGEBRA MODULE/, 'offline after them');
    await context.close();
  });

  test("plays the version it keeps when the server stalls on the player's module", async () => {
    let stalling = false;
    const { server, context } = await freshSite({ stall: (pathname) => stalling && pathname === '/tessalum.wasm' });
    const first = await visit(context, server.url);
    await keptForOffline(first);
    await first.close();
    stalling = true;
    const page = await context.newPage();
    await page.goto(server.url);
    // Within the module's deadline and a reload.
    await page.waitForNavigation({ timeout: kDeadlineMs });
    await settled(page);
    assert.match(await screenText(page), /SELECT ONE OF THE ABOVE/);
    assert.ok(new URL(page.url()).searchParams.has('cached-version'), page.url());
    await page.close();
    await context.close();
  });

  test('is a new version that replaces the old one whole', async () => {
    const { folder, server, context } = await freshSite();
    const first = await visit(context, server.url);
    await keptForOffline(first);
    const [oldCache] = await first.evaluate(() => caches.keys());
    await first.close();

    // What a new build brings: another page, and a worker of another version.
    const page = ownCopy(folder, 'index.html');
    fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Tessalum</title>', '<title>Tessalum, new</title>'));
    const worker = ownCopy(folder, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/kSiteVersion = '[0-9a-f]+'/, "kSiteVersion = 'new'"));
    const next = await visit(context, server.url);
    assert.equal(await next.title(), 'Tessalum, new');
    await next.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'tessalum-new';
    }, { timeout: kDeadlineMs, polling: 100 });
    assert.notEqual(oldCache, 'tessalum-new');
    await next.close();

    await server.stop();
    const offline = await visit(context, server.url);
    assert.equal(await offline.title(), 'Tessalum, new');
    assert.match(await screenText(offline), /MAIN MENU/);
    await context.close();
  });
});

describe('a site updated after a visit', () => {
  test('no longer serves offline a file the new version does not have, and keeps the lessons of other courses', async () => {
    const { folder, server, context } = await freshSite();
    const expected = prepareCase(folder, 'road_first_page');
    // The old version has a file of its own, which the new one does not.
    fs.writeFileSync(path.join(folder, 'retired.txt'), 'of the old version only');
    const worker = ownCopy(folder, 'service-worker.js');
    const template = fs.readFileSync(worker, 'utf8');
    fs.writeFileSync(worker, template.replace('const kSiteFiles = [', "const kSiteFiles = ['retired.txt', "));
    const first = await visit(context, `${server.url}?course=${expected.course}`);
    await keptForOffline(first, [`${server.url}retired.txt`,
                                 ...expected.lessons.map((lesson) => `${server.url}${expected.course}${lesson}`)]);
    await first.close();

    fs.rmSync(path.join(folder, 'retired.txt'));
    fs.writeFileSync(worker, template.replace(/kSiteVersion = '[0-9a-f]+'/, "kSiteVersion = 'new'"));
    const next = await visit(context, server.url);
    await next.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'tessalum-new';
    }, { timeout: kDeadlineMs, polling: 100 });
    await next.close();

    await server.stop();
    const offline = await visit(context, server.url);
    const retired = await offline.evaluate(() => fetch('retired.txt').then((response) => response.status, () => 'none'));
    assert.equal(retired, 'none', 'the retired file is not served');
    await offline.close();
    assert.equal(await screenAfter(context, `${server.url}?course=${expected.course}`, expected.keys), expected.dump);
    await context.close();
  });
});

describe('the manifest', () => {
  test('parses, says how the app opens, and has its 192 and 512 pixel icons', async () => {
    const { server } = await servedSite();
    // The default context, since the browser offers no install in a private one.
    const page = await visit(browser.defaultBrowserContext(), server.url);
    const client = await page.createCDPSession();
    const { errors, data } = await client.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.short_name, 'Tessalum');
    assert.ok(manifest.name);
    assert.equal(manifest.display, 'standalone');
    assert.equal(new URL(manifest.start_url, server.url).href, server.url);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    const drawn = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      return { sizes: icon.sizes, drawn: `${image.naturalWidth}x${image.naturalHeight}` };
    })), manifest.icons);
    for (const size of ['192x192', '512x512']) {
      assert.ok(drawn.some((icon) => icon.sizes === size && icon.drawn === size), JSON.stringify(drawn));
    }
    assert.ok(drawn.every((icon) => icon.sizes === icon.drawn), JSON.stringify(drawn));
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await page.close();
    await server.stop();
  });
});
