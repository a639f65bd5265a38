"""Without HisData.txt the program shows a message box naming the missing
path and, on a line of its own, the folder to put the file into; it shows no
main window, and exits non-zero once the box is dismissed."""
import sys

import pyatspi

import e2e

exe = sys.argv[1]
program = e2e.Program(exe).start()
try:
    app = program.application()
    alert = e2e.wait_for("the message box", lambda: e2e.find(app, pyatspi.ROLE_ALERT))
    e2e.check(alert.name == "蓝号排除", "the box has the window's title")
    labels = [label.name for label in e2e.find_all(alert, pyatspi.ROLE_LABEL)]
    want = "文件未找到：" + program.history_path + "\n请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + program.dir
    e2e.check(want in labels, "the box names the missing path and where to put the file: %r" % labels)
    e2e.check(e2e.find(app, pyatspi.ROLE_TABLE) is None, "no table exists")

    # Once the box is drawn, a main window shown before it would be mapped.
    program.painted()
    windows = program.visible_windows()
    e2e.check(len(windows) == 1, "one window is shown: %r" % windows)
    x, y, width, height = e2e.window_geometry(windows[0])
    e2e.check((width, height) != (640, 450), "the shown window is the box, not the main window")
    e2e.Screenshot("missing-history")

    e2e.check(program.process.poll() is None, "the program waits while the box is open")
    button = e2e.find(alert, pyatspi.ROLE_PUSH_BUTTON)
    button.queryAction().doAction(0)
    code = program.wait_exit()
    e2e.check(code != 0, "the program exits non-zero (%d) after the box" % code)
finally:
    program.close()
print("1 passed, 0 failed")
