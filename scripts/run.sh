#!/usr/bin/env bash
# Installs what is missing, builds the program (only its own target, not the tests), and starts
# Zorvane; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
ZORVANE_TARGETS=zorvane "$root/scripts/build.sh" >/dev/null
exec "${ZORVANE_BUILD_DIR:-$root/build}/src/zorvane" "$@"
