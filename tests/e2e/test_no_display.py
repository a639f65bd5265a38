"""Without a display, or with one the toolkit cannot open (no server at that
address, a Wayland display without the Wayland platform, a platform that
does not exist), the program says so in one line on standard error, naming
what it tried (or, for a platform that starts but has no screen, that the
platform failed), and exits 1 at once, before the toolkit could abort; it opens
no window. The line is in the charset of the user's locale where that
charset holds it, and in UTF-8 where it does not. The X server this test
runs on is left out of each run's environment."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
folder = tempfile.mkdtemp(prefix="bluex-no-display-")
NONE = "蓝号排除：没有可显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）"
TRIED = "蓝号排除：打不开可显示窗口的显示器（试过 %s）"
CASES = [
    ({}, NONE),
    ({"DISPLAY": ":987"}, TRIED % "DISPLAY=:987"),
    ({"WAYLAND_DISPLAY": "wayland-987"}, TRIED % "WAYLAND_DISPLAY=wayland-987"),
    ({"QT_QPA_PLATFORM": "xcb"}, TRIED % "QT_QPA_PLATFORM=xcb"),
    ({"QT_QPA_PLATFORM": "nonesuch"}, TRIED % "QT_QPA_PLATFORM=nonesuch"),
    ({"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":987"}, TRIED % "QT_QPA_PLATFORM=xcb，DISPLAY=:987"),
    # A control character in a value is shown, not written.
    ({"DISPLAY": ":987\n"}, TRIED % "DISPLAY=:987\u240a"),
    # A platform that starts, then has no screen to show a window on.
    ({"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0"}, "蓝号排除：图形界面启动时中止了，窗口未能显示（图形界面的平台插件未能启动）"),
]
# (locale, the charset its lines are read in, variables, line): Big5 holds
# traditional characters alone, not the simplified ones of the lines, so
# they stay UTF-8 there.
CHARSETS = [
    ("zh_CN.GB18030", "gb18030", {}, NONE),
    ("zh_CN.GB18030", "gb18030", {"DISPLAY": ":987\n"}, TRIED % "DISPLAY=:987\u240a"),
    ("zh_TW.BIG5", "utf-8", {"DISPLAY": ":987"}, TRIED % "DISPLAY=:987"),
    ("C", "utf-8", {}, NONE),
]
LOCALES = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().split()
try:
    copy = os.path.join(folder, os.path.basename(exe))
    shutil.copy2(exe, copy)
    with open(os.path.join(folder, "HisData.txt"), "wb") as f:
        f.write(subprocess.run([make_history, "10"], check=True, capture_output=True).stdout)
    bare = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    for variables, line in CASES:
        started = time.monotonic()
        done = subprocess.run([copy], env=dict(bare, **variables), capture_output=True, timeout=e2e.TIMEOUT)
        seconds = time.monotonic() - started
        lines = done.stderr.decode().splitlines()
        e2e.check(done.returncode == 1 and lines == [line] and done.stdout == b"" and seconds < 5,
                  "%r: status %d after %.1f s, one line on standard error: %r"
                  % (variables, done.returncode, seconds, lines))
    for locale, charset, variables, line in CHARSETS:
        if locale != "C" and locale.lower().replace("-", "") not in LOCALES:
            print("SKIP: no %s locale" % locale, flush=True)
            continue
        environment = dict({k: v for k, v in bare.items() if not k.startswith("LC_")}, LANG=locale, **variables)
        done = subprocess.run([copy], env=environment, capture_output=True, timeout=e2e.TIMEOUT)
        try:
            lines = done.stderr.decode(charset).splitlines()
        except UnicodeDecodeError:
            lines = ["not %s: %r" % (charset, done.stderr)]
        e2e.check(done.returncode == 1 and lines == [line],
                  "%s, %r: the line read back as %s: %r" % (locale, variables, charset, lines))
finally:
    shutil.rmtree(folder, ignore_errors=True)
print("1 passed, 0 failed")
