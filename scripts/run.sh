#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zorvane; arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
exec "${ZORVANE_BUILD_DIR:-$root/build}/src/zorvane" "$@"
