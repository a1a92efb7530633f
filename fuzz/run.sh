#!/usr/bin/env bash
# Builds the fuzz target with clang, runs it over its corpus, then fuzzes
# afresh for a bounded time (default 75 seconds, or the first argument).
# Fails on any finding: a crash, a sanitizer report, a leak, a run that hangs
# or grows without bound. A finding is kept under build-fuzz/fuzz-run/findings;
# once fixed, it belongs in fuzz/corpus as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-75}"
build=build-fuzz
run="$build/fuzz-run"

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j2 --target lesson_fuzzer

rm -rf "$run"
mkdir -p "$run/corpus" "$run/findings" "$run/tmp"
# The target makes its lesson folder here, so nothing is left elsewhere.
export TMPDIR="$PWD/$run/tmp"
options=(-dict=fuzz/lesson.dict -max_len=16384 -timeout=10 -rss_limit_mb=2048
         -artifact_prefix="$run/findings/" -print_final_stats=1)

echo "fuzz: the corpus"
"$build/lesson_fuzzer" "${options[@]}" -runs=0 fuzz/corpus 2> "$run/corpus.log" \
  || { cat "$run/corpus.log"; echo "fuzz: a corpus case fails" >&2; exit 1; }
grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$run/corpus.log" | tail -n 1

echo "fuzz: ${seconds} s of fresh inputs"
# New inputs go to the scratch corpus, the first folder; fuzz/corpus is only read.
"$build/lesson_fuzzer" "${options[@]}" -max_total_time="$seconds" "$run/corpus" fuzz/corpus 2> "$run/fresh.log" \
  || { tail -n 60 "$run/fresh.log"; echo "fuzz: finding in $run/findings" >&2; exit 1; }
grep -E '^#[0-9]+[[:space:]]+DONE' "$run/fresh.log"
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$run/fresh.log"
