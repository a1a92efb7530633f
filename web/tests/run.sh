#!/usr/bin/env bash
# Builds the site and runs the browser tests in headless Chromium, with
# puppeteer-core installed here from the lock file. Where Emscripten,
# Chromium or npm is missing the tests are skipped, except on CI, which must
# run them.
set -euo pipefail
cd "$(dirname "$0")/../.."
missing=()
command -v emcc > /dev/null || missing+=(emcc)
[ -x "${TESSALUM_CHROMIUM:-/usr/bin/chromium}" ] || missing+=(chromium)
command -v npm > /dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${CI:-}" = true ]; then
    echo "The browser tests need: ${missing[*]}" >&2
    exit 1
  fi
  echo "Browser tests skipped: ${missing[*]} not installed"
  exit 0
fi
./web.sh --scorm
./web.sh --cmi5
# Installed afresh whenever the lock file is not the one installed from.
stamp=web/tests/node_modules/.installed-from-lock
if ! cmp -s web/tests/package-lock.json "$stamp" 2> /dev/null; then
  (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp web/tests/package-lock.json "$stamp"
fi
# The modules without a DOM first, under Node alone (*.test.mjs), then the
# browser tests, one file at a time: the idle measurement wants a quiet machine.
node --test web/tests/*.test.mjs
node --test --test-concurrency=1 web/tests/*.test.js
