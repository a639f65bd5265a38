"""The keys and the copy on the real draws: Down at start keeps the latest
draw in view; Ctrl+C with nothing selected copies the current cell;
a block copies behind its issues, with an HTML flavour in the cells'
colours; Ctrl+A then Ctrl+C, or a click on a column's header, copies every
draw under a line of names."""
import subprocess
import sys

import pyatspi

import e2e

exe = sys.argv[1]
history = e2e.real_draws()
issues = [line.split()[0].decode() for line in history.splitlines() if line.strip()]

program = e2e.Program(exe, history).start()
try:
    app = program.application()
    table, t = e2e.table_of(program)
    program.painted()
    windows = program.visible_windows()
    e2e.check(len(windows) == 1 and e2e.window_geometry(windows[0])[2:] == (640, 450),
              "one window, its client area 640 by 450")
    everything = e2e.descendants(app)
    e2e.check(all(role not in (pyatspi.ROLE_MENU_BAR, pyatspi.ROLE_TOOL_BAR) for _, role in everything),
              "no menu bar or tool bar")
    buttons = [b.name for b, role in everything if role == pyatspi.ROLE_PUSH_BUTTON and b.name not in ("", "期号")]
    e2e.check(not buttons, "no button but the table's corner: %r" % buttons)

    e2e.focus(windows[0])
    table_box = e2e.extents(table)
    viewport_top = sum(e2e.extents(t.getColumnHeader(0))[1::2])

    def shown(r):
        x, y, w, h = e2e.extents(t.getAccessibleAt(r, 0))
        return y >= viewport_top and y + h <= table_box[1] + table_box[3]

    last = t.nRows - 1
    e2e.check(t.getRowHeader(last).name == "2026096" and shown(last), "2026096 is in view at start")

    # Nothing is selected at start, but the latest draw's first cell is
    # current: the copy key copies it, behind its issue. The keys move from
    # there: Down stays, and Up selects 2026095's first red.
    e2e.set_clipboard("held before")
    e2e.check(not t.isSelected(last, 0), "nothing is selected at start")
    e2e.keys("ctrl+c")
    current = "%s\t%s" % (issues[-1], t.getAccessibleAt(last, 0).name)
    e2e.wait_for("the current cell copied", lambda: e2e.clipboard() == current, timeout=5)
    e2e.check(True, "Ctrl+C with nothing selected copies the current cell: %r" % current)
    e2e.keys("Down", "Up")
    e2e.wait_for("Up to select 2026095's first red", lambda: t.isSelected(last - 1, 0), timeout=5)
    e2e.check(shown(last), "Down at start leaves 2026096 in view")
    e2e.keys("shift+Right")
    e2e.keys("ctrl+c")
    copied = e2e.wait_for("the copied block", lambda: e2e.clipboard() != current and e2e.clipboard(),
                          timeout=5)
    want = "%s\t%s\t%s" % (issues[-2], t.getAccessibleAt(last - 1, 0).name, t.getAccessibleAt(last - 1, 1).name)
    e2e.check(copied == want, "Up, Shift+Right, Ctrl+C copies 2026095's first two reds behind its issue: %r"
              % copied)

    # A failed exclusion in view, clicked and copied: the HTML flavour keeps
    # its red.
    text = lambda r, c: t.getAccessibleAt(r, c).name
    failed = next((r, c) for r in range(last - 1, last - 12, -1) for c in range(13, 18)
                  if text(r, c) == text(r + 1, 12))
    x, y, w, h = e2e.extents(t.getAccessibleAt(*failed))
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    e2e.keys("ctrl+c")
    want = "%s\t%s" % (issues[failed[0]], text(*failed))
    e2e.wait_for("the copied failed exclusion", lambda: e2e.clipboard() == want, timeout=5)
    html = e2e.clipboard("text/html")
    e2e.check('style="color:#ff0000;text-decoration:underline"><font color="#ff0000"><u>%s</u></font></td>'
              % text(*failed) in html, "the HTML flavour holds the failed exclusion in red, underlined: %r" % html)

    # The whole table under a line of names.
    e2e.keys("ctrl+a", "ctrl+c")
    lines = e2e.wait_for("the whole table", lambda: e2e.clipboard().startswith("期号") and e2e.clipboard(),
                         timeout=5).split("\n")
    e2e.check(len(lines) == 244, "Ctrl+A then Ctrl+C gives 244 lines: %d" % len(lines))
    e2e.check(lines[0].split("\t")[:2] == ["期号", "红1"] and lines[0].split("\t")[7] == "升序红1"
              and lines[0].split("\t")[-1] == "第 1 号排除", "the first line names the columns: %r" % lines[0])
    e2e.check([line.split("\t")[0] for line in lines[1:]] == issues,
              "each further line begins with its issue, the last with 2026096")
    e2e.check(all(len(line.split("\t")) == 19 for line in lines), "every line has 19 fields")

    # A click on the blue's header selects its column: named, every draw.
    x, y, w, h = e2e.extents(t.getColumnHeader(12))
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"], check=True)
    e2e.keys("ctrl+c")
    lines = e2e.wait_for("the blue column", lambda: e2e.clipboard().startswith("期号\t蓝\n") and e2e.clipboard(),
                         timeout=5).split("\n")
    e2e.check(len(lines) == 244 and lines[-1] == "2026096\t" + text(last, 12),
              "a click on 蓝 copies the blue column behind the issues: %r" % lines[-1])
finally:
    program.close()
print("1 passed, 0 failed")
