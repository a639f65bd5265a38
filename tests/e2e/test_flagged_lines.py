"""A history with a line that is no well-formed draw and a draw given twice,
as a person and a screen reader meet it: the flagged issues tell what is
wrong with their lines on a background of their own, and the table's corner
tells the whole file."""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

import e2e

exe = sys.argv[1]

LINES = ["2026001 27 05 19 31 12 22 09",
         "2026002 05 12 19 22 27 31",
         "2026003 01 02 03 04 05 06 07",
         "2026003 01 02 03 04 05 06 07",
         "2026004 05 12 19 22 27 31 12"]

program = e2e.Program(exe, "\r\n".join(LINES) + "\r\n").start()
try:
    app = program.application()
    table = e2e.wait_for("the table", lambda: e2e.find(app, pyatspi.ROLE_TABLE))
    t = table.queryTable()
    e2e.check(t.nRows == len(LINES), "the table shows every line: %d rows" % t.nRows)
    program.painted()

    described = [t.getRowHeader(r).description for r in range(t.nRows)]
    e2e.check(described[1] == "期号，第 2 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“31”当作蓝号",
              "the line without its blue tells it: %r" % described[1])
    e2e.check(described[3] == "期号，第 4 行的期号与上一行相同，这一期可能重复了",
              "the draw given twice tells it: %r" % described[3])
    e2e.check([described[r] for r in (0, 2)] == ["期号", "期号"], "the well-formed draws tell no flag")

    # The bus shows the corner as an empty cell: what it tells is the table's
    # description there.
    told = table.description
    e2e.check(told == "共 5 期，2 行有问题：2026002（第 2 行）、2026003（第 4 行）",
              "the table tells the whole file as its corner does: %r" % told)

    shot = e2e.Screenshot("flagged-lines")

    def header_box(r):
        # The row's place from its cells, as Qt reports a row header's y in
        # device pixels once they differ from logical ones.
        hx, _, hw, _ = t.getRowHeader(r).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        cell = t.getAccessibleAt(r, 0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return hx + 2, cell.y + 2, hw - 4, cell.height - 4

    def flag_coloured(r):
        """The share of the issue cell's pixels in a light warm tint, where a
        header is grey."""
        counts = shot.colours_in(*header_box(r))
        warm = sum(n for (red, green, blue), n in counts.items() if min(red, green) >= 210 and red - blue >= 40)
        return warm / max(sum(counts.values()), 1)

    shares = [round(flag_coloured(r), 2) for r in range(t.nRows)]
    e2e.check(all(shares[r] > 0.5 for r in (1, 3)) and all(shares[r] < 0.05 for r in (0, 2, 4)),
              "the flagged issues alone show the flag's background: %r" % shares)

    def background_rows(r):
        """The colours of each row of the issue cell that its text leaves
        alone (no dark pixel in it), top to bottom."""
        x, y, w, h = header_box(r)
        rows = [{shot.pixel(xx, yy) for xx in range(x, x + w)} for yy in range(y, y + h)]
        return [row for row in rows if all(max(p) >= 130 for p in row)]

    flat = [background_rows(r) for r in (1, 3)]
    e2e.check(all(len(rows) >= 4 and all(row == {(255, 235, 156)} for row in rows) for rows in flat),
              "the flag's background is flat RGB(255, 235, 156), no shading from top to bottom: %r"
              % [sorted(set().union(*rows)) for rows in flat])
    dark = [sum(n for p, n in shot.colours_in(*header_box(r)).items() if max(p) < 130) for r in (1, 3)]
    e2e.check(all(n >= 10 for n in dark), "the flagged issues' texts show dark on it: %r pixels" % dark)

    def tooltips():
        """The tooltips' texts, or None where one comes or goes under the walk."""
        try:
            return [w.name for w in e2e.find_all(app, pyatspi.ROLE_TOOL_TIP)]
        except GLib.GError:
            return None

    def tooltip_at(x, y):
        """The tooltip shown after the mouse comes to rest at (x, y), once the
        one shown before is gone: the mouse leaves the window first."""
        subprocess.run(["xdotool", "mousemove", "1000", "900"], check=True)
        e2e.wait_for("no tooltip", lambda: tooltips() == [], timeout=5)
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
        return e2e.wait_for("a tooltip", tooltips, timeout=5)

    # A tooltip shows in the active window.
    subprocess.run(["xdotool", "windowfocus", "--sync", str(program.visible_windows()[0])], check=True)
    box = table.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y, w, h = header_box(1)
    tips = tooltip_at(x + w // 2, y + h // 2)
    e2e.check(tips == ["2026002\n第 2 行有 7 项，应为 8 项：期号、6 个红号和蓝号；表中把最后一项“31”当作蓝号"],
              "hovering the flagged issue tells it: %r" % tips)
    tips = tooltip_at(box.x + 10, box.y + 5)
    e2e.check(len(tips) == 1 and tips[0].startswith("共 5 期，2 行有问题：2026002（第 2 行）、2026003（第 4 行）\n文件：" +
                                                     program.history_path + "\n最后修改："),
              "hovering the corner tells it, and the file it shows: %r" % tips)
finally:
    program.close()
print("1 passed, 0 failed")
