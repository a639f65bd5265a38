"""The issue column on the real draws, at device pixel ratios 1, 1.25 and 2: the
ten latest issues in view are read whole, each drawn differently, none cut
at its end."""
import sys

import e2e

exe = sys.argv[1]
history = e2e.real_draws()
issues = [line.split()[0].decode() for line in history.splitlines() if line.strip()]
last_ten = issues[-10:]
e2e.check(last_ten[0] == "2026087" and last_ten[-1] == "2026096", "the real draws end with 2026087 to 2026096")


def ink(pixel):
    # The issue is drawn in the header's text colour, black.
    return max(pixel) < 100


for scale in (1, 1.25, 2):
    program = e2e.Program(exe, history, {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}).start()
    try:
        table, t = e2e.table_of(program)
        program.painted()
        shot = e2e.Screenshot("issue-column-scale%g" % scale)
        images, spans = [], []
        for row in range(t.nRows - 10, t.nRows):
            name = t.getRowHeader(row).name
            x, y, w, h = (round(v * scale) for v in e2e.extents(t.getRowHeader(row)))
            columns = [xx - x for xx in range(x, x + w) if any(ink(shot.pixel(xx, yy)) for yy in range(y, y + h))]
            spans.append((columns[0], columns[-1], w) if columns else None)
            images.append(bytes(ink(shot.pixel(xx, yy)) for yy in range(y, y + h) for xx in range(x, x + w)))
        # The section's border is its last pixel: each issue ends before it,
        # with a pixel to spare, and begins inside the cell.
        e2e.check(all(span and span[0] > 0 and span[1] < span[2] - 2 for span in spans),
                  "no issue is cut at scale %g: ink from, to, of the width: %r" % (scale, spans))
        names = [t.getRowHeader(row).name for row in range(t.nRows - 10, t.nRows)]
        e2e.check(names == last_ten, "the ten latest issues are in view: %r" % names)
        e2e.check(len(set(images)) == 10, "the ten issue cells are ten different images at scale %g" % scale)
    finally:
        program.close()
print("1 passed, 0 failed")
