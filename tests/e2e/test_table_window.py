"""The window beside a small history, as a person and a screen reader meet
it: every cell's text and colour, the column widths, the fixed header row
and issue column, and the latest draw in view at start."""
import os
import re
import subprocess
import sys

import pyatspi

import e2e

exe, make_history = sys.argv[1], sys.argv[2]
scale = float(os.environ.get("E2E_SCALE", "1"))

LAST = ["2008131 27 05 19 31 12 22 09", "2008132 05 12 19 22 27 31 12"]
generated = subprocess.run([make_history, "60", "11"], check=True, capture_output=True).stdout.decode()
history = generated + "\r\n".join(LAST) + "\r\n"
rows_expected = 62

env = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}
program = e2e.Program(exe, history, env).start()


def classify(counts):
    """The text colour a cell shows: red, magenta, blue, dark (the default) or none."""
    votes = {"red": 0, "magenta": 0, "blue": 0, "dark": 0}
    for (r, g, b), n in counts.items():
        if r - max(g, b) > 70 and abs(g - b) < 60:
            votes["red"] += n
        elif min(r, b) - g > 70 and abs(r - b) < 60:
            votes["magenta"] += n
        elif b - max(r, g) > 70:
            votes["blue"] += n
        elif max(r, g, b) < 130 and max(r, g, b) - min(r, g, b) < 30:
            votes["dark"] += n
    best = max(votes, key=votes.get)
    return best if votes[best] >= 3 else "none"


try:
    app = program.application()
    table = e2e.wait_for("the table", lambda: e2e.find(app, pyatspi.ROLE_TABLE))
    t = table.queryTable()
    e2e.check((t.nRows, t.nColumns) == (rows_expected, 18),
              "the table has %d draw rows and 18 scrolling columns: %d x %d" % (rows_expected, t.nRows, t.nColumns))
    program.painted()

    # Texts as a screen reader reads them.
    headers = [t.getColumnHeader(c).name for c in range(t.nColumns)]
    e2e.check(headers == ["红1", "红2", "红3", "红4", "红5", "红6"] * 2 + ["蓝", "", "", "", "", ""],
              "column headers: %r" % headers)
    row = lambda r: [t.getAccessibleAt(r, c).name for c in range(t.nColumns)]
    e2e.check(t.getRowHeader(rows_expected - 2).name == "2008131", "row header of draw 2008131")
    e2e.check(row(rows_expected - 2) == ["27", "05", "19", "31", "12", "22", "05", "12", "19", "22", "27", "31",
                                          "09", "12", "15", "12", "12", "01"], "cells of draw 2008131")
    e2e.check(row(rows_expected - 1)[13:] == ["11", "13", "12", "12", "01"], "exclusions of draw 2008132")
    described = [t.getRowHeader(r).description for r in (0, rows_expected - 2, rows_expected - 1)]
    e2e.check(described[:2] == ["期号", "期号"] and re.fullmatch(
        r"期号，下期排除：01 11 12 13\n以往整组排除成功 \d+/%d 期（[\d.]+%%），随机约 [\d.]+ 期（[\d.]+%%）\n"
        r"(与随机无明显差别|明显好于随机|明显差于随机)：.*（p (≈ [\d.]+|< 0\.0001)）" % (rows_expected - 1), described[2]),
              "row headers tell the issue column's title, the last also the next draw's exclusions and their record: %r"
              % described)
    # What a screen reader reads after the texts: a column's record, an
    # exclusion's derivation and verdict.
    records = [t.getColumnHeader(c).description.split("\n")[1] for c in range(13, 18)]
    e2e.check(all(re.fullmatch(r"失败 \d+/%d" % (rows_expected - 1), record) for record in records),
              "exclusion headers tell their records over %d trials: %r" % (rows_expected - 1, records))
    told = t.getAccessibleAt(rows_expected - 2, 13).description
    e2e.check(told.startswith("第 5 号排除 = ") and told.endswith("\n排除失败：下期蓝号 12"),
              "an exclusion tells how it came out and that it failed: %r" % told)
    told = t.getAccessibleAt(rows_expected - 1, 17).description
    e2e.check(told.endswith("\n待开奖"), "the latest draw's exclusions are pending: %r" % told)

    def extents(acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    viewport_top = extents(t.getColumnHeader(0))[1] + extents(t.getColumnHeader(0))[3]
    table_box = extents(table)

    def shown(r):
        x, y, w, h = extents(t.getAccessibleAt(r, 0))
        return y >= viewport_top and y + h <= table_box[1] + table_box[3]

    windows = program.visible_windows()
    e2e.check(len(windows) == 1, "one window is shown")
    wx, wy, ww, wh = e2e.window_geometry(windows[0])
    e2e.check((ww, wh) == (round(640 * scale), round(450 * scale)),
              "the client area is 640 by 450 at scale %g: %d x %d" % (scale, ww, wh))
    tx, ty, tw, th = table_box
    e2e.check(tx >= 0 and ty >= 0 and tx + tw <= 640 and ty + th <= 450,
              "the table lies within the client area: %r" % (table_box,))
    e2e.check(shown(rows_expected - 1), "the latest draw is in view at start")
    e2e.check(not shown(0), "the first draw is scrolled out of view at start")

    # Widths at 15 twips a pixel: the issue column 37 pixels, the others 27.
    header0 = extents(t.getRowHeader(rows_expected - 1))
    xs = [extents(t.getAccessibleAt(rows_expected - 1, c))[0] for c in range(t.nColumns)]
    steps = {xs[i + 1] - xs[i] for i in range(len(xs) - 1)}
    # The accessibility tree speaks in device-independent pixels.
    e2e.check(steps == {27}, "scrolling columns are 27 pixels apart: %r" % steps)
    e2e.check(abs(header0[2] - 37) <= 1, "the issue column is 37 pixels wide: %d" % header0[2])

    # Colours on screen.
    shot = e2e.Screenshot("table-window-scale%g" % scale)

    def on_screen(box):
        return tuple(round(v * scale) for v in box)

    def colour(r, c):
        box = extents(t.getAccessibleAt(r, c) if c >= 0 else t.getRowHeader(r))
        x, y, w, h = on_screen(box)
        inset = round(2 * scale)
        return classify(shot.colours_in(x + inset, y + inset, w - 2 * inset, h - 2 * inset))

    r = rows_expected - 2
    got = [colour(r, c) for c in range(-1, t.nColumns)]
    want = ["dark"] + ["red"] * 6 + ["magenta"] * 6 + ["blue"] + ["red", "dark", "red", "red", "dark"]
    e2e.check(got == want, "colours of draw 2008131: %r" % got)
    got = [colour(r + 1, c) for c in range(13, t.nColumns)]
    e2e.check(got == ["dark"] * 5, "the latest draw's exclusions are uncoloured: %r" % got)
    top_left = colour(rows_expected - 1 - 3, 0)
    e2e.check(top_left == "red", "no focus or selection hides a red: %s" % top_left)

    # On screen every length scales: grid lines 27 * scale pixels apart.
    x0, y0, w0, h0 = on_screen(extents(t.getAccessibleAt(r, 0)))
    line_y = y0 + h0 // 2
    lines = [x for x in range(x0 - 2, x0 + round(27 * scale) * 5)
             if shot.pixel(x, line_y) == (192, 192, 192)]
    runs = [x for i, x in enumerate(lines) if i == 0 or lines[i - 1] != x - 1]
    gaps = {b - a for a, b in zip(runs, runs[1:])}
    e2e.check(gaps == {round(27 * scale)}, "grid lines in RGB(192, 192, 192), %d pixels apart: %r"
              % (round(27 * scale), gaps))

    # Draw 2008131's and 2008132's first two reds, selected with the mouse
    # and copied with the platform's copy key.
    def centre(r, c):
        x, y, w, h = on_screen(extents(t.getAccessibleAt(r, c)))
        return str(x + w // 2), str(y + h // 2)

    subprocess.run(["xdotool", "mousemove", *centre(r, 0), "click", "1"], check=True)
    subprocess.run(["xdotool", "mousemove", *centre(r + 1, 1), "keydown", "shift", "click", "1", "keyup", "shift",
                    "key", "ctrl+c"], check=True)
    copied = e2e.wait_for("the copied cells", lambda: subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True, timeout=5).stdout, timeout=5)
    e2e.check(copied == "2008131\t27\t05\n2008132\t05\t12", "Ctrl+C copies the selected block: %r" % copied)
    e2e.check(len(program.visible_windows()) == 1, "still one window")
    everything = e2e.descendants(app)
    e2e.check(all(role not in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_TOOL_BAR) for _, role in everything),
              "no menu bar or tool bar")
    buttons = [b.name for b, role in everything if role == pyatspi.ROLE_PUSH_BUTTON and b.name not in ("", "期号")]
    e2e.check(not buttons, "no button but the table's corner: %r" % buttons)

    # Scrolling to the first draw with the mouse wheel moves the rows, not
    # the header row or the issue column.
    head_before = extents(t.getColumnHeader(0))
    x, y, w, h = extents(t.getAccessibleAt(r, 3))
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2),
                    "click", "--repeat", "40", "--delay", "10", "4"], check=True)
    e2e.wait_for("the first draw in view", lambda: shown(0), timeout=5)
    e2e.check(extents(t.getColumnHeader(0)) == head_before, "the header row stays in place")
    e2e.check(extents(t.getRowHeader(0))[0] == header0[0], "the issue column stays in place")
    e2e.check(t.getRowHeader(0).name == generated.split()[0], "the first draw's issue shows")
    e2e.Screenshot("table-window-scale%g-top" % scale)
finally:
    program.close()
print("1 passed, 0 failed")
