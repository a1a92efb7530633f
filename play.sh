#!/usr/bin/env bash
# Builds Tessalum and starts it on the bundled sample course.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j"$(nproc)"
exec build/tessalum --dir=build/course "$@"
