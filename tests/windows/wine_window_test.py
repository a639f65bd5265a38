"""The Windows program under Wine in a real window, as a person meets it:
the real draws (in UTF-8 and as UTF-16) and a GB18030 history in the coloured table, the same texts
as the Linux program's table (copied with Ctrl+A and Ctrl+C from each), and
the missing-file box with its 确定 button; the issues and two-digit cells of
the table's page as it opens, read back by OCR as on Linux (tests/e2e/ocr.py).

Usage: wine_window_test.py WINDOWS_EXE LINUX_EXE REAL_DRAWS
Ends with the line "N passed, N failed"."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import ocr  # noqa: E402
import polling  # noqa: E402
from PIL import Image  # noqa: E402

WINE = os.environ.get("BLUEX_WINE", "wine64")
TITLE = "蓝号排除"
windows_exe, linux_exe, real_draws = sys.argv[1:4]
artifacts = os.environ.get("E2E_ARTIFACTS") or tempfile.mkdtemp(prefix="wine-artifacts-")
os.makedirs(artifacts, exist_ok=True)
results = []


def check(condition, message):
    results.append(bool(condition))
    print(("ok: " if condition else "FAIL: ") + message, flush=True)
    return condition


def wait_for(probe, timeout=60.0):
    """Calls probe until it returns something true, and returns that (or None)."""
    return polling.until(probe, timeout, 0.2)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def shown_window():
    """The one visible window with the program's title, or None."""
    found = xdotool("search", "--onlyvisible", "--name", "^" + TITLE + "$").split()
    return int(found[0]) if len(found) == 1 else None


def geometry(window):
    values = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", str(window)).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def clipboard():
    """The clipboard's text, or "" where its owner does not answer in time: a
    request made while Wine takes the clipboard over can go unanswered, and
    wait_for asks again."""
    try:
        out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=3).stdout
    except subprocess.TimeoutExpired:
        return ""
    return out.decode("utf-8", errors="replace")


def clear_clipboard():
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"", check=True)


def pure_colours(name, box):
    """How many pixels of pure red, blue and magenta the box of the screen
    holds, each blended with the white background only (the text's
    anti-aliased edges) and at least a quarter of the colour."""
    png = os.path.join(artifacts, name + ".png")
    subprocess.run(["/usr/bin/import", "-window", "root", png], check=True)
    ppm = subprocess.run(["/usr/bin/convert", png, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = ppm.split(maxsplit=4)
    width, pixels = int(fields[1]), fields[4]
    x, y, w, h = box
    counts = {"red": 0, "blue": 0, "magenta": 0}
    for yy in range(y, y + h):
        row = pixels[(yy * width + x) * 3:(yy * width + x + w) * 3]
        for at in range(0, len(row), 3):
            r, g, b = row[at], row[at + 1], row[at + 2]
            if r == 255 and g == b <= 0xC0:
                counts["red"] += 1
            elif b == 255 and r == g <= 0xC0:
                counts["blue"] += 1
            elif r == b == 255 and g <= 0xC0:
                counts["magenta"] += 1
    return counts


class Program:
    """The program's folder copied beside a history of the test's choosing, started."""

    def __init__(self, exe, history, windows, table=True):
        self.dir = tempfile.mkdtemp(prefix="bluex-wine-")
        if windows:
            shutil.copytree(os.path.dirname(exe), self.dir, dirs_exist_ok=True)
            command = [WINE, os.path.join(self.dir, os.path.basename(exe))]
        else:
            shutil.copy2(exe, self.dir)
            command = [os.path.join(self.dir, os.path.basename(exe))]
        if history is not None:
            with open(os.path.join(self.dir, "HisData.txt"), "wb") as f:
                f.write(history)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb") if not windows else dict(os.environ)
        self.process = subprocess.Popen(command, env=env, cwd="/", stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # The table's window, or a smaller one: the box.
        def wanted():
            window = shown_window()
            return window if window and (geometry(window)[2:] == (640, 450)) == table else None

        self.window = wait_for(wanted)

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        wait_for(lambda: shown_window() is None, timeout=10)
        shutil.rmtree(self.dir, ignore_errors=True)


# Where the grid's cells are in the client area, at a device pixel ratio of
# 1: inside its 1-pixel frame at (7, 13), the issue column 37 pixels wide,
# the others 27, the fixed row and every row 16 high, each cell's grid line
# its last pixel.
GRID_LEFT, GRID_TOP, ISSUE_WIDTH, CELL_WIDTH, ROW_HEIGHT = 8, 14, 37, 27, 16
VIEWPORT_TOP = GRID_TOP + ROW_HEIGHT


def shown_rows(image):
    """The tops of the rows the grid shows whole in the client area's image,
    top to bottom: each ends in the grid line across the cells of the draw
    (the current cell's mark spans one cell only). The rows need not start
    at the fixed row's edge, as the table opens scrolled to its last draw."""
    x = GRID_LEFT + ISSUE_WIDTH
    grey = image.convert("L")
    # The frame's left edge runs down to the grid's bottom.
    frame = grey.getpixel((GRID_LEFT - 1, GRID_TOP))
    bottom = next(y for y in range(GRID_TOP, image.height) if grey.getpixel((GRID_LEFT - 1, y)) != frame)
    lines = [y for y in range(VIEWPORT_TOP, bottom - 1)
             if len(set(grey.crop((x, y, x + 13 * CELL_WIDTH, y + 1)).getdata())) == 1
             and grey.getpixel((x, y)) < 255]
    return [line - ROW_HEIGHT + 1 for line in lines if line - ROW_HEIGHT + 1 >= VIEWPORT_TOP]


def read_page(png, window_box, rows, columns):
    """How many of the issues and of the cells of `columns` in the rows
    shown whole read exactly by OCR, with what the others read as; the page
    ends with the last row of `rows` (the copied table's cells)."""
    x, y, w, h = window_box
    image = Image.open(png).convert("RGB").crop((x, y, x + w, y + h))
    tops = shown_rows(image)
    shown = rows[len(rows) - len(tops):]
    issues, cells = [], []
    for top, row in zip(tops, shown):
        issues.append((row[0], ocr.crop(image, (GRID_LEFT, top, ISSUE_WIDTH, ROW_HEIGHT), 1)))
        for column in columns:
            left = GRID_LEFT + ISSUE_WIDTH + CELL_WIDTH * (column - 1)
            cells.append((row[column], ocr.crop(image, (left, top, CELL_WIDTH, ROW_HEIGHT), 1)))
    return [(len(pairs),) + ocr.exact(pairs) for pairs in (issues, cells)]


def copied_table(program):
    """The whole table as Ctrl+A and Ctrl+C copy it."""
    x, y, w, h = geometry(program.window)
    clear_clipboard()
    xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")
    time.sleep(0.5)
    xdotool("key", "ctrl+a")
    time.sleep(0.3)
    xdotool("key", "ctrl+c")
    return wait_for(clipboard, timeout=10) or ""


def table_case(name, history):
    """The table of the Windows program beside the history, against the Linux program's; its copy."""
    program = Program(windows_exe, history, windows=True)
    try:
        if not check(program.window, name + ": the Windows program shows its window under Wine"):
            return None
        x, y, w, h = geometry(program.window)
        check((w, h) == (640, 450), name + ": the client area is 640 by 450: %d x %d" % (w, h))
        time.sleep(2)
        counts = pure_colours("wine-" + name, (x, y, w, h))
        # The screenshot the colours were counted in, read by OCR below.
        png = os.path.join(artifacts, "wine-" + name + ".png")
        check(all(n >= 100 for n in counts.values()),
              name + ": the numbers show in pure red, blue and magenta: %r pixels" % counts)
        copied = copied_table(program)
    finally:
        program.close()
    reference = Program(linux_exe, history, windows=False)
    try:
        if not check(reference.window, name + ": the Linux program shows its window"):
            return None
        time.sleep(1)
        linux_copy = copied_table(reference)
    finally:
        reference.close()
    lines = copied.split("\n")
    check(copied == linux_copy and copied,
          name + ": the table's %d rows, exclusions and marks read as the Linux program's" % len(lines))
    if name == "real-draws" and len(lines) > 1:
        # The reds as drawn, ascending, and the blue: two digits each.
        (issues, right, wrong), (cells, right_cells, wrong_cells) = read_page(
            png, (x, y, w, h), [line.split("\t") for line in lines[1:]], range(1, 14))
        check(issues >= 20 and right >= 0.99 * issues,
              name + ": by OCR, %d of the %d issues shown read exactly; misread: %r" % (right, issues, wrong))
        check(cells >= 20 * 13 and right_cells >= 0.95 * cells,
              name + ": by OCR, %d of the %d two-digit cells shown read exactly; misread: %r"
              % (right_cells, cells, wrong_cells[:12]))
    return lines


# The real draws: 243 rows, the last the draw 2026096.
with open(real_draws, "rb") as f:
    draws = f.read()
rows = table_case("real-draws", draws)
if rows:
    last = draws.decode().split()[-8:]
    check(last[0] == "2026096", "the real draws end with 2026096")
    # A copy of whole columns: the line of the columns' names, then each row
    # behind its issue.
    fields = rows[-1].split("\t")
    check(len(rows) == 244 and rows[0].startswith("期号\t") and fields[0] == "2026096" and
          fields[1:7] + fields[13:14] == last[1:8],
          "243 rows below the names, the last 2026096 with its reds and blue: %r" % rows[-1:])

# The real draws saved by Notepad as "Unicode": UTF-16 LE with its mark,
# the same table as the UTF-8 file's.
utf16_rows = table_case("utf16-le", draws.decode().encode("utf-16"))
check(rows and utf16_rows == rows, "the UTF-16 file's table is the UTF-8 file's, row for row")

# A GB18030 history as Simplified-Chinese Windows saves it, with a two-byte
# and a four-byte character and a byte that is no character.
lines = draws.decode().splitlines()[:30]
gb_lines = []
for i, line in enumerate(lines):
    fields = line.split()
    fields[0] = "第" + fields[0] + "期"
    if i == 3:
        fields[2] = "红"
    if i == 5:
        fields[4] = "¥"
    gb_lines.append(" ".join(fields).encode("gb18030"))
gb_lines[7] = gb_lines[7].replace(b" ", b" \xff", 1)
rows = table_case("gb18030", b"\r\n".join(gb_lines) + b"\r\n")
if rows:
    cells = [row.split("\t") for row in rows[1:]]
    check(len(cells) == 30 and cells[0][0] == "第" + lines[0].split()[0] + "期" and cells[3][2] == "红" and
          cells[5][4] == "¥" and cells[7][1].startswith("\ufffd"),
          "the GB18030 history's 30 rows, its characters and the replaced byte: %r" % [cells[0][0], cells[3][2],
                                                                                     cells[5][4], cells[7][1]])

# No history: the box that names the missing file in Windows' own form,
# copied with Ctrl+C as Windows boxes are, closed with its button.
program = Program(windows_exe, None, windows=True, table=False)
try:
    if check(program.window, "without HisData.txt a box shows, smaller than the table's window"):
        x, y, w, h = geometry(program.window)
        time.sleep(1)
        pure_colours("wine-missing-file", (x, y, w, h))
        clear_clipboard()
        xdotool("mousemove", str(x + 10), str(y + 10), "click", "1")
        time.sleep(0.3)
        xdotool("key", "ctrl+c")
        text = wait_for(clipboard, timeout=10) or ""
        folder = "Z:" + program.dir.replace("/", "\\")
        want = ["文件未找到：" + folder + "\\HisData.txt", "请把历史记录文件 HisData.txt 放到程序所在的文件夹：" + folder]
        check(all(line in text.splitlines() for line in want) and "确定" in text,
              "the box names %r and has 确定: %r" % (want, text))
        xdotool("key", "Return")
        check(program.wait_exit() == 1, "确定 ends the program with status 1")
finally:
    program.close()

print("%d passed, %d failed" % (results.count(True), results.count(False)))
