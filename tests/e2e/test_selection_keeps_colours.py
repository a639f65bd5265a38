"""A selected row tells every colour of the table, as spreadsheets draw a
selection: its cells keep their red, magenta and blue texts (a failed
exclusion its red) on a light highlight, the current cell is framed, and a
flagged issue keeps its warning background."""
import subprocess
import sys

import e2e

exe = sys.argv[1]
PURE = {"red": (255, 0, 0), "magenta": (255, 0, 255), "blue": (0, 0, 255)}
HIGHLIGHT, FRAME, FLAG = (204, 228, 255), (0, 84, 166), (255, 235, 156)
TOLERANCE = 40


def near(pixel, colour):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(pixel, colour))


def select_row(t, row):
    """Clicks the row's issue, which selects the row and makes its first cell current."""
    x, y, w, h = e2e.extents(t.getRowHeader(row))
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1",
                    "mousemove", "0", "0"], check=True)
    e2e.wait_for("row %d selected" % row, lambda: all(t.isSelected(row, c) for c in range(t.nColumns)))


def inside(t, row, col):
    x, y, w, h = e2e.extents(t.getAccessibleAt(row, col))
    return x + 1, y + 1, w - 2, h - 2


# The real draws: a row in view with a failed exclusion, selected.
program = e2e.Program(exe, e2e.real_draws()).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    e2e.focus(program.visible_windows()[0])
    text = lambda r, c: t.getAccessibleAt(r, c).name
    row = next(r for r in range(t.nRows - 2, t.nRows - 20, -1)
               if any(text(r, c) == text(r + 1, 12) for c in range(13, t.nColumns)))
    failed = [c for c in range(13, t.nColumns) if text(row, c) == text(row + 1, 12)]
    select_row(t, row)
    program.painted()
    shot = e2e.Screenshot("selection-keeps-colours")

    def colour_of(col):
        return "red" if col < 6 or col in failed else "magenta" if col < 12 else "blue" if col == 12 else None

    found, highlit = {}, []
    for col in range(t.nColumns):
        counts = shot.colours_in(*inside(t, row, col))
        highlit.append(round(sum(n for p, n in counts.items() if p == HIGHLIGHT) / sum(counts.values()), 2))
        colour = colour_of(col)
        if colour:
            found.setdefault(colour, 0)
            found[colour] += sum(n for p, n in counts.items() if near(p, PURE[colour]))
    # The current cell's frame and the focus aside.
    e2e.check(all(share >= 0.5 for share in highlit[1:]),
              "the selected cells lie on the light highlight (shares of their pixels): %r" % highlit)
    e2e.check(all(found.get(name, 0) >= 10 for name in PURE),
              "the selected row's texts keep their colours, the failed exclusion in column %r its red: %r"
              % (failed, found))
    x, y, w, h = e2e.extents(t.getAccessibleAt(row, 0))
    border = [shot.pixel(xx, y) for xx in range(x + 1, x + w - 1)] + [shot.pixel(x, yy) for yy in range(y + 1, y + h - 1)]
    e2e.check(sum(p == FRAME for p in border) >= 0.8 * len(border),
              "the current cell is framed: %d of %d pixels of its edge" % (sum(p == FRAME for p in border), len(border)))
    unselected = shot.colours_in(*inside(t, row - 1, 3))
    e2e.check(max(unselected, key=unselected.get) == (255, 255, 255), "a row not selected stays white")
finally:
    program.close()

# A flagged line, selected: its issue keeps the warning background.
LINES = ["2026001 27 05 19 31 12 22 09", "2026002 05 12 19 22 27 31", "2026003 01 02 03 04 05 06 07"]
program = e2e.Program(exe, "\r\n".join(LINES) + "\r\n").start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    e2e.focus(program.visible_windows()[0])
    select_row(t, 1)
    program.painted()
    shot = e2e.Screenshot("selection-keeps-the-flag")
    hx, hy, hw, hh = e2e.extents(t.getRowHeader(1))
    _, cy, _, ch = e2e.extents(t.getAccessibleAt(1, 0))
    counts = shot.colours_in(hx + 2, cy + 2, hw - 4, ch - 4)
    flag = sum(n for p, n in counts.items() if p == FLAG)
    e2e.check(flag >= 0.5 * sum(counts.values()), "the selected flagged issue keeps its warning background: "
              "%d of %d pixels" % (flag, sum(counts.values())))
    counts = shot.colours_in(*inside(t, 1, 3))
    e2e.check(max(counts, key=counts.get) == HIGHLIGHT, "and its cells lie on the highlight")
finally:
    program.close()
print("1 passed, 0 failed")
