#!/usr/bin/env bash
# Plays the sample course in a real xterm that speaks sixel (started as a
# VT340) on a virtual X display, opens the page of the slope, and writes a
# screenshot of the display: a check by eye of the terminal's pixel picture.
# Run by hand after a build; not part of the tests, since the moment xterm
# has drawn a picture cannot be told from outside.
#
#   scripts/xterm-pixels.sh [SHOT.png] [KEYS]   (default build/xterm-pixels.png, "ba" and 11 blanks)
#
# Needs xvfb, xterm, xdotool and imagemagick (apt-get install -y ...).
set -euo pipefail
cd "$(dirname "$0")/.."
shot=$(realpath -m "${1:-build/xterm-pixels.png}")
keys=${2:-"ba           "}
tessalum=$(realpath build/tessalum)
course=$(realpath build/course)
for tool in Xvfb xterm xdotool import; do
  command -v "$tool" > /dev/null || { echo "$tool is missing: apt-get install -y xvfb xterm xdotool imagemagick" >&2; exit 1; }
done
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 > /dev/null 2>&1 &
xvfb=$!
trap 'kill $xterm $xvfb 2> /dev/null || true' EXIT
export DISPLAY=$display
until xdpyinfo > /dev/null 2>&1 || import -window root /dev/null 2> /dev/null; do sleep 0.1; done
# DejaVu Sans Mono at 11 points gives cells of 9 by 19 pixels: the canvas
# shows one pixel across and two down, centred in the 720 by 475 cells.
xterm -ti vt340 -fa 'DejaVu Sans Mono' -fs 11 -geometry 80x25+0+0 -e "$tessalum" --terminal --dir="$course" &
xterm=$!
xdotool search --sync --class xterm > /dev/null
xdotool mousemove 200 200
# The player has no way to say it is waiting: give each key time to be drawn.
sleep 1.5
for ((at = 0; at < ${#keys}; at++)); do
  key=${keys:at:1}
  if [ "$key" = " " ]; then xdotool key space; else xdotool type "$key"; fi
  sleep 0.5
done
sleep 1
import -window root -crop 730x485+0+0 "$shot"
echo "$shot"
