"""On a platform that shows no window (offscreen, minimal) a failure is told
on standard error, the box's title and message (the missing history's path,
then where to put the file), and the program exits 1 at once instead of
waiting on a box nobody can see. A folder named with a line feed, an ESC
and a byte that is not UTF-8 keeps the line one line and the terminal
still: ␊, ␛ and \\xFF."""
import os
import shutil
import subprocess
import sys
import time

import e2e

exe = sys.argv[1]
for platform in ("offscreen", "minimal"):
    program = e2e.Program(exe, env={"QT_QPA_PLATFORM": platform})
    try:
        started = time.monotonic()
        done = subprocess.run([program.exe], env=program.env, capture_output=True, timeout=e2e.TIMEOUT)
        seconds = time.monotonic() - started
        lines = done.stderr.decode().splitlines()
        e2e.check(done.returncode == 1 and seconds < 5, "%s: status %d after %.1f s"
                  % (platform, done.returncode, seconds))
        want = ["蓝号排除：文件未找到：" + program.history_path,
                "请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + program.dir]
        e2e.check(lines == want and done.stdout == b"",
                  "%s: the missing history and its remedy on standard error: %r" % (platform, lines))
    finally:
        program.close()

program = e2e.Program(exe, env={"QT_QPA_PLATFORM": "offscreen"})
try:
    folder = os.path.join(program.dir.encode(), b"a\nb\x1bc\xff")
    os.mkdir(folder)
    inside = os.path.join(folder, os.path.basename(program.exe).encode())
    shutil.copy2(program.exe, inside)
    done = subprocess.run([inside], env=program.env, capture_output=True, timeout=e2e.TIMEOUT)
    shown = program.dir + "/a␊b␛c\\xFF"
    want = ["蓝号排除：文件未找到：" + shown + "/HisData.txt",
            "请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + shown]
    lines = done.stderr.decode().splitlines()
    e2e.check(done.returncode == 1 and lines == want, "the strange folder's line: %r" % lines)
finally:
    program.close()
print("2 passed, 0 failed")
