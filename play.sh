#!/usr/bin/env bash
# Builds Tessalum and starts it on the bundled sample course.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --play
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTESSALUM_BUILD_TESTS=OFF > /dev/null
# tests/packaging/install-after-play-test.sh builds the same two targets.
cmake --build build -j"$(nproc)" --target tessalum course
exec build/tessalum --dir=build/course "$@"
