#!/usr/bin/env bash
# make-icons.sh: renders the program's icon, blue-exclusion.svg, into the
# PNG sizes that the window takes built in and the installed copy puts into
# the icon theme, and gathers them into blue-exclusion.ico, the Windows
# program's. Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick. Run
# it again after a change of the SVG, and commit what it made.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "blue-exclusion-$size.png" blue-exclusion.svg
done
# Windows shows 16 to 64 pixels, and 256 in large views.
convert blue-exclusion-{16,32,48,64,256}.png blue-exclusion.ico
