#!/usr/bin/env bash
# make-icons.sh: renders the program's icon, blue-exclusion.svg, into the
# PNG sizes that the window takes built in and the installed copy puts into
# the icon theme. Needs rsvg-convert (Debian: librsvg2-bin). Run it again
# after a change of the SVG, and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "blue-exclusion-$size.png" blue-exclusion.svg
done
