"""The load's share of the start-up, in one run: round by round, the load
alone at 32,767 draws in a fresh process (load_once) and the whole program
started beside a 1-draw history to its window's map, each pinned to CPU 0
with everything else this script starts, so that machine noise meets both
alike. With --before, a second load_once (an earlier build) is run in every
round too, for the load before and after a change.

Run it on an X display with the X server on the same core, as bench/run.sh
does: taskset -c 0 xvfb-run ... load_share.py ...

usage: load_share.py PROGRAM LOAD_ONCE MAKE_HISTORY [RUNS] [--before LOAD_ONCE]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import window_map

args = sys.argv[1:]
before = None
if "--before" in args:
    at = args.index("--before")
    before = args[at + 1]
    del args[at:at + 2]
program, load_once, make_history = args[:3]
runs = int(args[3]) if len(args) > 3 else 15
DRAWS = 32767

work = tempfile.mkdtemp(prefix="load-share-")
large = os.path.join(work, "large")
os.makedirs(large)
with open(os.path.join(large, "HisData.txt"), "wb") as f:
    f.write(subprocess.run([make_history, str(DRAWS), "42"], check=True, capture_output=True).stdout)
small = os.path.join(work, "small")
os.makedirs(small)
shutil.copy2(program, small)
with open(os.path.join(small, "HisData.txt"), "wb") as f:
    f.write(subprocess.run([make_history, "1", "42"], check=True, capture_output=True).stdout)
started = os.path.join(small, os.path.basename(program))


def load_ms(exe):
    out = subprocess.run([exe, large], check=True, capture_output=True, text=True).stdout
    ms, _, draws = out.split()
    assert int(draws) == DRAWS
    return float(ms)


os.sched_setaffinity(0, {0})  # every process started below inherits it
window_map.start_watching()
window_map.measure(started)  # warm the caches: fonts, libraries
loads, befores, startups = [], [], []
for run in range(runs):
    steps = [lambda: loads.append(load_ms(load_once)),
             lambda: startups.append(window_map.measure(started)[0] * 1000)]
    if before:
        steps.append(lambda: befores.append(load_ms(before)))
    for step in steps[run % len(steps):] + steps[:run % len(steps)]:
        time.sleep(0.2)  # the X server done with the last window it saw go
        step()
window_map.stop_watching()
shutil.rmtree(work, ignore_errors=True)

load, startup = statistics.median(loads), statistics.median(startups)
print("one core, medians of %d rounds" % runs)
if before:
    print("load at %d draws, before:     %8.2f ms" % (DRAWS, statistics.median(befores)))
print("load at %d draws:             %8.2f ms  (min %.2f, max %.2f)" % (DRAWS, load, min(loads), max(loads)))
print("start-up at 1 draw, to map:       %8.2f ms  (min %.2f, max %.2f)" % (startup, min(startups), max(startups)))
print("load / 1-draw start-up:           %8.3f     (target <= 0.125)" % (load / startup))
if before:
    print("load before / 1-draw start-up:    %8.3f" % (statistics.median(befores) / startup))
