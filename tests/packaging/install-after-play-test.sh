#!/usr/bin/env bash
# Configures the source tree SOURCE afresh as ./play.sh does, builds only the
# targets that ./play.sh builds (the program and the course), and checks with
# install-test.sh that `cmake --install` of that tree is whole.
#
#   install-after-play-test.sh SOURCE
set -euo pipefail
source=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DTESSALUM_BUILD_TESTS=OFF > /dev/null
cmake --build "$tree" -j4 --target tessalum course > /dev/null
"$(dirname "$0")/install-test.sh" "$tree"
