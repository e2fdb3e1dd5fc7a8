#!/usr/bin/env bash
# Builds the unit suites of the pure logic (engine, store, print engine) with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ (or
# $ZORVANE_SANITIZE_BUILD_DIR) and runs them; any finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORVANE_SANITIZE_BUILD_DIR:-$root/build-sanitize}
targets=(test_compare test_store test_print_engine)

"$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVANE_SANITIZE=ON \
    -DZORVANE_WERROR=ON "${launcher[@]}"
fi
echo "== building ${targets[*]} with ASan and UBSan"
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
labels=$(IFS='|'; echo "${targets[*]}")
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900 -L "^($labels)\$"
