#!/usr/bin/env bash
# Measures what a student waits on, in a Release build of its own
# (build-bench): the benchmarks, as medians of repeated runs; then, from
# outside the program, the start of each front-end to its first screen (the
# headless and terminal ones against a minimal C++ program, run alternately),
# the peak memory, and the CPU that the terminal front-end uses while it waits
# at a prompt. With BASELINE, the path of another build's `tessalum`, the
# window's start is timed for both, alternately.
#
#   bench/run.sh [REPETITIONS [BASELINE]]    (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-9}
baseline=${2:+$(realpath "$2")}
build=build-bench
start_runs=101
idle_seconds=10

need_packages=()
[ -x /usr/bin/time ] || need_packages+=(time)
command -v tmux > /dev/null || need_packages+=(tmux)
command -v Xvfb > /dev/null || need_packages+=(xvfb)
if [ ${#need_packages[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${need_packages[@]}"
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSALUM_BUILD_TESTS=OFF > /dev/null
cmake --build "$build" -j2 --target tessalum tessalum_benchmarks tessalum_bench_lesson tessalum_minimal_start \
  tessalum_start_time > /dev/null
tessalum=$(realpath "$build/tessalum")
minimal=$(realpath "$build/bench/tessalum_minimal_start")
start_time=$(realpath "$build/bench/tessalum_start_time")
work=$(mktemp -d)
xvfb_pid=""
trap 'tmux -S "$work/tmux.socket" kill-server 2> /dev/null || true; [ -z "$xvfb_pid" ] || kill "$xvfb_pid"; rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== Benchmarks: medians of $repetitions repetitions"
"$build/bench/tessalum_benchmarks" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/benchmarks.json" --benchmark_out_format=json 2> /dev/null |
  grep -E '^-|^Benchmark|_median'

# Times `minimal_start` and `tessalum_start` alternately, start_runs times each,
# and prints both medians and their ratio; NAME is the front-end timed.
compare_with_minimal() {
  local name=$1
  for ((run = 0; run < start_runs; run++)); do
    minimal_start >> "$work/$name-minimal.ms"
    tessalum_start >> "$work/$name.ms"
  done
  local minimal_ms tessalum_ms
  minimal_ms=$(median < "$work/$name-minimal.ms")
  tessalum_ms=$(median < "$work/$name.ms")
  echo "minimal C++ program   median $minimal_ms ms"
  printf 'tessalum --%-10s median %s ms   ratio %s\n' "$name" "$tessalum_ms" \
    "$(awk -v t="$tessalum_ms" -v m="$minimal_ms" 'BEGIN { printf "%.1f", t / m }')"
}

echo
echo "== Start to the first screen and out: tessalum --headless against a minimal C++ program, medians of $start_runs alternate runs"
minimal_start() { "$start_time" exit "$minimal"; }
tessalum_start() { "$start_time" exit "$tessalum" --headless --keys= --dir="$work"; }
compare_with_minimal headless

echo
echo "== Start to the first screen in a terminal (a pseudo-terminal, 80 by 25), medians of $start_runs alternate runs"
minimal_start() { "$start_time" terminal ready "$minimal"; }
tessalum_start() { "$start_time" terminal "SELECT ONE OF THE ABOVE" "$tessalum" --terminal --dir="$work"; }
compare_with_minimal terminal

echo
echo "== Start to the first screen in a window (Xvfb), and out again by SIGTERM, medians of $start_runs runs"
exec {ready}<> <(:)
Xvfb -displayfd "$ready" -nolisten tcp -screen 0 1024x768x24 2> /dev/null &
xvfb_pid=$!
read -r -u "$ready" display_number
exec {ready}>&-
window_start() { DISPLAY=":$display_number" "$start_time" signal "$1" --window --dir="$work"; }
for ((run = 0; run < start_runs; run++)); do
  window_start "$tessalum" >> "$work/window.ms"
  [ -z "$baseline" ] || window_start "$baseline" >> "$work/baseline.ms"
done
echo "tessalum --window     median $(median < "$work/window.ms") ms"
[ -z "$baseline" ] || echo "$baseline --window   median $(median < "$work/baseline.ms") ms"

echo
echo "== Peak memory (maximum resident set size), median of $repetitions runs"
pages=10000
"$build/bench/tessalum_bench_lesson" "$work" "$pages"
keys="B A"
for ((page = 0; page < pages; page++)); do keys+=" <Space>"; done
peak_kib() {
  for ((run = 0; run < repetitions; run++)); do
    /usr/bin/time -v "$@" 2>&1 > /dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
  done | median
}
echo "minimal C++ program                      $(peak_kib "$minimal") KiB"
echo "tessalum --headless, first screen        $(peak_kib "$tessalum" --headless --keys= --dir="$work") KiB"
echo "tessalum --headless, $pages pages played $(peak_kib "$tessalum" --headless --keys="$keys" --dir="$work") KiB"

echo
echo "== The terminal front-end waiting at a prompt for $idle_seconds s (tmux, 80 by 25)"
# No status line, so that the pane has all 25 rows of the window.
printf 'set -g status off\nset -g default-terminal screen\n' > "$work/tmux.conf"
tmuxed() { tmux -u -f "$work/tmux.conf" -S "$work/tmux.socket" "$@"; }
tmuxed new-session -d -x 80 -y 25 "exec env LC_ALL=C.UTF-8 $tessalum --terminal --dir=$work"
pid=$(tmuxed display-message -p '#{pane_pid}')
wait_for_screen() {
  for ((tries = 0; tries < 100; tries++)); do
    tmuxed capture-pane -p | grep -q "$1" && return 0
    sleep 0.1
  done
  echo "the terminal front-end did not show '$1'" >&2
  return 1
}
wait_for_screen "SELECT ONE OF THE ABOVE"
# Caps Lock is on for the player: unshifted letters arrive as capitals.
tmuxed send-keys b a
wait_for_screen "PRESS SPACE BAR TO CONTINUE"
# Fields 14 and 15 of /proc/PID/stat, after the command name: user and system time in ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
before=$(cpu_ticks)
sleep "$idle_seconds"
after=$(cpu_ticks)
ticks_per_second=$(getconf CLK_TCK)
echo "CPU used while waiting: $((after - before)) ticks of 1/$ticks_per_second s in $idle_seconds s"
echo "peak memory of the terminal front-end: $(awk '/VmHWM/ { print $2 }' "/proc/$pid/status") KiB"
