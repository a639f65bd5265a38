#!/usr/bin/env bash
# fuzz/run.sh SECONDS: builds the fuzz target in fuzz/build and runs it for
# that many seconds on a copy of the seed corpus. Exits 0 only when nothing
# crashed, hung, leaked or tripped a sanitizer; a finding is left in
# fuzz/build/findings/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-60}
build=$here/build
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target history_fuzzer
corpus=$build/corpus
findings=$build/findings
mkdir -p "$corpus" "$findings"
cp -n "$here"/seeds/* "$corpus"/
cd "$findings"
"$build/history_fuzzer" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$findings/"
echo "fuzzing: no crash, hang, leak or sanitizer report in ${seconds} seconds"
