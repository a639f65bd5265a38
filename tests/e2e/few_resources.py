"""Starts of the program under tight limits of file descriptors or address
space, side by side, each limit set in the program's own process (as
`ulimit` would), for the few-resources test and for measuring the least the
program needs. Each start ends in one of three outcomes: "shown" (a window,
the table's or the failure box, shown and still there KEEPS seconds later),
"ended" (with its status and standard error), or "hung"."""
import os
import resource
import subprocess
import tempfile
import threading
import time

import e2e

KB = 1024
# Every run must have ended, or shown a window, by then: a start that stops
# moving is ended 10 s after its last step, which comes within a few seconds.
DEADLINE = 15.0
# A shown window must still be there this long after.
KEEPS = 1.5
PROGRAM_PREFIX = "蓝号排除："

DESCRIPTORS = list(range(4, 25))
ADDRESS_SPACE_KB = [60000, 100000, 110000, 115000, 120000, 150000, 200000, 250000] + list(range(290000, 370001, 10000)) + [400000]


def descriptors(n):
    return ("ulimit -n %d" % n, [(resource.RLIMIT_NOFILE, n)])


def address_space(kb):
    return ("ulimit -v %d" % kb, [(resource.RLIMIT_AS, kb * KB)])


# Each limit the test tries, as a label and the limits it sets.
LIMITS = [descriptors(n) for n in DESCRIPTORS] + [address_space(kb) for kb in ADDRESS_SPACE_KB]


def history_of(make_history, draws):
    """The history of `draws` well-formed draws, or None for no history."""
    if not draws:
        return None
    return subprocess.run([make_history, str(draws), "7"], check=True, capture_output=True).stdout


class Run:
    """One start of a copy of the program under the given limits, on one core
    where one_core; in the folder given, where one is."""

    def __init__(self, exe, history, label, limits, one_core, folder=None):
        self.label = "%s, %s, %s" % (label, "one core" if one_core else "all cores",
                                     "no history" if history is None else "%d lines" % history.count(b"\n"))
        self.program = e2e.Program(exe, history, folder=folder)
        self.stderr = tempfile.TemporaryFile()

        def confine():
            if one_core:
                os.sched_setaffinity(0, {sorted(os.sched_getaffinity(0))[0]})
            for limit, value in limits:
                resource.setrlimit(limit, (value, value))

        self.program.process = subprocess.Popen(
            [self.program.exe], env=self.program.env, cwd="/", stdout=subprocess.DEVNULL, stderr=self.stderr,
            preexec_fn=confine)
        self.started = time.monotonic()
        self.shown_at = None
        self.outcome = None
        # The end's own time, however long a round of polls takes.
        self.ended_at = None
        threading.Thread(target=self._wait, daemon=True).start()

    def _wait(self):
        self.program.process.wait()
        self.ended_at = time.monotonic()

    def poll(self):
        """Sets the outcome (kind, status, seconds) once there is one."""
        now = time.monotonic()
        if self.ended_at is not None:
            self.outcome = ("ended", self.program.process.returncode, self.ended_at - self.started)
        elif self.shown_at is None and self.program.visible_windows():
            self.shown_at = now
        elif self.shown_at is not None and now - self.shown_at >= KEEPS:
            self.outcome = ("shown", None, self.shown_at - self.started)
        elif now - self.started > DEADLINE + KEEPS:
            self.outcome = ("hung", None, now - self.started)

    def lines(self):
        self.stderr.seek(0)
        return [l for l in self.stderr.read().decode(errors="replace").splitlines() if l.strip()]

    def own_lines(self):
        """The program's own lines; GLib's threads may write theirs as the
        program ends."""
        return [l for l in self.lines() if l.startswith(PROGRAM_PREFIX)]

    def close(self):
        self.program.close()


def run_all(starts, at_once=24, when_shown=None):
    """Runs every start, given as (exe, history, label, limits, one_core[, folder]),
    at_once of them side by side, and returns the runs once each has its
    outcome; when_shown, where given, is called with each run as it is told
    shown, while its window is still there."""
    runs = []
    for first in range(0, len(starts), at_once):
        runs += run_side_by_side(starts[first:first + at_once], when_shown)
    return runs


def run_side_by_side(starts, when_shown=None):
    runs = [Run(*start) for start in starts]

    def all_told():
        for r in runs:
            if r.outcome is None:
                r.poll()
                if r.outcome is not None and r.outcome[0] == "shown" and when_shown:
                    when_shown(r)
        return all(r.outcome is not None for r in runs)

    try:
        # Each run tells itself hung past its deadline, so this ends by then.
        e2e.wait_for("every run's outcome", all_told,
                     timeout=DEADLINE + KEEPS + e2e.TIMEOUT + (5 * len(runs) if when_shown else 0))
    finally:
        for r in runs:
            r.close()
    return runs
