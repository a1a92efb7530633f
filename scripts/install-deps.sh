#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, if any is
# missing; with --play, only those of packages.txt's first part, which
# building and playing need.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--play" ]; then
  mapfile -t packages < <(awk '/^# Tests/ { exit } !/^#/ && NF' packages.txt)
else
  mapfile -t packages < <(grep -v '^#' packages.txt)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
