"""Whole-process start-up of the built program, and of the peer built with
one QTableWidgetItem per cell, beside generated histories of 1, 3,500 and
32,767 draws, on a real X display.

Per run: the time from starting the process to its window's map on the
display (MapNotify, seen through xev on the root window), and the peak
resident memory (VmHWM) once the window is up. The sizes alternate over the
runs; the medians are reported, with the ratios of the targets.

A PEER that is not bench's peer-table-widget is taken for an earlier build
of the program, measured beside it for a before and after: it is named so,
and the peer's target is left out.

usage: startup.py PROGRAM PEER MAKE_HISTORY [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

import window_map

program, peer, make_history = sys.argv[1:4]
runs = int(sys.argv[4]) if len(sys.argv) > 4 else 7
SIZES = [1, 3500, 32767]

work = tempfile.mkdtemp(prefix="startup-bench-")
histories = {n: subprocess.run([make_history, str(n), "42"], check=True, capture_output=True).stdout
             for n in SIZES}


def install(exe, draws):
    folder = os.path.join(work, "%s-%d" % (os.path.basename(exe), draws))
    os.makedirs(folder, exist_ok=True)
    shutil.copy2(exe, folder)
    with open(os.path.join(folder, "HisData.txt"), "wb") as f:
        f.write(histories[draws])
    return os.path.join(folder, os.path.basename(exe))


window_map.start_watching()
results = {}
targets = [(program, n) for n in SIZES] + [(peer, n) for n in (1, 32767)]
installed = {t: install(*t) for t in targets}
window_map.measure(installed[targets[0]])  # warm the caches: fonts, libraries
for run in range(runs):
    order = targets[run % len(targets):] + targets[:run % len(targets)]
    for target in order:
        results.setdefault(target, []).append(window_map.measure(installed[target]))
window_map.stop_watching()
shutil.rmtree(work, ignore_errors=True)

is_peer = os.path.basename(peer).startswith("peer-table-widget")
median = {t: (statistics.median(s for s, _ in r), statistics.median(m for _, m in r)) for t, r in results.items()}
print("%-20s %8s %14s %12s" % ("start-up", "draws", "to map (ms)", "peak (MiB)"))
for (exe, n), (seconds, kib) in median.items():
    name = "program" if exe == program else "peer (item per cell)" if is_peer else "earlier build"
    print("%-20s %8d %14.1f %12.1f" % (name, n, seconds * 1000, kib / 1024))

time_ratio = median[(program, 32767)][0] / median[(program, 1)][0]
full_page_ratio = median[(program, 32767)][0] / median[(program, 3500)][0]
memory_delta = (median[(program, 32767)][1] - median[(program, 1)][1]) / 1024
peer_ratio = median[(program, 32767)][0] / median[(peer, 32767)][0]
print()
print("start-up 32767 / 1 draws:          %.2f  (target <= 1.25; on one core <= 1.30)" % time_ratio)
print("start-up 32767 / 3500 draws:       %.2f  (target <= 1.05)" % full_page_ratio)
print("peak memory 32767 - 1 draws (MiB): %.1f  (target <= 12)" % memory_delta)
ok = time_ratio <= 1.25 and full_page_ratio <= 1.05 and memory_delta <= 12
if is_peer:
    print("program / peer at 32767 draws:     %.3f  (target <= 0.10)" % peer_ratio)
    ok = ok and peer_ratio <= 0.10
else:
    print("program / earlier build at 32767:  %.3f" % peer_ratio)
print("start-up targets: " + ("met" if ok else "NOT met"))
sys.exit(0 if ok else 1)
