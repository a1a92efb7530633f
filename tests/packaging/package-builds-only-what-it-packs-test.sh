#!/usr/bin/env bash
# Configures the source tree SOURCE afresh with the tests in it (the preset
# default, in a folder of its own), builds the packaged targets and makes the
# Debian package with cpack, then checks that the package was made and that
# neither step built a test or a benchmark: cpack used to build the whole
# tree first, one job at a time. Skipped (77) without dpkg-shlibdeps, which
# making the package needs, except on CI.
#
#   package-builds-only-what-it-packs-test.sh SOURCE
set -euo pipefail
source=$1
if ! command -v dpkg-shlibdeps > /dev/null; then
  [ "${CI:-}" = true ] && { echo "dpkg-shlibdeps is not installed" >&2; exit 1; }
  echo "dpkg-shlibdeps is not installed: no package can be made here"
  exit 77
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$source"
cmake --preset default -B "$tree" > /dev/null
cmake --build "$tree" --target packaged -j4 > /dev/null
(cd "$tree" && cpack -G DEB -B "$tree/package" > /dev/null 2>&1) || { echo "cpack failed" >&2; exit 1; }
ls "$tree"/package/tessalum_*.deb > /dev/null || { echo "no package was made" >&2; exit 1; }
built=$(find "$tree" -type f \( -name tessalum_tests -o -name 'tessalum_bench*' -o -name tessalum_start_time \
  -o -name tessalum_minimal_start \))
if [ -n "$built" ]; then
  echo "making the package built what it does not pack:" >&2
  echo "$built" >&2
  exit 1
fi
echo "the package holds what it packs, and nothing else was built"
