#!/usr/bin/env bash
# Builds Tessalum and runs every test. With --sanitize, builds and tests under
# AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own. The
# builds are the CMake presets of the same names (CMakePresets.json); on CI
# (CI=true) any compiler warning fails them.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
options=()
[ "${CI:-}" = true ] && options+=(-DTESSALUM_WARNINGS_AS_ERRORS=ON)
cmake --preset "$preset" "${options[@]}" > /dev/null
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset" -j"$(nproc)"
# The browser's front-end, built with Emscripten and tested in headless Chromium.
if [ "$preset" = default ]; then
  web/tests/run.sh
fi
