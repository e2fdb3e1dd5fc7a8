#!/usr/bin/env bash
# Starts the pane on a private session bus with the accessibility bus and a virtual X display, and
# reads it back through AT-SPI.   check-pane-on-the-bus.sh PANE_ON_THE_BUS_BINARY [PYTHON]
# PYTHON is an interpreter that has pyatspi (the distribution's, by default).
set -euo pipefail
harness=$1
python=${2:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=on-the-bus.sh
source "$here/on-the-bus.sh"
"$harness" 60 &
pid=$!
status=0
"$python" "$here/read_pane.py" 30 || status=$?
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit "$status"
