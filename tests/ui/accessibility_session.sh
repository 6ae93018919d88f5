#!/bin/sh
# SPDX-License-Identifier: MIT
# accessibility_session.sh COMMAND...: runs COMMAND as on a desktop with a
# screen reader about: a D-Bus session of its own with the accessibility bus
# started in it (as a desktop session starts it), an X server of its own,
# Qt on X with its AT-SPI bridge on.
if [ -z "${TARVEL_IN_SESSION:-}" ]; then
  # A runtime folder of its own: the accessibility bus puts its socket there,
  # so two sessions run side by side (ctest -j) never meet at one socket.
  runtime=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-a11y.XXXXXX") || exit 1
  chmod 700 "$runtime"
  XDG_RUNTIME_DIR="$runtime" TARVEL_IN_SESSION=1 dbus-run-session -- "$0" "$@"
  rc=$?
  rm -rf "$runtime"
  exit $rc
fi
dbus-send --session --dest=org.a11y.Bus --type=method_call --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null || { echo "the accessibility bus does not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
