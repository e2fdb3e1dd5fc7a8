#!/usr/bin/env bash
# Benchmarks the compare engine and the command-line report:
#   bench/run.sh [CASE...]      (cases as in GenerateInputs.cpp; its default set when none is given)
# Builds the benchmark programs and the program in build-bench/ (or $ZORVANE_BENCH_BUILD_DIR),
# writes the inputs into a temporary folder, times the engine on every case, then times the
# report against GNU diff on every pair: runs interleaved (report driver, zorvane --report, diff),
# five of each (three for pairs over 100 MB), medians taken. Peak memory is the maximum resident
# size that /usr/bin/time reports.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BENCH_BUILD_DIR:-$root/build-bench}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_BENCH=ON -DZORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 \
  --target zorvane zorvane_bench_inputs zorvane_bench_engine zorvane_bench_report \
  >/dev/null

inputs=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-bench.XXXXXX")
trap 'rm -rf "$inputs"' EXIT
"$build/bench/zorvane_bench_inputs" "$inputs" "$@"

echo "Engine (CompareTexts), median of the runs:"
"$build/bench/zorvane_bench_engine" "$inputs" "$@"

# The window itself is timed by gui-bench.sh, against Diffuse.

# Prints "wall cpu peak_mb" for one run of the command (wall in seconds from the clock around it;
# user + system seconds and peak resident size from /usr/bin/time), its output and exit status
# (1 when the files differ) thrown away. On a shared machine the CPU time is the steadier figure.
measured() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%U %S %M' -o "$inputs/time.out" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  tail -n 1 "$inputs/time.out" |
    awk -v ns=$((end - start)) '{ printf "%.3f %.3f %.1f\n", ns / 1e9, $1 + $2, $3 / 1024 }'
}

# The median of column $1 of the lines on stdin.
median() {
  awk -v c="$1" '{ print $c }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

echo
echo "Report (text form) against GNU diff; driver = the report with the program's process set-up,"
echo "zorvane = the program's --report (loads every library the program links); medians:"
echo "| pair | driver s | zorvane s | diff s | driver / diff | zorvane / diff | driver cpu s | diff cpu s | cpu ratio | driver MB | zorvane MB | diff MB | driver peak / input |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
for first in "$inputs"/*.1.txt; do
  pair=$(basename "$first" .1.txt)
  second="$inputs/$pair.2.txt"
  input_bytes=$(( $(stat -c %s "$first") + $(stat -c %s "$second") ))
  runs=5
  [ "$input_bytes" -gt 100000000 ] && runs=3
  driver=() program=() reference=()
  for _ in $(seq "$runs"); do
    driver+=("$(measured "$build/bench/zorvane_bench_report" "$first" "$second")")
    program+=("$(measured "$build/src/zorvane" --report "$first" "$second")")
    reference+=("$(measured diff "$first" "$second")")
  done
  dw=$(printf '%s\n' "${driver[@]}" | median 1)
  pw=$(printf '%s\n' "${program[@]}" | median 1)
  gw=$(printf '%s\n' "${reference[@]}" | median 1)
  dc=$(printf '%s\n' "${driver[@]}" | median 2)
  gc=$(printf '%s\n' "${reference[@]}" | median 2)
  dm=$(printf '%s\n' "${driver[@]}" | median 3)
  pm=$(printf '%s\n' "${program[@]}" | median 3)
  gm=$(printf '%s\n' "${reference[@]}" | median 3)
  awk -v p="$pair" -v dw="$dw" -v pw="$pw" -v gw="$gw" -v dc="$dc" -v gc="$gc" -v dm="$dm" \
    -v pm="$pm" -v gm="$gm" -v input="$input_bytes" 'BEGIN {
    printf "| %s | %.3f | %.3f | %.3f | %.2f | %.2f | %.3f | %.3f | %.2f | %.0f | %.0f | %.0f | %.2f |\n",
      p, dw, pw, gw, dw / gw, pw / gw, dc, gc, dc / (gc > 0 ? gc : 0.001), dm, pm, gm,
      dm * 1048576 / input }'
done
