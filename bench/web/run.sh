#!/usr/bin/env bash
# Lighthouse on the browser's site: builds the site, installs lighthouse here
# from the lock file, and runs bench/web/lighthouse.mjs [RUNS].
set -euo pipefail
cd "$(dirname "$0")/../.."
./web.sh --build
stamp=bench/web/node_modules/.installed-from-lock
if ! cmp -s bench/web/package-lock.json "$stamp" 2> /dev/null; then
  (cd bench/web && npm ci --no-audit --no-fund --loglevel=error)
  cp bench/web/package-lock.json "$stamp"
fi
node bench/web/lighthouse.mjs "$@"
