#!/usr/bin/env bash
# Starts the pane on a private session bus with the accessibility bus and a virtual X display, and
# reads it back through AT-SPI.   check-pane-on-the-bus.sh PANE_ON_THE_BUS_BINARY [PYTHON]
# PYTHON is an interpreter that has pyatspi (the distribution's, by default).
set -euo pipefail
harness=$1
python=${2:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${CHECK_INSIDE_BUS:-}" ]; then
  exec env CHECK_INSIDE_BUS=1 dbus-run-session -- xvfb-run -a "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
# Ask the desktop's accessibility switch to be on, as a screen reader's start does.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null 2>&1 || true
"$harness" 60 &
pid=$!
status=0
"$python" "$here/read_pane.py" 30 || status=$?
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
exit "$status"
