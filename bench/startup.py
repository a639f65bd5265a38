"""Whole-process start-up of the built program beside generated histories of
1, 3,500 and 32,767 draws, and of the floor under every start-up here (bench's
startup-floor: the window and an empty table view in the program's font), in
one run: from starting the process to its window's map, on one core (the
process and its X server pinned to CPU 0, as taskset -c 0 pins them) and on
all cores, each on an Xvfb and a session bus of its own; and the peak
resident memory. Every round measures each of them once, in an order turned
by one each round, so that the machine's noise meets them alike; the medians
are reported with the ratios of the targets.

With --before, an earlier build of the program is measured in every round
too, for a before and after.

usage: startup.py PROGRAM FLOOR MAKE_HISTORY [ROUNDS] [--before PROGRAM]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

import window_map

args = sys.argv[1:]
before = None
if "--before" in args:
    at = args.index("--before")
    before = args[at + 1]
    del args[at:at + 2]
program, floor, make_history = args[:3]
rounds = int(args[3]) if len(args) > 3 else 21
SIZES = [1, 3500, 32767]
FLOOR = ("floor", 0)

work = tempfile.mkdtemp(prefix="startup-bench-")


def install(name, exe, draws):
    """A copy of EXE in a folder of its own, beside a history of DRAWS."""
    folder = os.path.join(work, "%s-%d" % (name, draws))
    os.makedirs(folder)
    shutil.copy2(exe, folder)
    if draws:
        with open(os.path.join(folder, "HisData.txt"), "wb") as f:
            f.write(subprocess.run([make_history, str(draws), "42"], check=True, capture_output=True).stdout)
    return os.path.join(folder, os.path.basename(exe))


builds = [("program", program)] + ([("earlier build", before)] if before else [])
installed = {FLOOR: install("floor", floor, 0)}
for name, exe in builds:
    installed.update({(name, n): install(name, exe, n) for n in SIZES})

displays = {"one core": window_map.Display({0}), "all cores": window_map.Display()}
runs = [(target, mode) for target in installed for mode in displays]
for target, mode in runs:  # warm the caches: fonts, libraries, the copies
    displays[mode].measure(installed[target])
results = {run: [] for run in runs}
for i in range(rounds):
    for target, mode in runs[i % len(runs):] + runs[:i % len(runs)]:
        results[(target, mode)].append(displays[mode].measure(installed[target]))
for display in displays.values():
    display.close()
shutil.rmtree(work, ignore_errors=True)


def ms(target, mode):
    return statistics.median(seconds for seconds, _ in results[(target, mode)]) * 1000


def mib(target):
    return statistics.median(kib for _, kib in results[(target, "all cores")]) / 1024


print("start-up to the window's map, medians of %d rounds" % rounds)
print("%-14s %8s %14s %14s %16s" % ("", "draws", "one core (ms)", "all cores (ms)", "peak, all (MiB)"))
for target in installed:
    name, draws = target
    print("%-14s %8s %14.1f %14.1f %16.1f" % (name, draws or "-", ms(target, "one core"), ms(target, "all cores"),
                                              mib(target)))

# Per target: what it measures, its bound, and the value for a build.
TARGETS = [
    ("3500 draws / floor, one core", 1.10, lambda b: ms((b, 3500), "one core") / ms(FLOOR, "one core")),
    ("3500 draws / floor, all cores", 1.10, lambda b: ms((b, 3500), "all cores") / ms(FLOOR, "all cores")),
    ("32767 / 1 draws, one core", 1.60, lambda b: ms((b, 32767), "one core") / ms((b, 1), "one core")),
    ("32767 / 3500 draws, all cores", 1.20, lambda b: ms((b, 32767), "all cores") / ms((b, 3500), "all cores")),
    ("peak 32767 - 1 draws (MiB)", 5.0, lambda b: mib((b, 32767)) - mib((b, 1))),
]
print()
met = True
for label, bound, value in TARGETS:
    ok = value("program") <= bound
    met = met and ok
    earlier = "   earlier build %.2f" % value("earlier build") if before else ""
    line = "%-30s %6.2f  (target <= %.2f)  %-7s%s" % (label, value("program"), bound, "met" if ok else "NOT met",
                                                       earlier)
    print(line.rstrip())
print("start-up targets: " + ("met" if met else "NOT met"))
sys.exit(0 if met else 1)
