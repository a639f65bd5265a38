"""The window on a desktop whose only CJK font is Debian's default, Noto CJK
(a font configuration that lists that font's folder alone), beside the
window in AR PL UMing: as many draws in view; the numbers drawn smoothed
(grey levels between the ink and the white), since Noto CJK has no bitmaps
for 12 pixels; and every number of one weight, none bold beside thin ones."""
import os
import shutil
import statistics
import sys
import tempfile

import e2e

exe = sys.argv[1]
NOTO = "/usr/share/fonts/opentype/noto"
history = e2e.real_draws()

fonts = tempfile.mkdtemp(prefix="fonts-")
conf = os.path.join(fonts, "fonts.conf")
with open(conf, "w") as f:
    f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
            "<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n"
            % (NOTO, os.path.join(fonts, "cache")))


def redness(pixel):
    """How much of a red cell's ink a pixel is: 0 white, 1 pure red."""
    r, g, b = pixel
    return (255 - (g + b) / 2) / 255


def stroke(shot, box):
    """A red number's stroke width in pixels: a stroke of width w and length
    l holds w * l of ink and has two edges of length l, across each of which
    the ink changes by one, so that twice the ink over the change summed
    across and along the pixel rows is w, whatever the strokes' shapes."""
    x, y, w, h = box
    ink = [[redness(shot.pixel(xx, yy)) for xx in range(x + 1, x + w - 1)] for yy in range(y + 1, y + h - 1)]
    change = sum(abs(row[i + 1] - row[i]) for row in ink for i in range(len(row) - 1))
    change += sum(abs(below[i] - above[i]) for above, below in zip(ink, ink[1:]) for i in range(len(above)))
    return 2 * sum(map(sum, ink)) / change if change else 0.0


def look(env, name):
    """How many draws the window shows whole, and its screenshot and reds."""
    program = e2e.Program(exe, history, env).start()
    try:
        table, t = e2e.table_of(program)
        program.painted()
        shot = e2e.Screenshot(name)
        table_box = e2e.extents(table)
        viewport_top = sum(e2e.extents(t.getColumnHeader(0))[1::2])
        bottom = table_box[1] + table_box[3]
        shown = []
        for row in reversed(range(t.nRows)):
            x, y, w, h = e2e.extents(t.getRowHeader(row))
            if y < viewport_top:
                break
            if y + h <= bottom:
                shown.append(row)
        # The reds as drawn, in the rows in view but the latest, whose first
        # cell is the current one.
        reds = [(t.getAccessibleAt(row, c).name, e2e.extents(t.getAccessibleAt(row, c)))
                for row in shown[1:] for c in range(6)]
        return len(shown), shot, reds
    finally:
        program.close()


try:
    rows_uming, _, _ = look({}, "fonts-uming")
    rows_noto, shot, reds = look({"FONTCONFIG_FILE": conf}, "fonts-noto-cjk-only")
    e2e.check(rows_noto == rows_uming and rows_uming >= 25,
              "as many draws in view with Noto CJK alone as with AR PL UMing: %d, %d" % (rows_noto, rows_uming))

    levels = {}
    for _, box in reds:
        for pixel, n in shot.colours_in(*box).items():
            if 0.1 < redness(pixel) < 0.9:
                levels[pixel] = levels.get(pixel, 0) + n
    e2e.check(len(levels) >= 8, "the reds are drawn smoothed, in %d tints between red and white" % len(levels))

    by_text = {}
    for text, box in reds:
        by_text.setdefault(text, []).append(stroke(shot, box))
    widths = {text: round(statistics.median(found), 2) for text, found in by_text.items()}
    e2e.check(max(widths.values()) <= 1.5 * min(widths.values()),
              "every red of one weight, the widest stroke within 1.5 times the thinnest: %r" % widths)
finally:
    shutil.rmtree(fonts, ignore_errors=True)
print("1 passed, 0 failed")
