"""The issue column's digits read as digits by a reader who knows letters as
well: OCR in tesseract's default character set (see ocr.py), each issue cut
inside its header's border, reads at least 99 % of the real draws' issues
exactly at device pixel ratios 1, 1.25 and 1.5, and reads a letter in place
of a digit (a B for an 8, an O for a 0, an S for a 5, a T for a 7) in no more
than 1 % of them."""
import sys

import e2e
import ocr

exe = sys.argv[1]
history = e2e.real_draws()
issues = [line.split()[0].decode() for line in history.splitlines() if line.strip()]

for scale in (1, 1.25, 1.5):
    program = e2e.Program(exe, history, {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}).start()
    try:
        table, t = e2e.table_of(program)
        read, _ = ocr.cells_by_page(program, t, table, scale, columns=(), shots="letters")
        e2e.check([text for text, _ in read] == issues, "at scale %s every issue is cropped once, in order" % scale)
        right, wrong = ocr.exact([(text, ocr.inside_lines(crop, scale)) for text, crop in read], letters=True)
        lettered = [(text, got) for text, got in wrong if any(c.isalpha() for c in got)]
        e2e.check(right >= 0.99 * len(issues), "at scale %s, %d of the %d issues read exactly with letters allowed; "
                  "misread: %r" % (scale, right, len(issues), wrong))
        e2e.check(len(lettered) <= 0.01 * len(issues), "at scale %s, %d of them read with a letter for a digit: %r"
                  % (scale, len(lettered), lettered))
    finally:
        program.close()
print("1 passed, 0 failed")
