#!/usr/bin/env bash
# Installs the build tree BUILD into a DESTDIR, as a package would lay it out
# under /usr, and runs what was installed from its installed place: the player
# headless on the installed course, the authors' tool on it, and the player in
# a window (SDL's offscreen driver), which must open the installed module.
#
#   install-test.sh BUILD
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'kill "$window_pid" 2> /dev/null || true; rm -rf "$root"' EXIT
window_pid=""
fail() {
  echo "install-test: $*" >&2
  exit 1
}

DESTDIR="$root" cmake --install "$build" --prefix /usr > /dev/null
usr="$root/usr"
for file in bin/tessalum bin/tessalum-lesson lib/tessalum/modules/tessalum-window.so \
  lib/tessalum/modules/tessalum-terminal.so share/man/man1/tessalum.1.gz \
  share/man/man1/tessalum-lesson.1.gz share/doc/tessalum/README.md share/doc/tessalum/copyright \
  share/doc/tessalum/changelog.gz share/tessalum/course/AA share/tessalum/course/BCC share/tessalum/course/VAQ \
  share/tessalum/speech.sed; do
  [ -e "$usr/$file" ] || fail "$file was not installed"
done

# The first screen of the installed course, and a lesson begun.
screen=$("$usr/bin/tessalum" --headless --keys="B A" --dir="$usr/share/tessalum/course")
grep -q "PRESS SPACE BAR TO CONTINUE" <<< "$screen" || fail "the installed course does not play: $screen"
# Quitting hands over to the stand-in VAQ, found through the course's link.
handed=$("$usr/bin/tessalum" --headless --keys="Q Y X" --dir="$usr/share/tessalum/course" 2> /dev/null)
grep -q "^VAQ: this program stands in" <<< "$handed" || fail "the installed course does not hand over to VAQ: $handed"
"$usr/bin/tessalum-lesson" check "$usr"/share/tessalum/course/{AA,AB,BAA,BBB,BCC} ||
  fail "the installed course does not pass the check"
"$usr/bin/tessalum" --version | grep -qx "front-ends: headless terminal window text" ||
  fail "the installed program cannot load its modules"

# The window run: wait until the installed module is mapped and the window
# front-end catches SIGTERM (up to 30 s, for a loaded machine), then end it
# with that signal.
module="$usr/lib/tessalum/modules/tessalum-window.so"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$root/audio.raw" \
  "$usr/bin/tessalum" --window --dir="$usr/share/tessalum/course" < /dev/null &
window_pid=$!
catches_term() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$window_pid/status" 2> /dev/null) || return 1
  [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
for ((tries = 0; tries < 600; tries++)); do
  catches_term && break
  sleep 0.05
done
catches_term || fail "the installed program did not open a window"
grep -q " $module$" "/proc/$window_pid/maps" || fail "the window did not come from $module"
grep " /.*tessalum-window.so$" "/proc/$window_pid/maps" | grep -qv " $module$" &&
  fail "another window module was mapped as well"
kill -TERM "$window_pid"
status=0
wait "$window_pid" || status=$?
window_pid=""
[ "$status" -eq 143 ] || fail "the window run ended with status $status, not 143"
echo "installed into $root: plays headless and in a window"
