"""The failed exclusions on the real draws as a person without red-green
vision meets them: on the screenshot seen through protanopia and through
deuteranopia (Machado, Oliveira and Fernandes 2009, severity 1, applied in
linear RGB), a failed exclusion's red turns close to the black of the ones
that held, and its underline, a row of ink across its digits, still tells
it. The verdict stays in each cell's description."""
import sys

import e2e

exe = sys.argv[1]

# Machado 2009, severity 1.0: linear RGB in, linear RGB out.
SIMULATIONS = {
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def encoded(value):
    v = min(max(value, 0.0), 1.0)
    return round(255 * (v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))


def simulated(matrix, pixel):
    rgb = [linear(c) for c in pixel]
    return tuple(encoded(sum(m * c for m, c in zip(row, rgb))) for row in matrix)


def luminance(pixel):
    r, g, b = (linear(c) for c in pixel)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def underlined(ink):
    """Whether a cell's ink (rows of booleans) has a row that runs unbroken
    across the whole width of its ink, below the digits: the digits
    themselves stand apart."""
    columns = [x for x in range(len(ink[0])) if any(row[x] for row in ink)]
    if len(columns) < 6:
        return False
    left, right = columns[0], columns[-1]
    full = [y for y, row in enumerate(ink) if all(row[left:right + 1])]
    inked = [y for y, row in enumerate(ink) if any(row)]
    return bool(full) and full[-1] == inked[-1]


program = e2e.Program(exe, e2e.real_draws()).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    shot = e2e.Screenshot("failed-without-colour")
    header = e2e.extents(t.getColumnHeader(0))
    viewport_top = header[1] + header[3]
    viewport_bottom = e2e.extents(table)[1] + e2e.extents(table)[3]
    cells = []
    for r in range(t.nRows - 30, t.nRows):
        for c in range(13, 18):
            cell = t.getAccessibleAt(r, c)
            x, y, w, h = e2e.extents(cell)
            # Cells whole in view; their extents leave out the grid lines.
            if y < viewport_top or y + h > viewport_bottom - 2:
                continue
            cells.append(((x, y, w, h), "排除失败" in cell.description, (r, c)))
    failed = [cell for cell in cells if cell[1]]
    e2e.check(len(failed) >= 3 and len(cells) - len(failed) >= 50,
              "failed and held exclusions in view: %d of %d" % (len(failed), len(cells)))

    for name, matrix in SIMULATIONS.items():
        seen = {}

        def seen_pixel(x, y):
            p = shot.pixel(x, y)
            if p not in seen:
                seen[p] = simulated(matrix, p)
            return seen[p]

        cues, colours = {True: 0, False: 0}, {True: set(), False: set()}
        for (x, y, w, h), is_failed, _ in cells:
            pixels = [[seen_pixel(xx, yy) for xx in range(x, x + w)] for yy in range(y, y + h)]
            ink = [[luminance(p) < 0.45 for p in row] for row in pixels]
            colours[is_failed].update(p for row, dark in zip(pixels, ink) for p, d in zip(row, dark) if d)
            cues[is_failed] += underlined(ink)
        # Colour alone: the failed red and the held black both come out dark.
        e2e.check(all(luminance(p) < 0.45 for p in colours[True]),
                  "in %s the failed exclusions' ink is dark like the held ones': %r against %r"
                  % (name, sorted(colours[True])[:3], sorted(colours[False])[:3]))
        e2e.check(cues == {True: len(failed), False: 0},
                  "in %s every failed exclusion and no held one is underlined: %r of %d failed, %d held"
                  % (name, cues, len(failed), len(cells) - len(failed)))
finally:
    program.close()
print("1 passed, 0 failed")
