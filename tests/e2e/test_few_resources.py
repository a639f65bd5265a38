"""With too few file descriptors or too little address space the program
ends within 15 s in its window, in the failure box, or with status 1 and one
line of its own on standard error that names what ran short; never a hang,
a signal's death or a window that vanishes. Each limit is set in the
program's own process, on all cores and on one; the runs go side by side,
with the accessibility bus on, as a screen reader's desktop has it. The
history is E2E_DRAWS draws beside the program (100 unless set; 0 for none,
which shows the failure box)."""
import os
import sys

import e2e
import few_resources

exe, make_history = sys.argv[1], sys.argv[2]
draws = int(os.environ.get("E2E_DRAWS", "100"))
history = few_resources.history_of(make_history, draws)
DESCRIPTORS_SHORT = "文件描述符不够"
MEMORY_SHORT = "内存不够"
# The window was shown, then lost: the toolkit ended, or hung before it painted.
LOST = "窗口已显示，但"
# Below some 70,000 KB the system's loader cannot map the toolkit's
# libraries: it says so itself, before any of the program runs.
LOADER = "error while loading shared libraries"
# Where the window, once shown, must stay. Below 10 descriptors the
# accessibility buses' connections and their thread leave no room for the
# first paint's thread.
MUST_STAY = ["ulimit -n %d" % n for n in range(10, 15)] + ["ulimit -v %d" % kb for kb in range(310000, 360001, 10000)]

starts = [(exe, history, label, limits, one_core) for one_core in (False, True)
          for label, limits in few_resources.LIMITS]
for r in few_resources.run_all(starts):
    kind, code, seconds = r.outcome
    label = "%s: %s after %.1f s" % (r.label, kind, seconds)
    if kind == "shown":
        e2e.check(seconds <= few_resources.DEADLINE, label)
        continue
    e2e.check(kind == "ended", label)
    lines, own = r.lines(), r.own_lines()
    limit = r.label.split(",")[0]
    if code == 127 and limit.startswith("ulimit -v"):
        e2e.check(any(LOADER in l for l in lines), "%s: the system's loader says why" % label)
        continue
    short = DESCRIPTORS_SHORT if limit.startswith("ulimit -n") else MEMORY_SHORT
    e2e.check(code == 1 and seconds <= few_resources.DEADLINE and len(own) == 1 and short in own[0]
              and not any("Reinstalling" in l or "terminate called" in l for l in lines),
              "%s with status %d and one line of its own that names %s: %r" % (label, code, short, own))
    if r.shown_at is not None:
        e2e.check(limit not in MUST_STAY and LOST in own[0],
                  "%s: a window shown and then lost, where it may be, and told so" % label)
print("1 passed, 0 failed")
