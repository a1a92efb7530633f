// Draws the site's icons, icon-192.png and icon-512.png in web/site/icons/,
// from icon.svg with headless Chromium. The PNGs are committed, so the build
// needs neither; run this again after changing the drawing:
//   node web/icons/render.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { launch } = require('../tests/browser.js');

async function main() {
  const svg = fs.readFileSync(path.join(__dirname, 'icon.svg'), 'utf8');
  const folder = path.join(__dirname, '../site/icons');
  fs.mkdirSync(folder, { recursive: true });
  const browser = await launch();
  try {
    const page = await browser.newPage();
    for (const size of [192, 512]) {
      await page.setViewport({ width: size, height: size });
      const source = 'data:image/svg+xml;base64,' + Buffer.from(svg).toString('base64');
      await page.setContent(`<body style="margin:0"><img src="${source}" width="${size}" height="${size}"></body>`);
      await page.$eval('img', (image) => image.decode());
      await page.screenshot({ path: path.join(folder, `icon-${size}.png`), clip: { x: 0, y: 0, width: size, height: size } });
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
