"""issue_digits.py EXE OUT: the issue column's digit face beside the table's
own, enlarged: the issues and first three reds of the last twelve real draws
(every digit among them) as the window draws them, each pixel shown as a
square of eight, saved as OUT. Run by issue_digits.sh on an X server of its
own."""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import e2e  # noqa: E402

ENLARGED = 8
exe, out = sys.argv[1], sys.argv[2]
program = e2e.Program(exe, e2e.real_draws()).start()
try:
    table, t = e2e.table_of(program)
    program.painted()
    rows = range(t.nRows - 13, t.nRows - 1)
    x, top, _, _ = e2e.extents(t.getRowHeader(rows[0]))
    rx, ry, rw, rh = e2e.extents(t.getAccessibleAt(rows[-1], 2))
    shot = Image.open(e2e.Screenshot("issue-digits").png).convert("RGB")
    picture = shot.crop((x, top, rx + rw, ry + rh))
    picture.resize((picture.width * ENLARGED, picture.height * ENLARGED), Image.NEAREST).save(out)
    print("wrote %s: %d x %d" % (out, picture.width * ENLARGED, picture.height * ENLARGED))
finally:
    program.close()
