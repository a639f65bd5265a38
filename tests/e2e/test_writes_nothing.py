"""The program opens HisData.txt read-only, leaves its bytes as they were,
and creates nothing beside itself: every call that opens or changes a file
is traced while the window comes up."""
import os
import subprocess
import sys

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "500", "3"], check=True, capture_output=True).stdout
program = e2e.Program(exe, history)
trace = os.path.join(e2e.artifacts_dir(), "writes-nothing.strace")
before = sorted(os.listdir(program.dir))
try:
    program.process = subprocess.Popen(
        ["strace", "-f", "-qq", "-o", trace,
         "-e", "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,unlink,unlinkat,"
               "truncate,ftruncate,link,linkat,symlink,symlinkat",
         program.exe], env=program.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The traced process is strace: find the window by its title.
    e2e.wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "蓝号排除"], capture_output=True, text=True).stdout.split())
finally:
    # End the traced program; strace then ends with it.
    children = subprocess.run(["pgrep", "-P", str(program.process.pid)], capture_output=True,
                              text=True).stdout.split()
    for pid in children:
        os.kill(int(pid), 15)
    try:
        program.process.wait(10)
    except subprocess.TimeoutExpired:
        program.process.kill()
        program.process.wait()

calls = open(trace).read().splitlines()
opens = [c for c in calls if "HisData.txt" in c]
e2e.check(opens, "the trace shows HisData.txt being opened")
e2e.check(all("O_RDONLY" in c and "O_WRONLY" not in c and "O_RDWR" not in c and "O_CREAT" not in c
              for c in opens), "HisData.txt is opened read-only: %r" % opens)
beside = [c for c in calls if program.dir in c and "HisData.txt" not in c and program.exe not in c]
changing = [c for c in beside if any(w in c for w in ("O_WRONLY", "O_RDWR", "O_CREAT", "mkdir", "rename",
                                                      "unlink", "truncate", "link("))]
e2e.check(not changing, "nothing beside the program is created or changed: %r" % changing[:3])
e2e.check(sorted(os.listdir(program.dir)) == before, "the folder holds what it held")
with open(program.history_path, "rb") as f:
    e2e.check(f.read() == history, "HisData.txt keeps its bytes")
program.close()
print("1 passed, 0 failed")
