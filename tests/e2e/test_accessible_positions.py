"""Where a screen reader finds the issue column on the real draws, at
device pixel ratios 1 and 2: each row header lies where its row is drawn,
scrolled or not, and the point over an issue finds that row's header."""
import sys

import pyatspi

import e2e

exe = sys.argv[1]

for scale in (1, 2):
    program = e2e.Program(exe, e2e.real_draws(), {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}).start()
    try:
        app = program.application()
        table, t = e2e.table_of(program)
        program.painted()
        window = app.getChildAtIndex(0)

        def placed(row):
            """The row header's box, and where the row's first cell says it is."""
            header = e2e.extents(t.getRowHeader(row))
            cell = e2e.extents(t.getAccessibleAt(row, 0))
            return header, cell

        def found_at(row):
            x, y, w, h = e2e.extents(t.getRowHeader(row))
            found = window.queryComponent().getAccessibleAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
            return (found.getRole(), found.name) if found else None

        def check_row(row, when):
            (hx, hy, hw, hh), (cx, cy, cw, ch) = placed(row)
            # A cell leaves the grid line below it out; a header section takes it.
            e2e.check(hy == cy and hh - ch in (0, 1) and hx + hw == cx,
                      "at scale %d, %s, the row header of %s lies beside its row: %r, its first cell %r"
                      % (scale, when, t.getRowHeader(row).name, (hx, hy, hw, hh), (cx, cy, cw, ch)))
            found = found_at(row)
            e2e.check(found == (pyatspi.ROLE_TABLE_ROW_HEADER, t.getRowHeader(row).name),
                      "at scale %d, %s, the point over issue %s finds its row header: %r"
                      % (scale, when, t.getRowHeader(row).name, found))

        last = t.nRows - 1
        check_row(last, "at start")
        check_row(last - 5, "at start")
        # Scrolled to the first draw.
        windows = program.visible_windows()
        e2e.focus(windows[0])
        e2e.keys("ctrl+Home")
        e2e.wait_for("the first draw in view", lambda: placed(0)[1][1] > e2e.extents(table)[1], timeout=5)
        check_row(0, "scrolled to the first draw")
    finally:
        program.close()
print("1 passed, 0 failed")
