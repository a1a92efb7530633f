// One browser and one served site for a test file, made before its tests and
// removed after them.
'use strict';

const fs = require('node:fs');
const { after, before } = require('node:test');

const { serve, launch } = require('./browser.js');
const { makeSiteFolder } = require('./site_fixture.js');
const { settled, consoleErrors } = require('./player_page.js');

function useSession(siteOptions) {
  const session = {
    browser: null,
    site: null,
    folder: null,
    // A new page at the site's address with `query`, once the program waits.
    async openPage(query = '', viewport = { width: 1280, height: 960 }) {
      const page = await session.browser.newPage();
      await page.setViewport(viewport);
      const errors = consoleErrors(page);
      await page.goto(session.site.url + query);
      await settled(page);
      return { page, errors };
    },
  };
  before(async () => {
    session.folder = makeSiteFolder(siteOptions);
    session.site = await serve(session.folder);
    session.browser = await launch();
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.site) session.site.stop();
    if (session.folder) fs.rmSync(session.folder, { recursive: true, force: true });
  });
  return session;
}

module.exports = { useSession };
