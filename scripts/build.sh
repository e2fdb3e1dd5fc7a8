#!/usr/bin/env bash
# Configures and builds Zorvane in build/ (or $ZORVANE_BUILD_DIR). Arguments go to the first
# configure; $ZORVANE_TARGETS (space-separated) limits the build to those targets, and
# ZORVANE_WERROR=ON makes every warning an error (CI builds so).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_BUILD_DIR:-$root/build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZORVANE_WERROR="${ZORVANE_WERROR:-OFF}" "$@"
fi
targets=()
for target in ${ZORVANE_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
