"""The mistakes people make keeping HisData.txt by hand, one case a run (the
case named by E2E_CASE, each on an X server of its own), as the user meets
them in the window: the warning background on the last row or the corner,
the scroll bar's mark at the flagged row's place in its groove, and the
flag's words with the line as an editor counts it; or the failure box's
kind, file, line and remedy."""
import os
import subprocess
import sys

import pyatspi

import e2e

exe = sys.argv[1]
case = os.environ["E2E_CASE"]
scale = float(os.environ.get("E2E_SCALE", "1"))
FLAG = (255, 235, 156)

real = e2e.real_draws().decode().split("\r\n")
real = [line for line in real if line]
e2e.check(len(real) == 243 and real[-1].startswith("2026096 "), "the real draws, oldest first")


def file_of(lines, end="\r\n"):
    return (end.join(lines) + end).encode()


def line_101(separator):
    """The real draws with line 101 typed with the separator."""
    lines = list(real)
    fields = lines[100].split(" ")
    lines[100] = separator.join(fields)
    return file_of(lines), 101, " ".join(fields)


def window_case(history, last_warned, marks, told, flagged_row=None, corner_flag=True):
    """The window beside the history: whether the last row's issue and
    exclusions show the warning background, the scroll bar's marks at the
    given rows' places (1 to N), and texts that the flagged row's (or the
    last row's) description tells."""
    env = {"QT_SCALE_FACTOR": str(scale)} if scale != 1 else {}
    program = e2e.Program(exe, history, env).start()
    try:
        table, t = e2e.table_of(program)
        program.painted()
        shot = e2e.Screenshot("mistake-" + case)
        rows = t.nRows

        def box(accessible):
            return tuple(round(v * scale) for v in e2e.extents(accessible))

        def warned(x, y, w, h):
            """The share of the box's pixels inside its borders in the warning colour."""
            inset = round(2 * scale)
            counts = shot.colours_in(x + inset, y + inset, w - 2 * inset, h - 2 * inset)
            return counts.get(FLAG, 0) / max(sum(counts.values()), 1)

        # The corner: above the row headers, left of the column headers.
        x, y, _, _ = box(table)
        _, _, w, _ = box(t.getRowHeader(0))
        _, header_y, _, h = box(t.getColumnHeader(0))
        corner = warned(x, header_y, w, h)
        e2e.check((corner > 0.5) == corner_flag, "the corner's warning background: %.2f of it" % corner)

        last = rows - 1
        cell = box(t.getAccessibleAt(last, 0))
        hx, _, hw, _ = box(t.getRowHeader(last))
        issue = warned(hx, cell[1], hw, cell[3])
        exclusions = [warned(*box(t.getAccessibleAt(last, c))) for c in range(13, 18)]
        shares = [issue] + exclusions
        e2e.check(all((share > 0.5) == last_warned for share in shares),
                  "the last row's issue and exclusions %s the warning background: %r"
                  % ("show" if last_warned else "do not show", [round(s, 2) for s in shares]))

        # The vertical scroll bar: right of the last column, below the
        # columns' header, within the view's frame.
        tx, ty, tw, th = box(table)
        lx, _, lw, _ = box(t.getAccessibleAt(last, 17))
        bx, by = lx + lw, header_y + h
        bw, bh = tx + tw - bx - round(scale), ty + th - by - round(scale)
        e2e.check(bw > 4 * scale and bh > rows // 4, "the scroll bar's place: %r" % ((bx, by, bw, bh),))
        marked = [yy for yy in range(by, by + bh) if FLAG in {shot.pixel(xx, yy) for xx in range(bx, bx + bw)}]
        found = []
        for yy in marked:
            if found and yy == found[-1][1] + 1:
                found[-1][1] = yy
            else:
                found.append([yy, yy])
        middles = [(first + last_y) / 2 for first, last_y in found]
        # The groove lies between the arrows, whose size the style chooses:
        # at most a sixteenth of the bar each end.
        slack = bh / 16 + 3 * scale
        expected = [by + (row - 0.5) / rows * bh for row in marks]
        e2e.check(len(middles) == len(expected) and
                  all(abs(m - e) <= slack for m, e in zip(middles, expected)),
                  "the scroll bar marks rows %r at their places: marks at %r, expected about %r"
                  % (marks, middles, [round(e) for e in expected]))

        row = flagged_row if flagged_row is not None else rows
        described = t.getRowHeader(row - 1).description
        e2e.check(all(text in described for text in told), "row %d tells %r: %r" % (row, told, described))
        return t
    finally:
        program.close()


def box_case(history, kind, told):
    """The failure box beside the history: its kind first, the file, then
    texts that say the line, what is wrong and what to do."""
    program = e2e.Program(exe, history).start()
    try:
        alert = e2e.wait_for("the message box", lambda: e2e.find(program.application(), pyatspi.ROLE_ALERT))
        labels = [label.name for label in e2e.find_all(alert, pyatspi.ROLE_LABEL)]
        message = next((label for label in labels if label.startswith(kind + "：")), "")
        e2e.check(message.startswith(kind + "：" + program.history_path), "the box tells its kind, then the file: %r" % labels)
        e2e.check(all(text in message for text in told), "the box tells %r: %r" % (told, message))
        program.painted()
        e2e.Screenshot("mistake-" + case)
        alert_button = e2e.find(alert, pyatspi.ROLE_PUSH_BUTTON)
        alert_button.queryAction().doAction(0)
        e2e.check(program.wait_exit() != 0, "the program ends once the box is dismissed")
    finally:
        program.close()


remedy = "；各项之间只应有一个半角空格"
if case == "newest_first":
    window_case(file_of(reversed(real)), True, [243],
                ["文件从新到旧排列：这是最早的一期", "请把文件各行倒过来，从旧到新排列；新的开奖加在文件末尾"])
elif case == "added_at_top":
    # The order's flag on line 2, and the last row's warning.
    window_case(file_of(["2026097 02 11 17 22 28 31 05"] + real), True, [2, 244],
                ["最新的一期 2026097 在第 1 行，不在文件末尾", "请把第 1 行移到文件末尾；新的开奖应加在文件末尾"])
elif case in ("tab", "two_spaces", "commas", "full_width_spaces"):
    separator, named = {"tab": ("\t", "制表符"), "two_spaces": ("  ", "连续两个或更多空格"),
                        "commas": (",", "逗号或顿号"), "full_width_spaces": ("\u3000", "全角空格")}[case]
    history, line, right = line_101(separator)
    window_case(history, False, [line], ["第 101 行", "这一行的各项之间用了" + named + "（" if case == "commas"
                                         else "这一行的各项之间用了" + named + remedy, "应写作：" + right],
                flagged_row=line)
elif case in ("utf16_le", "utf16_be"):
    codec = {"utf16_le": ("\ufeff", "utf-16-le"), "utf16_be": ("\ufeff", "utf-16-be")}[case]
    text = codec[0] + e2e.real_draws().decode()
    window_case(text.encode(codec[1]), False, [], ["期号，下期排除：01 08 12 14"], corner_flag=False)
elif case == "spaces_line_9":
    history = file_of([""] * 3 + real[:5] + ["    "] + real[5:8])
    box_case(history, "下标越界", [" 第 9 行只有空格，没有期号", "请删去这一行"])
elif case == "fields_22":
    history = file_of([""] * 3 + ["   ".join(real[0].split(" "))] + real[1:4])
    box_case(history, "单元格位置无效", [" 第 4 行有 22 项", "连续两个或更多空格", "应写作：" + real[0], "请改正这一行"])
elif case == "overflow_50":
    lines = list(real[:60])
    fields = lines[49].split(" ")
    fields[1] = "40000"
    lines[49] = " ".join(fields)
    box_case(file_of(lines), "溢出", [" 第 50 行的第 1 个红号“40000”太大", "红号应为 01–33 的两位数：请改正这一项"])
elif case == "empty":
    box_case(b"", "下标越界", [" 中没有一期开奖记录", "请在其中每行写一期"])
else:
    e2e.fail("no case " + case)
print("1 passed, 0 failed")
