"""Without a display the program says so in one line on standard error and
exits 1, before the toolkit could abort; it opens no window."""
import os
import shutil
import subprocess
import sys
import tempfile

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
folder = tempfile.mkdtemp(prefix="bluex-no-display-")
try:
    copy = os.path.join(folder, os.path.basename(exe))
    shutil.copy2(exe, copy)
    with open(os.path.join(folder, "HisData.txt"), "wb") as f:
        f.write(subprocess.run([make_history, "10"], check=True, capture_output=True).stdout)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([copy], env=env, capture_output=True, timeout=e2e.TIMEOUT)
    e2e.check(done.returncode == 1, "the program exits 1: %d" % done.returncode)
    lines = done.stderr.decode().splitlines()
    e2e.check(len(lines) == 1 and "DISPLAY" in lines[0], "one line on standard error names the display: %r" % lines)
    e2e.check(done.stdout == b"", "nothing on standard output")
finally:
    shutil.rmtree(folder, ignore_errors=True)
print("1 passed, 0 failed")
