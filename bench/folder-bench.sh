#!/usr/bin/env bash
# Times `zorvane --report DIR1 DIR2` against `diff -rq DIR1 DIR2` on two releases of a real
# source tree:
#   bench/folder-bench.sh REPOSITORY TAG1 TAG2 [RUNS]
# REPOSITORY is a git repository (a clone, bare or not, e.g. of https://github.com/curl/curl);
# both tags are exported with `git archive` into a temporary folder. The program is built in
# build-bench/ (or $ZORVANE_BENCH_BUILD_DIR) as bench/run.sh builds it. Both listings are checked
# to be the same lines first; then runs alternate (zorvane, diff), RUNS of each (default 11),
# after one warm-up run each so that both read from the page cache, and the medians are printed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BENCH_BUILD_DIR:-$root/build-bench}
repository=$1
tag1=$2
tag2=$3
runs=${4:-11}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_BENCH=ON -DZORVANE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --parallel 2 --target zorvane >/dev/null
zorvane=$build/src/zorvane

trees=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-folder-bench.XXXXXX")
trap 'rm -rf "$trees"' EXIT
for tag in "$tag1" "$tag2"; do
  mkdir "$trees/$tag"
  git -C "$repository" archive "$tag" | tar -x -C "$trees/$tag"
done
cd "$trees"
files=$(find "$tag1" "$tag2" -type f | wc -l)
set +e
diff -rq "$tag1" "$tag2" | LC_ALL=C sort >diff.txt
"$zorvane" --report "$tag1" "$tag2" | LC_ALL=C sort >zorvane.txt
set -e
if ! cmp -s diff.txt zorvane.txt; then
  echo "The listings differ:" >&2
  diff diff.txt zorvane.txt >&2 || true
  exit 1
fi
echo "$tag1 against $tag2: $files files, $(wc -l <diff.txt) lines listed"

# Seconds of one run, output discarded.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

seconds "$zorvane" --report "$tag1" "$tag2" >/dev/null
seconds diff -rq "$tag1" "$tag2" >/dev/null
: >zorvane.times
: >diff.times
for _ in $(seq "$runs"); do
  seconds "$zorvane" --report "$tag1" "$tag2" >>zorvane.times
  seconds diff -rq "$tag1" "$tag2" >>diff.times
done
z=$(median <zorvane.times)
d=$(median <diff.times)
printf 'zorvane --report: %.3f s   diff -rq: %.3f s   ratio: %.2fx (median of %d)\n' \
  "$z" "$d" "$(echo "$z / $d" | bc -l)" "$runs"
