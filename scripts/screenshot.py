"""screenshot.py EXE OUT [SCENE]: the window of EXE on the real draws, with
the tooltip of the header of the grid's column 14 (exclusion slot 5)
showing (SCENE header), or with a new draw added at the top and the tooltip
of the last row's first exclusion showing (SCENE last-row-warning), saved as
OUT. Run by screenshot.sh on an X server of its own."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e  # noqa: E402

exe, out = sys.argv[1], sys.argv[2]
scene = sys.argv[3] if len(sys.argv) > 3 else "header"
history = e2e.real_draws()
if scene == "last-row-warning":
    history = b"2026097 02 11 17 22 28 31 05\r\n" + history
program = e2e.Program(exe, history).start()
try:
    table, t = e2e.table_of(program)
    time.sleep(0.5)
    # Qt shows tooltips in the active window; there is no window manager to
    # make it so.
    e2e.focus(program.visible_windows()[0])
    shown = t.getColumnHeader(13) if scene == "header" else t.getAccessibleAt(t.nRows - 1, 13)
    x, y, w, h = e2e.extents(shown)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2 - 2), str(y + h // 2), "sleep", "0.2",
                    "mousemove", str(x + w // 2), str(y + h // 2)], check=True)
    windows = e2e.wait_for("the tooltip", lambda: len(program.visible_windows()) > 1 and program.visible_windows())
    time.sleep(0.5)
    boxes = [e2e.window_geometry(shown) for shown in windows]
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[0] + b[2] for b in boxes), max(b[1] + b[3] for b in boxes)
    root = os.path.join(program.dir, "root.png")
    subprocess.run([e2e.imagemagick("import"), "-window", "root", root], check=True)
    # The windows on white, not on the server's black root.
    command = [e2e.imagemagick("convert"), "-size", "%dx%d" % (right - left, bottom - top), "xc:white"]
    for bx, by, bw, bh in boxes:
        command += ["(", root, "-crop", "%dx%d+%d+%d" % (bw, bh, bx, by), "+repage", ")",
                    "-geometry", "+%d+%d" % (bx - left, by - top), "-composite"]
    subprocess.run(command + [out], check=True)
    print("wrote %s: %d x %d" % (out, right - left, bottom - top))
finally:
    program.close()
