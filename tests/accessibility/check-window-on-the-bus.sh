#!/usr/bin/env bash
# Starts the real program with two files on a private session bus with the accessibility bus and
# a virtual X display, and reads its window back through AT-SPI.
#   check-window-on-the-bus.sh ZORVANE_BINARY [PYTHON]
# PYTHON is an interpreter that has pyatspi (the distribution's, by default).
set -euo pipefail
program=$1
python=${2:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=on-the-bus.sh
source "$here/on-the-bus.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'alpha\nbeta\ngamma\n' >"$work/one.txt"
printf 'alpha\ngamma\ndelta\n' >"$work/two.txt"
ZORVANE_SETTINGS="$work/settings.db" "$program" "$work/one.txt" "$work/two.txt" &
pid=$!
status=0
"$python" "$here/read_window.py" 30 "$work/one.txt" "$work/two.txt" || status=$?
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit "$status"
