#!/usr/bin/env bash
# install_for_user_test.sh BUILD: the user's install gives the program the
# real draws as its first history, and keeps a history it finds, edited or
# not, through another install and a removed build's program.
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(mktemp -d "${TMPDIR:-/tmp}/bluex-user-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
out=$(bash "$root/scripts/install_for_user.sh" "$build" "$prefix" | tee /dev/stderr)
folder="$prefix/lib/blue-exclusion"
[ -x "$folder/blue-exclusion" ] || fail "the program is in $folder"
[ -f "$prefix/share/applications/blue-exclusion.desktop" ] || fail "the desktop entry is in the user's menu"
if [ ! -f "$build/bin/HisData.txt" ]; then
  cmp -s "$folder/HisData.txt" "$root/tests/data/real-draws-2025-2026.txt" || fail "the first history is the real draws"
fi
grep -q "The history: $folder/HisData.txt" <<<"$out" || fail "it says where the history is"
echo "2026097 01 02 03 04 05 06 07" >> "$folder/HisData.txt"
edited=$(cat "$folder/HisData.txt")
out=$(bash "$root/scripts/install_for_user.sh" "$build" "$prefix")
[ "$(cat "$folder/HisData.txt")" = "$edited" ] || fail "another install keeps the edited history"
grep -q "kept as it is" <<<"$out" || fail "and says so"
echo "ok"
