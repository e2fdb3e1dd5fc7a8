#!/usr/bin/env bash
# Benchmarks the unified diff of the aligned compare (zorvane --report -u) against GNU diff -u and
# git diff --no-index --histogram:
#   bench/aligned.sh [OLD_REVISION NEW_REVISION [REPOSITORY]]
# on the generated pairs similar-100k, unrelated-100k and similar-1m, and on a real pair: every
# .cpp and .h file of a git repository (default: this one) at two revisions (default: 30 merges
# back and HEAD), concatenated in path order. Runs interleaved, five of each, medians taken;
# peak memory is the maximum resident size that /usr/bin/time reports. Then the start-up: the
# report of two small files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BENCH_BUILD_DIR:-$root/build-bench}
repository=${3:-$root}
old=${1:-$(git -C "$repository" rev-parse HEAD~30)}
new=${2:-$(git -C "$repository" rev-parse HEAD)}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_BENCH=ON -DZORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 --target zorvane zorvane_bench_inputs >/dev/null

inputs=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-aligned.XXXXXX")
trap 'rm -rf "$inputs"' EXIT
"$build/bench/zorvane_bench_inputs" "$inputs" similar-100k unrelated-100k similar-1m

# The source files of a revision, concatenated in path order.
concatenated() {
  git -C "$repository" ls-tree -r --name-only "$1" | grep -E '\.(cpp|h)$' | sort |
    while read -r path; do git -C "$repository" show "$1:$path"; done
}
concatenated "$old" >"$inputs/real-pair.1.txt"
concatenated "$new" >"$inputs/real-pair.2.txt"

# "wall cpu peak_mb" of one run, its output thrown away.
measured() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%U %S %M' -o "$inputs/time.out" "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  tail -n 1 "$inputs/time.out" |
    awk -v ns=$((end - start)) '{ printf "%.4f %.3f %.1f\n", ns / 1e9, $1 + $2, $3 / 1024 }'
}

median() {
  awk -v c="$1" '{ print $c }' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Removed and added lines of a unified diff.
changed_lines() {
  grep -E '^[-+]' | grep -cvE '^(---|\+\+\+) ' || true
}

echo "| pair | lines | zorvane -u s | diff -u s | git histogram s | zorvane / diff | zorvane cpu s | diff cpu s | zorvane MB | diff MB | zorvane peak / input | changed lines zorvane / diff / git |"
echo "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|"
for first in "$inputs"/*.1.txt; do
  pair=$(basename "$first" .1.txt)
  second="$inputs/$pair.2.txt"
  input_bytes=$(($(stat -c %s "$first") + $(stat -c %s "$second")))
  ours=() gnu=() histogram=()
  for _ in 1 2 3 4 5; do
    ours+=("$(measured "$build/src/zorvane" --report -u "$first" "$second")")
    gnu+=("$(measured diff -u "$first" "$second")")
    histogram+=("$(measured git diff --no-index --histogram "$first" "$second")")
  done
  # (each exits 1 when the files differ, which is no failure here)
  counts="$({ "$build/src/zorvane" --report -u "$first" "$second" || true; } | changed_lines) / \
$({ diff -u "$first" "$second" || true; } | changed_lines) / \
$({ git diff --no-index --histogram "$first" "$second" || true; } | changed_lines)"
  ow=$(printf '%s\n' "${ours[@]}" | median 1)
  gw=$(printf '%s\n' "${gnu[@]}" | median 1)
  hw=$(printf '%s\n' "${histogram[@]}" | median 1)
  oc=$(printf '%s\n' "${ours[@]}" | median 2)
  gc=$(printf '%s\n' "${gnu[@]}" | median 2)
  om=$(printf '%s\n' "${ours[@]}" | median 3)
  gm=$(printf '%s\n' "${gnu[@]}" | median 3)
  awk -v p="$pair" -v lines="$(wc -l <"$first")" -v ow="$ow" -v gw="$gw" -v hw="$hw" -v oc="$oc" \
    -v gc="$gc" -v om="$om" -v gm="$gm" -v input="$input_bytes" -v counts="$counts" 'BEGIN {
    printf "| %s | %d | %.3f | %.3f | %.3f | %.2f | %.3f | %.3f | %.0f | %.0f | %.2f | %s |\n",
      p, lines, ow, gw, hw, ow / gw, oc, gc, om, gm, om * 1048576 / input, counts }'
done

printf 'one\ntwo\nthree\n' >"$inputs/small.1"
printf 'one\n2\nthree\n' >"$inputs/small.2"
# The start-up as CPU time per run (the steadier figure on a shared machine), against /bin/true
# for the cost of starting any process there.
cpu_per_run() {
  /usr/bin/time -f '%U %S' -o "$inputs/time.out" bash -c \
    'for _ in $(seq 100); do "$@" >/dev/null || true; done' _ "$@"
  awk '{ printf "%.1f", ($1 + $2) * 10 }' "$inputs/time.out"
}
echo
echo "Start-up, zorvane --report -u of two 3-line files: $(cpu_per_run "$build/src/zorvane" \
  --report -u "$inputs/small.1" "$inputs/small.2") ms CPU a run (/bin/true: \
$(cpu_per_run /bin/true) ms, diff -u: $(cpu_per_run diff -u "$inputs/small.1" "$inputs/small.2") ms)."
