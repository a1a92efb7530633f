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
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
updated=false
install() {
  echo "Installing: $*"
  [ "$updated" = true ] || $sudo apt-get update -q
  updated=true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$@"
}
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"
[ "${1:-}" = "--play" ] && exit 0
# clang's fuzzer and sanitizer runtimes come in a package named for clang's
# major version: the installed clang says where they belong and which version
# it is, so that no version is written down here.
if ! compgen -G "$(clang --print-runtime-dir)/libclang_rt.fuzzer*.a" > /dev/null; then
  install "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi
