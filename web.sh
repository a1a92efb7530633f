#!/usr/bin/env bash
# Builds the player for the browser into build-web/site/ (the page, the
# module and the sample course) and serves it at http://127.0.0.1:8000/, or
# the next free port when that one is taken (--port=N chooses one; the
# address is printed). With --build, only builds. The site is static: copy
# the folder to any web server to host it. With --scorm, builds and then makes the two SCORM
# packages of the site, build-web/tessalum-scorm12.zip (SCORM 1.2) and
# build-web/tessalum-scorm2004.zip (SCORM 2004 4th edition), whose course is
# DIR's lesson files (--course=DIR; the sample course by default), with
# tessalum-lesson package, as a teacher would: --title=TEXT names the course
# and --mastery=PERCENT gives its passing score, as that command takes them.
# With --cmi5, the same for the cmi5 package, build-web/tessalum-cmi5.zip.
set -euo pipefail
usage() {
  echo "usage: ./web.sh [--port=N | --build | --scorm | --cmi5] [--course=DIR] [--title=TEXT] [--mastery=PERCENT]" >&2
  echo "       (--port=N goes with serving; --course, --title and --mastery with --scorm or --cmi5)" >&2
  exit 2
}
mode=serve
course=""
settings=()
port=()
for argument in "$@"; do
  case "$argument" in
    --build) [ "$mode" = serve ] || usage; mode=build ;;
    --scorm) [ "$mode" = serve ] || usage; mode=scorm ;;
    --cmi5) [ "$mode" = serve ] || usage; mode=cmi5 ;;
    --course=*) course=$(realpath -- "${argument#--course=}") ;;
    --title=* | --mastery=*) settings+=("$argument") ;;
    --port=*) port=("$argument") ;;
    *) usage ;;
  esac
done
[ -z "$course" ] && [ ${#settings[@]} -eq 0 ] || [ "$mode" = scorm ] || [ "$mode" = cmi5 ] || usage
[ ${#port[@]} -eq 0 ] || [ "$mode" = serve ] || usage
cd "$(dirname "$0")"
scripts/install-deps.sh
# The builds are the CMake presets default and web (CMakePresets.json); on CI
# (CI=true) any compiler warning fails them.
options=()
[ "${CI:-}" = true ] && options+=(-DTESSALUM_WARNINGS_AS_ERRORS=ON)
# The sample course is built by the native tessalum-lesson.
cmake --preset default "${options[@]}" > /dev/null
cmake --build --preset default --target course -j"$(nproc)"
cmake --preset web "${options[@]}" > /dev/null
cmake --build --preset web -j"$(nproc)"
[ "$mode" = build ] && exit 0
if [ "$mode" != serve ]; then
  kinds=(--scorm=1.2 --scorm=2004)
  [ "$mode" = cmi5 ] && kinds=(--cmi5)
  for kind in "${kinds[@]}"; do
    package="build-web/tessalum-$(echo "${kind#--}" | tr -d '=.').zip"
    build/authoring/tessalum-lesson package "${course:-build/course}" "$kind" "${settings[@]}" \
      --site=build-web/site -o "$package"
    echo "Wrote $package"
  done
  exit 0
fi
exec scripts/serve-site.py build-web/site "${port[@]}"
