"""Without a usable runtime folder (XDG_RUNTIME_DIR unset, naming a folder
that does not exist, or one of mode 0755) the program makes none for the
toolkit, which would make one beneath the folder for temporary files or at
the path named: every call that makes, opens for writing or removes a file
is traced while the window comes up, and the home, the folder for temporary
files and the missing path stay as they were."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "100"], check=True, capture_output=True).stdout
CALLS = "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,rmdir"
WRITING = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")


def changing(call):
    """Whether a traced call made, removed or opened a file for writing."""
    if call.startswith(("mkdir", "rename", "unlink", "rmdir")):
        return not re.search(r"= -1 ", call)
    return call.startswith(("open", "creat")) and bool(WRITING.search(call))


for case in ("unset", "missing", "mode 0755"):
    scratch = tempfile.mkdtemp(prefix="bluex-runtime-")
    home, tmp = os.path.join(scratch, "home"), os.path.join(scratch, "tmp")
    os.mkdir(home, 0o700)
    os.mkdir(tmp, 0o700)
    runtime = os.path.join(scratch, "runtime")
    if case == "mode 0755":
        os.mkdir(runtime)
        os.chmod(runtime, 0o755)
    program = e2e.Program(exe, history, env={"HOME": home, "TMPDIR": tmp})
    if case == "unset":
        del program.env["XDG_RUNTIME_DIR"]
    else:
        program.env["XDG_RUNTIME_DIR"] = runtime
    traces = os.path.join(e2e.artifacts_dir(), "runtime-%s.strace" % case.replace(" ", "-"))
    for old in glob.glob(traces + ".*"):
        os.remove(old)
    try:
        # One file per thread: no call is split across lines.
        program.process = subprocess.Popen(["strace", "-ff", "-qq", "-o", traces, "-e", CALLS, program.exe],
                                           env=program.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = e2e.wait_for("the window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "蓝号排除"], capture_output=True, text=True).stdout.split())
        pid = int(subprocess.run(["xdotool", "getwindowpid", window[0]], capture_output=True, text=True,
                                 check=True).stdout)
        os.kill(pid, 15)
        program.process.wait(10)
        calls = [line for name in glob.glob(traces + ".*") for line in open(name, errors="replace")]
        e2e.check(any("HisData.txt" in c for c in calls), "%s: the trace shows the history opened" % case)
        changed = [c.strip() for c in calls if changing(c)]
        e2e.check(not changed, "%s: nothing is made, opened for writing or removed: %r" % (case, changed[:3]))
        made = sorted(os.listdir(home) + os.listdir(tmp))
        e2e.check(not made, "%s: the home and the folder for temporary files stay empty: %r" % (case, made))
        e2e.check(case == "mode 0755" or not os.path.exists(runtime), "%s: the runtime folder is not made" % case)
    finally:
        if program.process.poll() is None:
            program.process.kill()
            program.process.wait()
        program.close()
        shutil.rmtree(scratch, ignore_errors=True)
print("1 passed, 0 failed")
