#!/usr/bin/env bash
# Installs what is missing, builds the program (only its own target, not the tests), and starts
# Zorvane; arguments go to the program. Says what it is doing, one line per step; the build's
# progress is one line per tenth of its steps, and its whole output is shown only when it fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BUILD_DIR:-$root/build}
step() { printf 'zorvane: %s\n' "$*"; }

step "checking the Debian packages it needs (missing ones are installed through apt-get)"
"$root/scripts/install-deps.sh"
[ -f "$build/CMakeCache.txt" ] || step "configuring the build in $build"
step "building in $build (a first build takes several minutes)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Ninja numbers its steps "[N/M]"; a line is printed each time another tenth of them is done.
progress() {
  awk '/^\[[0-9]+\/[0-9]+\]/ {
    split(substr($1, 2, length($1) - 2), n, "/")
    tenth = int(n[1] * 10 / n[2])
    if (tenth > shown) { printf "zorvane: built %d of %d steps\n", n[1], n[2]; fflush(); shown = tenth }
  }'
}
if ! ZORVANE_TARGETS=zorvane "$root/scripts/build.sh" 2>&1 | tee "$log" | progress; then
  tail -n 60 "$log" >&2
  step "the build failed; the end of its output is above"
  exit 1
fi
step "starting"
exec "$build/src/zorvane" "$@"
