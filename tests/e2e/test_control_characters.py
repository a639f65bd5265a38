"""A control character in a field reaches the screen reader as its visible
symbol (a NUL as U+2400, a tab as U+2409), not cutting the text there; the
copy keeps the text as the file has it."""
import subprocess
import sys

import pyatspi

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
generated = subprocess.run([make_history, "5", "3"], check=True, capture_output=True).stdout
# A NUL inside the issue and after a red (read as 27), a tab inside a red
# (read as 19, as blanks are skipped), and a NUL inside the blue, which the
# draw before tells in each exclusion's verdict.
history = generated + b"2008\x00131 27\x00 05 1\t9 31 12 22 0\x009\r\n"
program = e2e.Program(exe, history).start()
try:
    app = program.application()
    table = e2e.wait_for("the table", lambda: e2e.find(app, pyatspi.ROLE_TABLE))
    t = table.queryTable()
    last = t.nRows - 1
    e2e.check(t.getRowHeader(last).name == "2008\u2400131", "the issue's NUL is read as ␀: %r"
              % t.getRowHeader(last).name)
    cells = [t.getAccessibleAt(last, c).name for c in range(3)]
    e2e.check(cells == ["27\u2400", "05", "1\u24099"], "a red's NUL and tab are read as ␀ and ␉: %r" % cells)
    verdict = t.getAccessibleAt(last - 1, 13).description
    e2e.check("下期蓝号 0\u24009" in verdict and "\n" in verdict,
              "the verdict before it reads the blue's NUL as ␀, on lines of its own: %r" % verdict)

    # The first red alone, selected with the mouse and copied.
    e = t.getAccessibleAt(last, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(e.x + e.width // 2), str(e.y + e.height // 2), "click", "1",
                    "key", "ctrl+c"], check=True)
    copied = e2e.wait_for("the copied cell", lambda: subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=5).stdout, timeout=5)
    # A copied row begins with its issue.
    e2e.check(copied == b"2008\x00131\t27\x00", "the copy keeps the NULs: %r" % copied)
finally:
    program.close()
print("1 passed, 0 failed")
