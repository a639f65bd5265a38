"""With too few file descriptors or too little address space the program
ends within 10 s with status 1 and a line of its own on standard error, or
shows its window and keeps it; never a hang, an abort or a trap. Each limit
is set in the program's own process (setrlimit before exec); the runs go in
parallel, with the accessibility bus on, as a screen reader's desktop has it."""
import os
import resource
import subprocess
import sys
import tempfile
import time

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "100", "7"], check=True, capture_output=True).stdout

KB = 1024
# Each run's label and limits (resource, bytes or count).
LIMITS = [("descriptors %d" % n, [(resource.RLIMIT_NOFILE, n)]) for n in range(5, 17)] + \
         [("address space %d KB" % kb, [(resource.RLIMIT_AS, kb * KB)]) for kb in range(80000, 150001, 10000)] + \
         [# No thread can be had: each would take a stack of 1 GB.
          ("no thread", [(resource.RLIMIT_STACK, 1000000 * KB), (resource.RLIMIT_AS, 600000 * KB)])]
DEADLINE = 10.0
# A shown window must still be there this long after, painted and alive.
KEEPS = 1.5


class Run:
    def __init__(self, label, limits):
        self.label = label
        self.program = e2e.Program(exe, history)
        self.stderr = tempfile.TemporaryFile()

        def set_limits():
            for limit, value in limits:
                resource.setrlimit(limit, (value, value))

        self.program.process = subprocess.Popen(
            [self.program.exe], env=self.program.env, cwd="/", stdout=subprocess.DEVNULL, stderr=self.stderr,
            preexec_fn=set_limits)
        self.started = time.monotonic()
        self.shown_at = None
        self.outcome = None

    def poll(self):
        """Sets the outcome once there is one."""
        now = time.monotonic()
        code = self.program.process.poll()
        if code is not None:
            self.outcome = ("ended", code, now - self.started)
        elif self.shown_at is None and self.program.visible_windows():
            self.shown_at = now
        elif self.shown_at is not None and now - self.shown_at >= KEEPS:
            self.outcome = ("shown", None, self.shown_at - self.started)
        elif now - self.started > DEADLINE + KEEPS:
            self.outcome = ("hung", None, now - self.started)

    def lines(self):
        self.stderr.seek(0)
        return [l for l in self.stderr.read().decode(errors="replace").splitlines() if l.strip()]


def all_told():
    for r in runs:
        if r.outcome is None:
            r.poll()
    return all(r.outcome is not None for r in runs)


runs = [Run(*limit) for limit in LIMITS]
try:
    # Each run tells itself hung past its deadline, so this ends by then.
    e2e.wait_for("every run's outcome", all_told, timeout=DEADLINE + KEEPS + e2e.TIMEOUT)
    for r in runs:
        kind, code, seconds = r.outcome
        label = "%s: %s after %.1f s" % (r.label, kind, seconds)
        if kind != "ended":
            e2e.check(kind == "shown" and seconds <= DEADLINE, label)
            continue
        lines = r.lines()
        # GLib's threads may write their own lines as the program ends.
        own = [l for l in lines if l.startswith("蓝号排除：")]
        e2e.check(code == 1 and seconds <= DEADLINE and len(own) == 1
                  and not any("Reinstalling" in l or "terminate called" in l for l in lines),
                  "%s with status %d and the program's own one line on standard error: %r" % (label, code, own))
finally:
    for r in runs:
        r.program.close()
print("1 passed, 0 failed")
