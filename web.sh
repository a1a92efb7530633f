#!/usr/bin/env bash
# Builds the player for the browser into build-web/site/ (the page, the
# module and the sample course) and serves it at http://127.0.0.1:8000/.
# With --build, only builds. The site is static: copy the folder to any web
# server to host it.
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  "" | --build) ;;
  *) echo "usage: ./web.sh [--build]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
# Debian's Emscripten finds its JavaScript helpers only here.
export NODE_PATH=/usr/share/nodejs
# The sample course is built by the native tessalum-lesson.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target course -j"$(nproc)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DTESSALUM_WITH_WEB=ON \
  -DTESSALUM_WITH_NATIVE_TOOLS=OFF -DTESSALUM_WITH_TERMINAL=OFF -DTESSALUM_WITH_WINDOW=OFF \
  -DTESSALUM_BUILD_TESTS=OFF -DTESSALUM_WEB_COURSE_DIR="$PWD/build/course" > /dev/null
cmake --build build-web -j"$(nproc)"
[ "${1:-}" = --build ] && exit 0
echo "Serving the player at http://127.0.0.1:8000/ (Ctrl+C stops)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/site
