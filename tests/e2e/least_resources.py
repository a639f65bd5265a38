"""Measures the least file descriptors and address space from which the
window shows in every run, beside no history (the failure box), 100 and
32,767 draws, on all cores and on one: RUNS runs per limit (10 unless
given), side by side as the test runs them. A run counts as shown only
where its window, moved where no other lies and painted again, is the same
pixel for pixel as that of a run without limits: a window of empty boxes
for text, or one that is lost, is not. Not a test; run it by hand on an X
server and buses of its own, on a screen large enough for a free corner:

    E2E_SCREEN=2048x1600x24 tests/e2e/run_on_xvfb.sh /usr/bin/python3 \\
        tests/e2e/least_resources.py build/bin/blue-exclusion build/bin/make-history [RUNS]
"""
import collections
import subprocess
import sys

import e2e
import few_resources
import polling

exe, make_history = sys.argv[1], sys.argv[2]
runs_per_limit = int(sys.argv[3]) if len(sys.argv) > 3 else 10
KINDS = [("ulimit -n", few_resources.descriptors, list(range(4, 25))),
         ("ulimit -v", few_resources.address_space, list(range(60000, 400001, 10000)))]
# Where a window is looked at: clear of the windows at the top left and of
# the boxes in the middle of a 2048x1600 screen.
FREE_CORNER = (1300, 1100)


def shot(window):
    return subprocess.run([e2e.imagemagick("import"), "-window", str(window), "rgb:-"], capture_output=True).stdout


def moved(run):
    """The run's window, moved to the free corner above the others; none
    where it has gone."""
    windows = run.program.visible_windows()
    if windows:
        subprocess.run(["xdotool", "windowmove", "--sync", str(windows[0]), *map(str, FREE_CORNER),
                        "windowraise", str(windows[0])], capture_output=True)
    return windows[0] if windows else None


def settled(window):
    """The window's pixels once the same twice in a row."""
    last = [None]

    def probe():
        now = shot(window)
        same = now and now == last[0]
        last[0] = now
        return now if same else None
    return polling.until(probe, 5, 0.1)


def looks_like(run, reference):
    """Whether the run's window comes to be the reference, pixel for pixel,
    within a few seconds of its move."""
    window = moved(run)
    alike = window is not None and bool(polling.until(lambda: shot(window) == reference, 5, 0.1))
    # Out of the corner for the next.
    run.close()
    return alike


# The pointer where no window is: a tooltip would change the pixels.
subprocess.run(["xdotool", "mousemove", "2047", "0"], check=True)
for draws in (0, 100, 32767):
    history = few_resources.history_of(make_history, draws)
    # One folder for every run: the box names it.
    folder = e2e.Program(exe, history)
    reference = [None]

    def keep_reference(run):
        window = moved(run)
        reference[0] = window and settled(window)
        run.close()
    few_resources.run_all([(exe, history, "unlimited", [], False, folder.dir)], when_shown=keep_reference)
    if not reference[0]:
        e2e.fail("no window without limits beside %d draws" % draws)
    for one_core in (False, True):
        where = "%s, %s" % ("no history" if not draws else "%d draws" % draws, "one core" if one_core else "all cores")
        for name, limit_of, values in KINDS:
            starts = [(exe, history, *limit_of(v), one_core, folder.dir) for v in values for _ in range(runs_per_limit)]
            shown = collections.Counter()

            def compare(run):
                if looks_like(run, reference[0]):
                    shown[run.label.split(",")[0]] += 1
            few_resources.run_all(starts, when_shown=compare)
            counts = [shown["%s %d" % (name, v)] for v in values]
            # The least value from which every run at it and above showed the window.
            least = next((values[i] for i in range(len(values)) if all(c == runs_per_limit for c in counts[i:])), None)
            detail = " ".join("%d:%d" % (v, c) for v, c in zip(values, counts) if c < runs_per_limit)
            print("%s, %s: always shown from %s (of %d runs, fewer at %s)" %
                  (where, name, least, runs_per_limit, detail or "none"), flush=True)
    folder.close()
