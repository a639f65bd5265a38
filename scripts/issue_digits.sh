#!/usr/bin/env bash
# issue_digits.sh [BUILD] [OUT]: the picture of the issue column's digit face
# beside the table's own (docs/issue-digits.png), made again from the built
# program on an X server of its own. BUILD is the build tree (build). Needs
# what the end-to-end tests need.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/issue-digits.png}
exec tests/e2e/run_on_xvfb.sh /usr/bin/python3 scripts/issue_digits.py "$build/bin/blue-exclusion" "$out"
