"""Fifty copies of the program started at once on one core, beside a history
of 32,767 draws and beside none: however slowly each goes, every one shows
its window (or its failure box) and paints it, and none ends itself; the
start-up's guard ends only a start that has stopped moving. The toolkit is
made to say something as it starts: the guard holds what it says until the
first paint, so a program's first words on standard error tell that its
guard has stood down."""
import os
import subprocess
import sys
import threading

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
AT_ONCE = 50
# Long enough for fifty starts to share one core.
TIMEOUT = 200.0
history = subprocess.run([make_history, "32767", "7"], check=True, capture_output=True).stdout
core = sorted(os.sched_getaffinity(0))[0]


def read_all(program):
    program.said = b""
    for chunk in iter(lambda: program.process.stderr.read1(4096), b""):
        program.said += chunk


for what, text in (("a history of 32,767 draws", history), ("no history", None)):
    programs = [e2e.Program(exe, text, env={"QT_LOGGING_RULES": "qt.qpa.*=true"}) for _ in range(AT_ONCE)]
    try:
        for program in programs:
            program.process = subprocess.Popen(
                [program.exe], env=program.env, cwd="/", stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                preexec_fn=lambda: os.sched_setaffinity(0, {core}))
            threading.Thread(target=read_all, args=(program,), daemon=True).start()
        waiting = list(programs)

        def all_painted():
            for program in list(waiting):
                if program.process.poll() is not None or (program.said and program.visible_windows()):
                    waiting.remove(program)
            return not waiting
        e2e.wait_for("every window of %s painted" % what, all_painted, timeout=TIMEOUT, interval=0.5)
        ended = [(p.process.returncode, p.said.decode(errors="replace")[-200:])
                 for p in programs if p.process.poll() is not None]
        e2e.check(not ended, "%s: all %d started at once on one core show and paint their window: %r"
                  % (what, AT_ONCE, ended[:3]))
    finally:
        for program in programs:
            program.close()
print("1 passed, 0 failed")
