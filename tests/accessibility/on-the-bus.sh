# Sourced by the checks, before anything else: runs the calling script again inside a private
# session bus and a virtual X display, then switches accessibility on for Qt and on the bus.
if [ -z "${CHECK_INSIDE_BUS:-}" ]; then
  exec env CHECK_INSIDE_BUS=1 dbus-run-session -- xvfb-run -a "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
# Ask the desktop's accessibility switch to be on, as a screen reader's start does.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
  --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null 2>&1 || true
