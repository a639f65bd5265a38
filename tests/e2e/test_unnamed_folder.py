"""Started deep inside a folder whose path the system cannot name (longer
than a path may be), the program shows the failure that says so and opens
no file by any other path, though a HisData.txt lies beside it."""
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
top = tempfile.mkdtemp(prefix="bluex-deep-")
names = ["d" * 200] * 26  # 5,226 bytes below top
fd = os.open(top, os.O_DIRECTORY)
for name in names:
    os.mkdir(name, dir_fd=fd)
    inner = os.open(name, os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = inner


def put(name, data, mode):
    out = os.open(name, os.O_WRONLY | os.O_CREAT, mode, dir_fd=fd)
    os.write(out, data)
    os.close(out)


with open(exe, "rb") as f:
    put("blue-exclusion", f.read(), 0o755)
put("HisData.txt", subprocess.run([make_history, "10"], check=True, capture_output=True).stdout, 0o644)
os.close(fd)

program = e2e.Program(exe)
try:
    def walk_down():
        # One folder at a time, as no whole path can be given.
        os.chdir(top)
        for name in names:
            os.chdir(name)

    program.process = subprocess.Popen(["./blue-exclusion"], env=program.env, preexec_fn=walk_down,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    app = program.application()
    alert = e2e.wait_for("the message box", lambda: e2e.find(app, pyatspi.ROLE_ALERT))
    labels = [label.name for label in e2e.find_all(alert, pyatspi.ROLE_LABEL)]
    e2e.check(any(l.startswith("文件未找到") and "文件夹" in l for l in labels),
              "the box says the program's folder cannot be named: %r" % labels)
    e2e.check(e2e.find(app, pyatspi.ROLE_TABLE) is None, "no table exists")
    e2e.find(alert, pyatspi.ROLE_PUSH_BUTTON).queryAction().doAction(0)
    e2e.check(program.wait_exit() == 1, "the program exits 1 after the box")
finally:
    program.close()
    subprocess.run(["rm", "-rf", top])
print("1 passed, 0 failed")
