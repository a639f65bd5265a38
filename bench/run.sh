#!/usr/bin/env bash
# bench/run.sh [BUILD]: the benchmarks of a built tree (default build-bench):
# the window's load stage by stage, scrolling page by page, the load alone in
# a fresh process per run, and the whole-process start-up against its floor
# on X servers of its own, last, as its status is the targets' (set -e).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
bin=$build/bin

echo "== the window's load, stage by stage and whole"
"$bin/pipeline_bench" --benchmark_min_time=0.2

echo
echo "== scrolling, one page per iteration"
QT_QPA_PLATFORM=offscreen "$bin/scroll_bench" --benchmark_min_time=0.5 \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true | tee "$build/scroll_bench.txt"
python3 - "$build/scroll_bench.txt" <<'PY'
import re, sys
medians = {}
for line in open(sys.argv[1]):
    m = re.match(r"ScrollPage/(\d+)_median\s+([\d.]+) us", line)
    if m:
        medians[int(m.group(1))] = float(m.group(2))
ratio = medians[32767] / medians[1000]
print("scroll page cost 32767 / 1000 draws: %.2f  (target: the same, within 1.15)" % ratio)
for line in open(sys.argv[1]):
    m = re.match(r"ScrollPageFlagged/32767_median\s+([\d.]+) us", line)
    if m:
        print("scroll page cost 32767 draws every one flagged / none: %.2f" % (float(m.group(1)) / medians[32767]))
PY

echo
echo "== the window's load alone, a fresh process per run, on one core and on all"
python3 "$here/load.py" "$bin/load_once" "$bin/make-history" "${LOAD_RUNS:-15}" --one-core
python3 "$here/load.py" "$bin/load_once" "$bin/make-history" "${LOAD_RUNS:-15}"

echo
echo "== whole-process start-up to the window's map, against the floor, on one core and on all"
/usr/bin/python3 "$here/startup.py" "$bin/blue-exclusion" "$bin/startup-floor" "$bin/make-history" "${ROUNDS:-21}"
