#!/usr/bin/env bash
# Benchmarks the compare engine and the command-line report:
#   bench/run.sh [CASE...]      (cases as in GenerateInputs.cpp; all when none is given)
# Builds the benchmark programs in build-bench/ (or $ZORVANE_BENCH_BUILD_DIR), writes the inputs
# into a temporary folder, times the engine on every case, then times the report against GNU diff
# on the similar pairs: five interleaved runs each, the median taken.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BENCH_BUILD_DIR:-$root/build-bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_BENCH=ON -DZORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 \
  --target zorvane_bench_inputs zorvane_bench_engine zorvane_bench_report zorvane_bench_gui >/dev/null

inputs=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-bench.XXXXXX")
trap 'rm -rf "$inputs"' EXIT
"$build/bench/zorvane_bench_inputs" "$inputs" "$@"

echo "Engine (CompareTexts), median of the runs:"
"$build/bench/zorvane_bench_engine" "$inputs" "$@"

# The GUI path: read both files, compare, fill and highlight both panes, first paint.
if [ -x "$build/bench/zorvane_bench_gui" ]; then
  echo
  echo "GUI path:"
  "$build/bench/zorvane_bench_gui" "$inputs" "$@"
fi

# Prints "wall cpu" in seconds for one run of the command, its output and exit status (1 when
# the files differ) thrown away.
timed() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1 || true; } 2>&1 | awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo
echo "Report (text form) against GNU diff, median of 5 runs:"
echo "| pair         | report wall s | diff wall s | wall ratio | report cpu s | diff cpu s | cpu ratio |"
echo "|--------------|--------------:|------------:|-----------:|-------------:|-----------:|----------:|"
for pair in similar-100k similar-1m; do
  first="$inputs/$pair.1.txt"
  second="$inputs/$pair.2.txt"
  [ -f "$first" ] || continue
  report_runs=()
  diff_runs=()
  for _ in 1 2 3 4 5; do
    report_runs+=("$(timed "$build/bench/zorvane_bench_report" "$first" "$second")")
    diff_runs+=("$(timed diff "$first" "$second")")
  done
  rw=$(printf '%s\n' "${report_runs[@]}" | awk '{ print $1 }' | median)
  rc=$(printf '%s\n' "${report_runs[@]}" | awk '{ print $2 }' | median)
  dw=$(printf '%s\n' "${diff_runs[@]}" | awk '{ print $1 }' | median)
  dc=$(printf '%s\n' "${diff_runs[@]}" | awk '{ print $2 }' | median)
  awk -v p="$pair" -v rw="$rw" -v dw="$dw" -v rc="$rc" -v dc="$dc" 'BEGIN {
    printf "| %-12s | %13.3f | %11.3f | %10.2f | %12.3f | %10.3f | %9.2f |\n",
      p, rw, dw, rw / dw, rc, dc, rc / dc }'
done
