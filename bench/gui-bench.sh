#!/usr/bin/env bash
# Times the real program from launch until its compare is painted and it is idle, against
# Diffuse, under one Xvfb display, on generated pairs of source-like text (1% of the lines
# changed, "\n" line ends):
#
#   bench/gui-bench.sh [--sizes "100k 1m"] [--runs N] [--runs-1m N] [--quiet-ms MS]
#                      [--timeout S] [--screenshots DIR] [--no-diffuse]
#
#   --sizes        pairs to run: 100k and/or 1m (default: both)
#   --runs         timed runs of each program at 100k (default 7)
#   --runs-1m      timed runs of each program at 1m (default 3)
#   --quiet-ms     how long the process and the X server must use no CPU to count as idle (300)
#   --timeout      seconds after which a run is given up (120)
#   --screenshots  after the timed runs at 100k, one more run of each program, with a picture of
#                  the screen taken when it is idle: DIR/zorvane-100k.png, DIR/diffuse-100k.png
#   --no-diffuse   time the program alone
#
# Builds the program in build-bench/ (or $ZORVANE_BENCH_BUILD_DIR); $ZORVANE_BIN points at
# another build of it. Missing tools (Xvfb, xdotool, Diffuse; xwd and netpbm for pictures) are
# installed from the distribution's packages: they belong to this benchmark only.
#
# One run: the program starts with FILE1 FILE2 on the benchmark's own display, with an empty
# home folder of its own. The CPU time of the process and of the X server (utime + stime in
# /proc/PID/stat, all threads) is sampled every 10 ms from the launch. The run ends when the
# process has a visible top-level window (xdotool search --sync --onlyvisible --pid) and neither
# the process nor the X server has used CPU for the quiet period. Its time is from the launch to
# the last sample that saw CPU used; its peak memory is the process's VmHWM in /proc/PID/status
# just before it is ended. Each pair starts with one untimed run of each program (caches,
# settings and font files), then the programs take turns: A B A B ...
set -euo pipefail

sizes="100k 1m"
runs=7
runs_1m=3
quiet_ms=300
timeout_s=120
screenshots=
with_diffuse=1
while [ $# -gt 0 ]; do
  case $1 in
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --runs-1m) runs_1m=$2; shift 2 ;;
    --quiet-ms) quiet_ms=$2; shift 2 ;;
    --timeout) timeout_s=$2; shift 2 ;;
    --screenshots) screenshots=$2; shift 2 ;;
    --no-diffuse) with_diffuse=0; shift ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "Unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BENCH_BUILD_DIR:-$root/build-bench}

# Installs the distribution packages whose commands are missing: "command:package ...".
install_missing() {
  local wanted=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null 2>&1 || wanted+=("${pair#*:}")
  done
  [ ${#wanted[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing for the benchmark: ${wanted[*]}" >&2
  "${sudo[@]}" apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${wanted[@]}" >/dev/null
}

tools=(Xvfb:xvfb xdotool:xdotool)
[ "$with_diffuse" -eq 1 ] && tools+=(diffuse:diffuse)
[ -n "$screenshots" ] && tools+=(xwd:x11-apps xwdtopnm:netpbm)
install_missing "${tools[@]}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_BUILD_BENCH=ON -DZORVANE_BUILD_TESTS=OFF >/dev/null
fi
targets=(zorvane_bench_inputs)
[ -n "${ZORVANE_BIN:-}" ] || targets+=(zorvane)
cmake --build "$build" --parallel 2 --target "${targets[@]}" >/dev/null
zorvane=${ZORVANE_BIN:-$build/src/zorvane}

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvane-gui-bench.XXXXXX")
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The display: Xvfb picks a free number and writes it to the given descriptor.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=:$(head -n1 "$work/display")

# A descriptor that never has data, so that "read -t" sleeps without starting a process.
exec {sleep_fd}<> <(:)
clock_ticks=$(getconf CLK_TCK)
nap() { read -r -t "$1" -u "$sleep_fd" || true; }

# Sets "ticks" to utime + stime of a process in clock ticks (all its threads), or empties it
# when the process is gone or a zombie. Only shell builtins: the sampling loop starts no process.
sample_cpu() {
  local line fields
  ticks=
  read -r line 2>/dev/null <"/proc/$1/stat" || return 0
  read -r -a fields <<<"${line##*) }"
  [ "${fields[0]}" = Z ] || ticks=$((fields[11] + fields[12]))
}

# Starts one program and prints "seconds peak_kib cpu_seconds x_server_cpu_seconds" (or
# "timeout", "failed: ..."); with a fourth argument, saves a picture of the screen there once
# the program is idle.
run_once() {
  local name=$1 first=$2 second=$3 picture=${4:-}
  local home="$work/home-$name"
  mkdir -p "$home"
  local command=("$zorvane" "$first" "$second")
  [ "$name" = diffuse ] && command=(diffuse "$first" "$second")
  : >"$work/mapped"

  local start=${EPOCHREALTIME/./} pid
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY="$display" HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" NO_AT_BRIDGE=1 GDK_BACKEND=x11 \
    "${command[@]}" >"$work/$name.out" 2>&1 &
  pid=$!
  # Prints the window's id once the process has a visible top-level window.
  DISPLAY="$display" xdotool search --sync --onlyvisible --pid "$pid" >"$work/mapped" 2>/dev/null &
  local watcher=$!

  local quiet_us=$((quiet_ms * 1000)) limit_us=$((timeout_s * 1000000))
  local last_active=$start last_cpu=-1 t cpu own=0 server=0 server_start result='' ticks
  sample_cpu "$xvfb_pid"
  server_start=$ticks
  while :; do
    t=${EPOCHREALTIME/./}
    sample_cpu "$pid"
    if [ -z "$ticks" ]; then
      result=failed
      break
    fi
    own=$ticks
    cpu=$ticks
    sample_cpu "$xvfb_pid"
    server=$((ticks - server_start))
    cpu=$((cpu + ticks))
    if [ "$cpu" -ne "$last_cpu" ]; then
      last_cpu=$cpu
      last_active=$t
    elif [ -s "$work/mapped" ] && [ $((t - last_active)) -ge "$quiet_us" ]; then
      break
    fi
    if [ $((t - start)) -ge "$limit_us" ]; then
      result=timeout
      break
    fi
    nap 0.01
  done

  local peak
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  if [ -z "$result" ] && [ -n "$picture" ]; then
    DISPLAY="$display" xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$picture"
  fi
  kill "$watcher" 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    sample_cpu "$pid"
    [ -n "$ticks" ] || break
    nap 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true

  case $result in
    timeout) echo timeout ;;
    failed) echo "failed: $(tail -n1 "$work/$name.out")" ;;
    *) awk -v a="$last_active" -v s="$start" -v p="${peak:-0}" -v c="$own" -v x="$server" \
      -v hz="$clock_ticks" 'BEGIN { printf "%.3f %d %.2f %.2f\n", (a - s) / 1e6, p, c / hz, x / hz }' ;;
  esac
}

# "median min max" of the numbers on standard input.
summary() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "- - -"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    print m, v[1], v[NR] }'
}

# "median min max" of one column of the runs' results, divided by a number.
column() { awk -v k="$2" -v d="$3" 'NF { print $k / d }' <<<"$1" | summary; }

cases=()
for size in $sizes; do
  case $size in
    100k | 1m) cases+=("similar-$size") ;;
    *) echo "Unknown size: $size (100k or 1m)" >&2; exit 2 ;;
  esac
done
"$build/bench/zorvane_bench_inputs" "$work" "${cases[@]}"
programs=(zorvane)
[ "$with_diffuse" -eq 1 ] && programs+=(diffuse)

echo "Display $display; zorvane: $zorvane"
[ "$with_diffuse" -eq 1 ] && echo "diffuse: $(dpkg-query -W -f '${Version}' diffuse 2>/dev/null || echo '?')"
echo "Quiet period ${quiet_ms} ms, CPU sampled every 10 ms; times in seconds, memory in MiB."
table="$work/table"
for size in $sizes; do
  first="$work/similar-$size.1.txt"
  second="$work/similar-$size.2.txt"
  # The pairs are written with "\r\n"; these runs use "\n" line ends.
  sed -i 's/\r$//' "$first" "$second"
  input_kib=$(( ($(stat -c %s "$first") + $(stat -c %s "$second")) / 1024 ))
  count=$runs
  [ "$size" = 1m ] && count=$runs_1m
  echo
  echo "similar-$size: $(awk 'END { print NR }' "$first") lines, two files of $((input_kib / 2 / 1024)) MiB;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for name in "${programs[@]}"; do
    echo "  warm-up $name: $(run_once "$name" "$first" "$second")"
    : >"$work/$name-$size.runs"
  done
  for i in $(seq "$count"); do
    for name in "${programs[@]}"; do
      result=$(run_once "$name" "$first" "$second")
      echo "  run $i $name: $result"
      echo "$result" >>"$work/$name-$size.runs"
    done
  done
  for name in "${programs[@]}"; do
    runs_file="$work/$name-$size.runs"
    ok=$(grep -E '^[0-9.]+ [0-9]+ [0-9.]+ [0-9.]+$' "$runs_file" || true)
    failed=$(grep -cvE '^[0-9.]+ [0-9]+ [0-9.]+ [0-9.]+$' "$runs_file" || true)
    echo "$size $name $(column "$ok" 1 1) $(column "$ok" 2 1024) $(column "$ok" 3 1) $input_kib" \
      "$(grep -c . <<<"$ok" || true) $failed" >>"$table"
  done
  if [ -n "$screenshots" ] && [ "$size" = 100k ]; then
    mkdir -p "$screenshots"
    for name in "${programs[@]}"; do
      echo "  picture $name: $(run_once "$name" "$first" "$second" "$screenshots/$name-$size.png")"
    done
  fi
done

echo
echo "| pair | program | runs | time median s | time range s | CPU median s | peak RSS MiB | RSS / input | time ratio |"
echo "|------|---------|-----:|--------------:|-------------:|-------------:|-------------:|------------:|-----------:|"
# Table rows: size name time(median min max) rss(median min max) cpu(median min max) input ok failed
awk '
  { row[NR] = $0; if ($2 == "diffuse") ref[$1] = $3 }
  END {
    for (i = 1; i <= NR; ++i) {
      split(row[i], f, " ")
      ratio = (f[1] in ref && ref[f[1]] + 0 > 0 && f[3] != "-") ? sprintf("%.2f", f[3] / ref[f[1]]) : "-"
      runs = f[13] (f[14] > 0 ? " (+" f[14] " failed)" : "")
      mib = f[6] == "-" ? "-" : sprintf("%.0f", f[6])
      per = f[6] == "-" ? "-" : sprintf("%.1fx", f[6] * 1024 / f[12])
      printf "| %s | %s | %s | %s | %s-%s | %s | %s | %s | %s |\n",
        f[1], f[2], runs, f[3], f[4], f[5], f[9], mib, per, ratio
    }
  }' "$table"
