#!/usr/bin/env bash
# run_on_xvfb.sh PYTHON SCRIPT ARGS...: runs one end-to-end test script on an
# X display of its own, with a D-Bus session so that the accessibility bus
# can start.
set -euo pipefail
python=$1
shift
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  dbus-run-session -- "$python" "$@"
