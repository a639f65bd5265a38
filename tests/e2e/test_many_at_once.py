"""Fifty copies of the program started at once on one core, beside a history
and beside none: however slowly each goes, every one shows its window (or
its failure box) and none ends itself; the start-up's guard ends only a
start that has stopped moving."""
import os
import subprocess
import sys

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
AT_ONCE = 50
# Long enough for fifty starts to share one core.
TIMEOUT = 200.0
history = subprocess.run([make_history, "3500", "7"], check=True, capture_output=True).stdout
core = sorted(os.sched_getaffinity(0))[0]

for what, text in (("a history of 3,500 draws", history), ("no history", None)):
    programs = [e2e.Program(exe, text) for _ in range(AT_ONCE)]
    try:
        for program in programs:
            program.process = subprocess.Popen(
                [program.exe], env=program.env, cwd="/", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                preexec_fn=lambda: os.sched_setaffinity(0, {core}))
        waiting = list(programs)

        def all_shown():
            for program in list(waiting):
                if program.process.poll() is not None or program.visible_windows():
                    waiting.remove(program)
            return not waiting
        e2e.wait_for("every window of %s" % what, all_shown, timeout=TIMEOUT, interval=0.5)
        ended = [(p.process.returncode, p.process.stderr.read().decode(errors="replace"))
                 for p in programs if p.process.poll() is not None]
        e2e.check(not ended, "%s: all %d started at once on one core show their window: %r"
                  % (what, AT_ONCE, ended[:3]))
    finally:
        for program in programs:
            program.close()
print("1 passed, 0 failed")
