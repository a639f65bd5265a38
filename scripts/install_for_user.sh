#!/usr/bin/env bash
# install_for_user.sh BUILD PREFIX: installs the program built in BUILD below
# PREFIX (for the user, ~/.local: the program in lib/blue-exclusion/, a link
# in bin/, the desktop entry in share/applications/) and gives it a history
# where it has none: one kept beside the build's program, or else the real
# draws of tests/data/. An existing history is never overwritten. Prints
# where the history and the program are; the last line is the program.
set -euo pipefail
build=$1 prefix=$2
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --install "$build" --prefix "$prefix" >/dev/null
folder="$prefix/$(sed -n 's/^BLUEX_INSTALL_DIR:STRING=//p' "$build/CMakeCache.txt")"
history="$folder/HisData.txt"
if [ -e "$history" ]; then
  echo "The history: $history (kept as it is)"
elif [ -f "$build/bin/HisData.txt" ]; then
  # A history kept beside an earlier build moves to the installed copy.
  cp -p "$build/bin/HisData.txt" "$history"
  echo "The history: $history (copied from $build/bin/HisData.txt)"
else
  cp "$root/tests/data/real-draws-2025-2026.txt" "$history"
  echo "The history: $history (the real draws of 2025 and 2026; add each new draw as a line at its end)"
fi
echo "The program: $folder/blue-exclusion (also $prefix/bin/blue-exclusion, and in the desktop's menu)"
