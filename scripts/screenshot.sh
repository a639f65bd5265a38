#!/usr/bin/env bash
# screenshot.sh [BUILD] [OUT]: the README's picture, made again from the
# built program: the window on the 243 real draws of tests/data, on an X
# server of its own, with the tooltip of the first exclusion column's header
# showing. BUILD is the build tree (build), OUT the picture
# (docs/screenshot.png). Needs what the end-to-end tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 scripts/screenshot.py "$build/bin/blue-exclusion" "$out"
