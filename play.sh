#!/usr/bin/env bash
# Builds Tessalum and starts it on the bundled sample course. The build is
# the CMake preset play (CMakePresets.json): build-play/, optimised, without
# the tests, apart from the tree that ./test.sh and ./web.sh build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --play
cmake --preset play > /dev/null
# tests/packaging/install-after-play-test.sh builds the same two targets.
cmake --build --preset play -j"$(nproc)"
exec build-play/tessalum --dir=build-play/course "$@"
