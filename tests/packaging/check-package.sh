#!/usr/bin/env bash
# Makes the Debian package of the build tree BUILD with `cpack -G DEB` and
# checks what it holds, what it depends on and recommends, and that lintian
# reports no error (its warnings are shown). With --install (as root, as CI
# runs) it also installs the package with apt-get, plays the installed course
# headless and removes the package again.
#
#   check-package.sh BUILD [--install]
set -euo pipefail
build=$(realpath "$1")
install=${2:-}
fail() {
  echo "check-package: $*" >&2
  exit 1
}

# cpack builds nothing itself: the packaged targets first, in parallel.
cmake --build "$build" --target packaged -j"$(nproc)" > /dev/null || fail "the packaged targets do not build"
(cd "$build" && cpack -G DEB -B "$build/package" > /dev/null 2>&1) || fail "cpack failed"
package=$(ls "$build"/package/tessalum_*.deb)
listing=$(dpkg-deb -c "$package")
files=$(awk '{ print $6 }' <<< "$listing")
for file in ./usr/bin/tessalum ./usr/bin/tessalum-lesson ./usr/lib/tessalum/modules/tessalum-window.so \
  ./usr/lib/tessalum/modules/tessalum-terminal.so ./usr/lib/tessalum/course/VAQ \
  ./usr/share/tessalum/course/AA ./usr/share/tessalum/course/AB ./usr/share/tessalum/course/BAA \
  ./usr/share/tessalum/course/BBB ./usr/share/tessalum/course/BCC \
  ./usr/share/man/man1/tessalum.1.gz ./usr/share/man/man1/tessalum-lesson.1.gz \
  ./usr/share/doc/tessalum/README.md ./usr/share/doc/tessalum/lesson-format.md \
  ./usr/share/doc/tessalum/copyright ./usr/share/doc/tessalum/changelog.gz \
  ./usr/share/tessalum/web/index.html ./usr/share/tessalum/web/tessalum.wasm; do
  grep -qx "$file" <<< "$files" || fail "$file is not in the package"
done
# The course folder finds the stand-in through a link into /usr/lib.
grep -q " ./usr/share/tessalum/course/VAQ -> ../../../lib/tessalum/course/VAQ$" <<< "$listing" ||
  fail "the course's VAQ is not a link to /usr/lib/tessalum/course/VAQ"
depends=$(dpkg-deb -f "$package" Depends)
recommends=$(dpkg-deb -f "$package" Recommends)
for library in libc6 libstdc++6 libpng16-16 libncursesw6 libsixel1; do
  grep -q "\b$library\b" <<< "$depends" || fail "the package does not depend on $library: $depends"
done
# A machine without a display installs the package without SDL2.
grep -q "\blibsdl2" <<< "$depends" && fail "the package depends on SDL2: $depends"
grep -q "\blibsdl2-2.0-0\b" <<< "$recommends" || fail "the package does not recommend SDL2: $recommends"
echo "$(basename "$package"): $(wc -l <<< "$files") entries; Depends: $depends; Recommends: $recommends"

if command -v lintian > /dev/null; then
  lint=$(lintian "$package" 2> /dev/null) || true
  [ -z "$lint" ] || echo "$lint"
  if grep -q "^E: " <<< "$lint"; then fail "lintian reports errors"; fi
  echo "lintian: no error"
elif [ "${CI:-}" = true ]; then
  fail "lintian is not installed"
else
  echo "lintian is not installed: the package was not linted"
fi

[ "$install" = "--install" ] || exit 0
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$package" > /dev/null 2>&1 || fail "apt-get cannot install $package"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessalum > /dev/null 2>&1' EXIT
screen=$(tessalum --headless --keys="B A" --dir=/usr/share/tessalum/course 2> /dev/null)
grep -q "PRESS SPACE BAR TO CONTINUE" <<< "$screen" || fail "the installed package does not play: $screen"
# A teacher's package, made from the installed site without Emscripten.
scorm=$(mktemp -d)
trap 'rm -rf "$scorm"; DEBIAN_FRONTEND=noninteractive apt-get purge -y -q tessalum > /dev/null 2>&1' EXIT
tessalum-lesson package /usr/share/tessalum/course --scorm=2004 -o "$scorm/course.zip" ||
  fail "the installed tessalum-lesson cannot make a package"
unzip -tq "$scorm/course.zip" > /dev/null || fail "the installed tessalum-lesson made a damaged package"
echo "installed with apt-get; tessalum --dir=/usr/share/tessalum/course plays; tessalum-lesson package works"
