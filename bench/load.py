"""The window's load alone, each run in a fresh process, beside generated
histories of 1, 3,500 and 32,767 draws, the sizes alternated over the runs:
per size the median time of OnFormLoad and the median growth of the peak
resident memory during it. With --one-core every run is pinned to CPU 0, as
the program's start-up on one core shares that core with the toolkit.

usage: load.py LOAD_ONCE MAKE_HISTORY [RUNS] [--one-core]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

args = [a for a in sys.argv[1:] if not a.startswith("--")]
one_core = "--one-core" in sys.argv
load_once, make_history = args[:2]
runs = int(args[2]) if len(args) > 2 else 15
SIZES = [1, 3500, 32767]

work = tempfile.mkdtemp(prefix="load-bench-")
folders = {}
for n in SIZES:
    folders[n] = os.path.join(work, str(n))
    os.makedirs(folders[n])
    with open(os.path.join(folders[n], "HisData.txt"), "wb") as f:
        f.write(subprocess.run([make_history, str(n), "42"], check=True, capture_output=True).stdout)

prefix = ["taskset", "-c", "0"] if one_core else []
results = {n: [] for n in SIZES}
for run in range(runs):
    for n in SIZES[run % len(SIZES):] + SIZES[:run % len(SIZES)]:
        out = subprocess.run(prefix + [load_once, folders[n]], check=True, capture_output=True, text=True).stdout
        ms, kib, draws = out.split()
        assert int(draws) == n
        results[n].append((float(ms), int(kib)))
shutil.rmtree(work, ignore_errors=True)

print("%-28s %8s %12s %14s" % ("load (OnFormLoad)" + (", one core" if one_core else ""), "draws", "median (ms)",
                               "peak + (MiB)"))
for n in SIZES:
    times = [ms for ms, _ in results[n]]
    print("%-28s %8d %12.2f %14.1f   (min %.2f, max %.2f, %d runs)" % (
        "", n, statistics.median(times), statistics.median(k for _, k in results[n]) / 1024, min(times), max(times),
        len(times)))
