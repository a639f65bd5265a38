"""Started with standard input, output or error closed, the program takes
that descriptor for the null device before anything else can: the display's
connection never takes it, and the toolkit's messages, held until the window
has painted and then written to standard error, never reach the X server.
Every write of a message is traced while the window comes up; the toolkit is
made to say much (QT_LOGGING_RULES)."""
import os
import re
import subprocess
import sys

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "100"], check=True, capture_output=True).stdout
# Each message of the toolkit's logging categories begins with its category.
MESSAGE = re.compile(r'^\d+ +(write|writev|sendmsg|sendto)\((\d+), .*qt\.qpa')

for closed in (0, 1, 2):
    what = "descriptor %d closed" % closed
    program = e2e.Program(exe, history, env={"QT_LOGGING_RULES": "qt.qpa.*=true"})
    trace = os.path.join(e2e.artifacts_dir(), "closed-descriptor-%d.strace" % closed)
    try:
        # strace, traced, writes to its own file; the program starts without the descriptor.
        program.process = subprocess.Popen(
            ["strace", "-f", "-qq", "-s", "64", "-o", trace, "-e", "trace=write,writev,sendmsg,sendto",
             "--", "sh", "-c", 'exec "$0" %d>&-' % closed, program.exe],
            env=program.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = e2e.wait_for("the window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "蓝号排除"], capture_output=True, text=True).stdout.split())
        pid = int(subprocess.run(["xdotool", "getwindowpid", window[0]], capture_output=True, text=True,
                                 check=True).stdout)
        target = os.readlink("/proc/%d/fd/%d" % (pid, closed))
        e2e.check(target == "/dev/null", "%s: it is the null device: %s" % (what, target))

        def written():
            found = [MESSAGE.match(line) for line in open(trace, errors="replace")]
            return [m for m in found if m]
        writes = e2e.wait_for("the held messages written", written)
        descriptors = sorted({int(m.group(2)) for m in writes})
        e2e.check(descriptors == [2], "%s: the toolkit's messages go to descriptor 2 alone: %r" % (what, descriptors))
        os.kill(pid, 15)
    finally:
        try:
            program.process.wait(10)
        except subprocess.TimeoutExpired:
            program.process.kill()
            program.process.wait()
        program.close()
print("1 passed, 0 failed")
