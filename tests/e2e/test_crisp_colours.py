"""The numbers on the real draws as the eye meets them: each stroke solid,
so that most of the ink of a red, magenta, blue or default number is its
pure colour."""
import sys

import e2e

exe = sys.argv[1]
PURE = {"red": (255, 0, 0), "magenta": (255, 0, 255), "blue": (0, 0, 255), "default": (0, 0, 0)}
TOLERANCE = 40

program = e2e.Program(exe, e2e.real_draws()).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    shot = e2e.Screenshot("crisp-colours")
    viewport_top = sum(e2e.extents(t.getColumnHeader(0))[1::2])
    text = lambda r, c: t.getAccessibleAt(r, c).name

    def expected(r, c):
        if c < 6:
            return "red"
        if c < 12:
            return "magenta"
        if c == 12:
            return "blue"
        # An exclusion is red where the next draw's blue equals it.
        return "red" if r + 1 < t.nRows and text(r, c) == text(r + 1, 12) else "default"

    ink = {name: 0 for name in PURE}
    pure = dict(ink)
    # The rows in view but the latest, whose first cell is the current one.
    for r in range(t.nRows - 12, t.nRows - 1):
        for c in range(t.nColumns):
            x, y, w, h = e2e.extents(t.getAccessibleAt(r, c))
            if y < viewport_top:
                continue
            colour = expected(r, c)
            for (red, green, blue), n in shot.colours_in(x + 1, y + 1, w - 2, h - 2).items():
                # The background is white; anything else is the number's ink.
                if min(red, green, blue) > 250:
                    continue
                ink[colour] += n
                if all(abs(a - b) <= TOLERANCE for a, b in zip((red, green, blue), PURE[colour])):
                    pure[colour] += n
    shares = {name: round(pure[name] / ink[name], 3) if ink[name] else 0 for name in PURE}
    e2e.check(all(ink[name] > 0 for name in PURE), "numbers of every colour in view: %r" % ink)
    e2e.check(all(share >= 0.5 for share in shares.values()),
              "at least half of each colour's ink is its pure colour within %d: %r" % (TOLERANCE, shares))
finally:
    program.close()
print("1 passed, 0 failed")
