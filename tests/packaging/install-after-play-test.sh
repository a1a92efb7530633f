#!/usr/bin/env bash
# Configures the source tree SOURCE afresh as ./play.sh does (the preset
# play, in a folder of its own), builds only the targets that ./play.sh builds
# (the program and the course), and checks with install-test.sh that
# `cmake --install` of that tree is whole.
#
#   install-after-play-test.sh SOURCE
set -euo pipefail
source=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$source"
cmake --preset play -B "$tree" > /dev/null
cmake --build "$tree" -j4 --target tessalum course > /dev/null
"$(dirname "$0")/install-test.sh" "$tree"
