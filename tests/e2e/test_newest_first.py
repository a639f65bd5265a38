"""The real draws written newest first, as `tac` leaves them: the corner
(期号) shows the flag's warning background, flat, where the same draws oldest
first leave it grey; the table still tells the whole file there, and the
last row, the oldest draw, tells that its set follows it and not the next
draw."""
import subprocess
import sys

import e2e

exe = sys.argv[1]
FLAG = (255, 235, 156)
oldest_first = e2e.real_draws()
newest_first = subprocess.run(["tac"], input=oldest_first, capture_output=True, check=True).stdout
e2e.check(newest_first.split()[0] == b"2026096", "tac puts the latest draw first")


def corner(history, name):
    """The table's description and last issue's, and the colours of each
    column of the corner's pixels that its text leaves alone (no dark pixel
    in it), top to bottom: a style's shading runs from top to bottom."""
    program = e2e.Program(exe, history).start()
    try:
        table, t = e2e.table_of(program)
        program.painted()
        shot = e2e.Screenshot(name)
        x, y, _, _ = e2e.extents(table)
        _, _, w, _ = e2e.extents(t.getRowHeader(0))
        _, header_y, _, h = e2e.extents(t.getColumnHeader(0))
        # Inside the view's frame, above the border below the corner.
        columns = [{shot.pixel(xx, yy) for yy in range(header_y, header_y + h - 2)} for xx in range(x + 2, x + w - 2)]
        light = [column for column in columns if all(max(p) >= 130 for p in column)]
        return table.description, t.getRowHeader(t.nRows - 1).description, light
    finally:
        program.close()


told, last, columns = corner(newest_first, "newest-first")
e2e.check(told == "共 243 期，每一行都是格式正确的开奖记录\n文件从新到旧排列；判定需要从旧到新",
          "the table tells the file's order at its corner: %r" % told)
e2e.check(len(columns) >= 4 and all(column == {FLAG} for column in columns),
          "the corner's background is the flag's, flat: %r" % sorted(set().union(*columns)))
e2e.check(last.startswith("期号，下期排除：") and
          "\n文件从新到旧排列：这是最早的一期，这组排除跟在它之后，并非下一期的排除\n" in last,
          "the oldest draw, last, tells that its set follows it: %r" % last)

told, last, columns = corner(oldest_first, "oldest-first")
e2e.check(len(columns) >= 4 and all(FLAG not in column for column in columns), "oldest first, the corner is a header's as ever: %r"
          % sorted(set().union(*columns)))
e2e.check("文件从新到旧排列" not in told + last, "oldest first, nothing tells of the order")
print("1 passed, 0 failed")
