#!/usr/bin/env bash
# run_under_wine.sh FOLDER WINDOWS_BUILD LINUX_BUILD: the Windows build under
# Wine: the Qt-free unit tests, make-history, and the program from FOLDER in
# a window on an X server of its own, compared with the Linux program of
# LINUX_BUILD. Ends with the line "N passed, N failed".
set -uo pipefail
folder=$(realpath "$1")
windows_build=$(realpath "$2")
linux_build=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

# A Wine prefix of the tests' own, and no Wine process left behind.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/bluex-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
export BLUEX_WINE=$wine WINELOADER=$wine
cleanup() {
  timeout 30 wineserver -k >/dev/null 2>&1
  timeout 30 wineserver -w >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

passed=0
failed=0
result() {
  if [ "$1" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok: $2"
  else
    failed=$((failed + 1))
    echo "FAIL: $2"
  fi
}

# Wine's first start makes the prefix, on a display: a prefix made without
# one leaves the first window of a program waiting.
timeout 300 xvfb-run --auto-servernum "$wine" wineboot --init >/dev/null 2>&1
result $? "Wine makes its prefix"
timeout 60 wineserver -w

# The unit tests, with the MinGW runtime from the folder.
log=$(mktemp)
# Its output has Windows' line ends.
WINEPATH="$folder" timeout 600 "$wine" "$windows_build/bin/core_tests.exe" 2>&1 | tr -d '\r' >"$log"
status=${PIPESTATUS[0]}
grep -E '^\[  (PASSED|FAILED|SKIPPED) +\]|FAILED TEST' "$log"
ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log")
unit_failed=$(sed -n 's/^ *\([0-9]*\) FAILED TESTS\?$/\1/p' "$log")
unit_skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below:$/\1/p' "$log")
if [ -z "$ran" ]; then
  tail -20 "$log"
  result 1 "core_tests.exe ran under Wine (status $status)"
else
  passed=$((passed + ran - ${unit_failed:-0} - ${unit_skipped:-0}))
  failed=$((failed + ${unit_failed:-0}))
  [ "$status" -eq 0 ] || [ -n "$unit_failed" ] || result 1 "core_tests.exe ended with status $status"
fi
rm -f "$log"

# make-history writes the same bytes as on Linux: CR LF, not CR CR LF.
WINEPATH="$folder" timeout 120 "$wine" "$windows_build/bin/make-history.exe" 300 5 2>/dev/null |
  cmp -s - <("$linux_build/bin/make-history" 300 5)
result $? "make-history.exe writes the Linux program's bytes"

# The program in a window. Wine's own processes started without a display
# (by the steps above) would leave its windows waiting: they end first.
timeout 60 wineserver -k >/dev/null 2>&1
timeout 60 wineserver -w >/dev/null 2>&1
window_log=$(mktemp)
timeout 600 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" \
  /usr/bin/python3 "$here/wine_window_test.py" "$folder/blue-exclusion.exe" "$linux_build/bin/blue-exclusion" \
  "$here/../data/real-draws-2025-2026.txt" 2>&1 | tee "$window_log"
summary=$(tail -1 "$window_log")
if [[ $summary =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]]; then
  passed=$((passed + BASH_REMATCH[1]))
  failed=$((failed + BASH_REMATCH[2]))
else
  result 1 "the window tests ran to their end"
fi
rm -f "$window_log"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
