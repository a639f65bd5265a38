"""The display's causes, as they are: an X server killed under the shown
window ends the program with status 1 and its own line after the toolkit's;
an X server that never answers (stopped before the program starts) ends the
start 10 s after its last step with the line that says the display did not
answer. Each runs on an X server of its own, started here."""
import os
import signal
import subprocess
import sys
import time

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "100"], check=True, capture_output=True).stdout
LOST = "蓝号排除：与显示器的连接断了，程序结束"
SILENT = "蓝号排除：启动已停滞 10 秒，窗口未能显示，程序结束（显示器没有回应）"


def x_server():
    """An X server of its own, once it accepts clients, and its display."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               "-auth", os.environ["XAUTHORITY"]], pass_fds=[write],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    return server, display


def own_lines(program):
    return [l for l in program.output().splitlines() if l.strip()]


# Killed under the shown window.
server, display = x_server()
program = e2e.Program(exe, history, env={"DISPLAY": display})
try:
    program.start()
    e2e.wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid)], capture_output=True, text=True,
        env=dict(os.environ, DISPLAY=display)).stdout.split())
    server.kill()
    server.wait()
    code = program.wait_exit()
    lines = own_lines(program)
    e2e.check(code == 1 and lines and lines[-1] == LOST,
              "killed under the window: status %d, the program's line last: %r" % (code, lines))
finally:
    program.close()
    if server.poll() is None:
        server.kill()
        server.wait()

# Stopped before the start: the display takes the connection and never answers.
server, display = x_server()
program = e2e.Program(exe, history, env={"DISPLAY": display})
try:
    server.send_signal(signal.SIGSTOP)
    started = time.monotonic()
    program.start()
    code = program.wait_exit(timeout=30)
    seconds = time.monotonic() - started
    lines = own_lines(program)
    e2e.check(code == 1 and lines == [SILENT] and seconds < 15,
              "a display that never answers: status %d after %.1f s: %r" % (code, seconds, lines))
finally:
    program.close()
    server.send_signal(signal.SIGCONT)
    server.kill()
    server.wait()
print("1 passed, 0 failed")
