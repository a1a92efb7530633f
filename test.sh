#!/usr/bin/env bash
# Builds Tessalum and runs every test. With --sanitize, builds and tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALUM_BUILD_TESTS=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSALUM_BUILD_TESTS=ON -DTESSALUM_SANITIZE=ON)
fi
cmake -S . -B "$build" "${options[@]}" > /dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The browser's front-end, built with Emscripten and tested in headless Chromium.
if [ "$build" = build ]; then
  web/tests/run.sh
fi
