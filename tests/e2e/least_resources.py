"""Measures the least file descriptors and address space from which the
window shows in every run, beside no history (the failure box), 100 and
32,767 draws, on all cores and on one: RUNS runs per limit (10 unless
given), side by side as the test runs them. Not a test; run it by hand on an X server
and buses of its own:

    tests/e2e/run_on_xvfb.sh /usr/bin/python3 tests/e2e/least_resources.py \\
        build/bin/blue-exclusion build/bin/make-history [RUNS]
"""
import collections
import sys

import few_resources

exe, make_history = sys.argv[1], sys.argv[2]
runs_per_limit = int(sys.argv[3]) if len(sys.argv) > 3 else 10
KINDS = [("ulimit -n", few_resources.descriptors, list(range(4, 25))),
         ("ulimit -v", few_resources.address_space, list(range(60000, 400001, 10000)))]

for draws in (0, 100, 32767):
    history = few_resources.history_of(make_history, draws)
    for one_core in (False, True):
        where = "%s, %s" % ("no history" if not draws else "%d draws" % draws, "one core" if one_core else "all cores")
        for name, limit_of, values in KINDS:
            starts = [(exe, history, *limit_of(v), one_core) for v in values for _ in range(runs_per_limit)]
            shown = collections.Counter()
            for r in few_resources.run_all(starts):
                if r.outcome[0] == "shown":
                    shown[r.label.split(",")[0]] += 1
            counts = [shown["%s %d" % (name, v)] for v in values]
            # The least value from which every run at it and above showed the window.
            least = next((values[i] for i in range(len(values)) if all(c == runs_per_limit for c in counts[i:])), None)
            detail = " ".join("%d:%d" % (v, c) for v, c in zip(values, counts) if c < runs_per_limit)
            print("%s, %s: always shown from %s (of %d runs, fewer at %s)" %
                  (where, name, least, runs_per_limit, detail or "none"), flush=True)
