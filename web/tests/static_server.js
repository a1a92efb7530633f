// A static web server on the loopback, for the tests that need more than
// browser.js's serve(): one that compresses as a host should, one that holds
// some requests unanswered, and one that goes away and leaves the page
// offline.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const kCompressed = new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '']);

// The file for a request's path in `folder`, or null (folders give their
// index.html, but on a host that serves no folder index, as object stores do).
function fileFor(folder, pathname, folderIndex) {
  let file = path.join(folder, decodeURIComponent(pathname));
  if (!file.startsWith(folder)) return null;
  try {
    if (fs.statSync(file).isDirectory()) {
      if (!folderIndex) return null;
      file = path.join(file, 'index.html');
    }
    return fs.statSync(file).isFile() ? file : null;
  } catch (error) {
    return null;
  }
}

// Serves `folder` until stop(). `compress`: gzip for the browser that asks;
// `stall(pathname)`: true for a request that gets no answer (until stop());
// `headers`: sent with every answer (another site's CORS headers);
// `folderIndex`: false for a host that gives a folder's address no page;
// `failure(pathname)`: a status to answer with instead of the file (503), or
// null. The paths asked for, in order, are in `requested`.
function serveFolder(folder, { compress = false, stall = () => false, headers: always = {}, folderIndex = true,
                               failure = () => null } = {}) {
  const root = fs.realpathSync(folder);
  const stalled = new Set();
  const requested = [];
  const server = http.createServer((request, response) => {
    const { pathname } = new URL(request.url, 'http://localhost');
    requested.push(pathname);
    if (stall(pathname)) {
      stalled.add(response);
      return;
    }
    const failed = failure(pathname);
    if (failed) {
      response.writeHead(failed, { ...always, 'Content-Type': 'text/plain' }).end('failed');
      return;
    }
    const file = fileFor(root, pathname, folderIndex);
    if (!file) {
      response.writeHead(404, { ...always, 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const extension = path.extname(file);
    const headers = { ...always, 'Content-Type': kTypes[extension] || 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (compress && kCompressed.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requested,
        // Closes every connection: after it the site does not answer at all.
        stop: () => new Promise((done) => {
          for (const response of stalled) response.destroy();
          server.close(done);
          server.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { serveFolder };
