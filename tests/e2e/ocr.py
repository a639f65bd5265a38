"""Reading the table's cells back by OCR, as a person would read them at a
glance: each cell cropped from a screenshot, greyscale, upscaled 4 times
(LANCZOS) inside a 20-pixel white margin, read by tesseract as one line of
digits, or of whatever its default character set holds.

Run as a program (python3 ocr.py EXE [SCALE]) it reads every issue of the
real draws and the first two reds of every draw, page by page, and prints
how many read exactly.

The reading itself needs no accessibility bus, so that the Windows program
under Wine is read the same way (tests/windows/wine_window_test.py); walking
the table's pages finds the cells on the bus."""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def prepared(crop):
    """A cell's crop as tesseract is given it."""
    grey = crop.convert("L")
    grey = grey.resize((grey.width * 4, grey.height * 4), Image.LANCZOS)
    framed = Image.new("L", (grey.width + 40, grey.height + 40), 255)
    framed.paste(grey, (20, 20))
    return framed


def inside_lines(crop, scale):
    """The crop cut to its text and the free pixel round it, inside the lines
    drawn along its edges (a header's border, a grid line): a reader does not
    take a line for part of the text, though OCR that may read letters reads
    a line beside the last digit as ")" or "|". The text is its ink, the
    pixels darker than mid-grey; the lines are lighter."""
    grey = crop.convert("L")
    ink = grey.point(lambda v: 255 if v < 128 else 0).getbbox()
    if ink is None:
        return crop
    free = max(1, round(scale))
    left, top, right, bottom = ink
    return crop.crop((max(0, left - free), max(0, top - free),
                      min(crop.width, right + free), min(crop.height, bottom + free)))


def read_digits(crops, letters=False):
    """What tesseract reads in each crop, in one run over all of them: as
    digits, or, with `letters`, in its default character set, as a reader
    who might take a digit for a letter."""
    if not crops:
        return []
    with tempfile.TemporaryDirectory(prefix="ocr-") as folder:
        names = []
        for i, crop in enumerate(crops):
            names.append(os.path.join(folder, "%04d.png" % i))
            prepared(crop).save(names[-1])
        listed = os.path.join(folder, "cells.txt")
        with open(listed, "w") as f:
            f.write("\n".join(names) + "\n")
        only_digits = [] if letters else ["-c", "tessedit_char_whitelist=0123456789"]
        out = subprocess.run(["tesseract", listed, "stdout", "--psm", "7"] + only_digits,
                             capture_output=True, text=True, check=True).stdout
    # One page a crop, each ending in a form feed.
    pages = out.split("\f")[:len(crops)]
    return ["".join(page.split()) for page in pages]


def crop(image, box, scale):
    """The box (device-independent pixels, on the desktop) cut from the screenshot."""
    x, y, w, h = (round(v * scale) for v in box)
    return image.crop((x, y, x + w, y + h))


def first_shown(t, viewport_top):
    """The first row shown whole."""
    import e2e
    return next(row for row in range(t.nRows) if e2e.extents(t.getRowHeader(row))[1] >= viewport_top)


def wheel(table, scale, notches, button):
    """Turns the mouse wheel over the table, down (button 5) or up (4): three
    rows a notch. A wheel, not the keys, so that no cell is selected; the
    pointer leaves the table after, so that no tooltip covers it."""
    import e2e
    x, y, w, h = e2e.extents(table)
    subprocess.run(["xdotool", "mousemove", str(round((x + w / 2) * scale)), str(round((y + h / 2) * scale)),
                    "click", "--repeat", str(notches), "--delay", "10", str(button), "mousemove", "0", "0"],
                   check=True)


def scroll_down(t, table, rows, scale, viewport_top, bottom):
    """Scrolls the table `rows` rows further (down to a multiple of three), or
    until the last row is in view."""
    import e2e
    before = first_shown(t, viewport_top)
    wheel(table, scale, rows // 3, 5)
    last = t.getRowHeader(t.nRows - 1)
    e2e.wait_for("the table %d rows further" % rows, lambda: first_shown(t, viewport_top) == before + rows // 3 * 3
                 or sum(e2e.extents(last)[1::2]) <= bottom)


def cells_by_page(program, t, table, scale, columns=(0, 1), pages=None, shots="ocr"):
    """(text, crop) of every issue, and of the cells of `columns`, in the rows
    that each page of the table shows whole, from the first page on (or the
    first `pages` of them); each row once. The screenshots' names begin with
    `shots`, one name to a test, as tests share the artifacts' folder."""
    import e2e
    table_box = e2e.extents(table)
    viewport_top = sum(e2e.extents(t.getColumnHeader(0))[1::2])
    bottom = table_box[1] + table_box[3]
    issues, cells, seen = [], [], set()
    program.painted()
    wheel(table, scale, t.nRows // 3 + 1, 4)
    e2e.wait_for("the first draw in view", lambda: first_shown(t, viewport_top) == 0)
    page = 0
    while pages is None or page < pages:
        program.painted()
        shot = e2e.Screenshot("%s-scale%s-page%d" % (shots, scale, page))
        image = Image.open(shot.png).convert("RGB")
        shown = []
        for row in range(t.nRows):
            header = t.getRowHeader(row)
            x, y, w, h = e2e.extents(header)
            if y >= viewport_top and y + h <= bottom:
                shown.append(row)
            elif shown:
                break
        for row in shown:
            if row in seen:
                continue
            seen.add(row)
            header = t.getRowHeader(row)
            issues.append((header.name, crop(image, e2e.extents(header), scale)))
            for column in columns:
                cell = t.getAccessibleAt(row, column)
                cells.append((cell.name, crop(image, e2e.extents(cell), scale)))
        page += 1
        if not shown or shown[-1] == t.nRows - 1:
            break
        scroll_down(t, table, len(shown), scale, viewport_top, bottom)
    return issues, cells


def exact(pairs, letters=False):
    """How many of (text, crop) read as their text, and what the others read as."""
    read = read_digits([image for _, image in pairs], letters)
    wrong = [(text, got) for (text, _), got in zip(pairs, read) if text != got]
    return len(pairs) - len(wrong), wrong


if __name__ == "__main__":
    import e2e

    exe = sys.argv[1]
    scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
    env = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}
    program = e2e.Program(exe, e2e.real_draws(), env).start()
    try:
        table, t = e2e.table_of(program)
        issues, cells = cells_by_page(program, t, table, scale)
        for what, pairs in (("issues", issues), ("two-digit cells", cells)):
            for letters in (False, True):
                right, wrong = exact(pairs, letters)
                print("scale %s, %s: %d of %d %s read exactly (%.1f %%); misread: %r"
                      % (scale, "letters allowed" if letters else "digits only", right, len(pairs), what,
                         100.0 * right / len(pairs), wrong[:12]))
    finally:
        program.close()
