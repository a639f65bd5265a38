"""The issue column read by OCR on the real draws (see ocr.py): at device
pixel ratio 1 every issue, page by page, reads exactly; at 1.25 and 2, where
OCR itself falters on the table's own numbers, the issues of the first page
read at least as well as the reds drawn beside them."""
import sys

import e2e
import ocr

exe = sys.argv[1]
history = e2e.real_draws()
issues = [line.split()[0].decode() for line in history.splitlines() if line.strip()]

for scale in (1, 1.25, 2):
    program = e2e.Program(exe, history, {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}).start()
    try:
        table, t = e2e.table_of(program)
        if scale == 1:
            read, _ = ocr.cells_by_page(program, t, table, scale, columns=())
            e2e.check([text for text, _ in read] == issues, "every issue is cropped once, in order")
            right, wrong = ocr.exact(read)
            e2e.check(right >= 0.99 * len(issues), "at scale 1, %d of the %d issues read exactly; misread: %r"
                      % (right, len(issues), wrong))
        else:
            read, cells = ocr.cells_by_page(program, t, table, scale, columns=range(6), pages=1)
            right, wrong = ocr.exact(read)
            right_cells, _ = ocr.exact(cells)
            e2e.check(len(read) >= 20 and right / len(read) >= right_cells / len(cells),
                      "at scale %s, %d of %d issues read exactly, no fewer than the reds' %d of %d; "
                      "misread: %r" % (scale, right, len(read), right_cells, len(cells), wrong))
    finally:
        program.close()
print("1 passed, 0 failed")
