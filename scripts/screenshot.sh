#!/usr/bin/env bash
# screenshot.sh [BUILD] [OUT] [SCENE]: the docs' pictures, made again from
# the built program on an X server of its own. SCENE header (the README's,
# docs/screenshot.png): the window on the 243 real draws of tests/data, with
# the tooltip of the first exclusion column's header showing. SCENE
# last-row-warning (docs/last-row-warning.png): the same draws with a new
# one added at the top, the tooltip of the last row's first exclusion
# showing its warning. BUILD is the build tree (build). Needs what the
# end-to-end tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scene=${3:-header}
default=docs/screenshot.png
[ "$scene" = last-row-warning ] && default=docs/last-row-warning.png
out=${2:-$default}
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  dbus-run-session -- /usr/bin/python3 scripts/screenshot.py "$build/bin/blue-exclusion" "$out" "$scene"
