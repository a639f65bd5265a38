"""The window's icon is the program's own, built in: the icon the desktop
entry installs, as the window system is told it."""
import os
import subprocess
import sys

import e2e

exe = sys.argv[1]
ICONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "desktop")


def told_icons(window):
    """The window's _NET_WM_ICON: {size: [ARGB, ...]}."""
    out = subprocess.run(["xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"],
                         capture_output=True, text=True).stdout
    if "=" not in out:
        return {}
    values = [int(v) for v in out.split("=", 1)[1].replace(",", " ").split()]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


program = e2e.Program(exe, e2e.real_draws()).start()
try:
    program.application()
    window = program.visible_windows()[0]
    icons = e2e.wait_for("the window's icon", lambda: told_icons(window), timeout=5)
    compared = {}
    for (width, height), pixels in sorted(icons.items()):
        png = os.path.join(ICONS, "blue-exclusion-%d.png" % width)
        if width != height or not os.path.isfile(png):
            continue
        rgba = subprocess.run([e2e.imagemagick("convert"), png, "-depth", "8", "rgba:-"], capture_output=True,
                              check=True).stdout
        worst = 0
        for i, argb in enumerate(pixels):
            r, g, b, a = rgba[4 * i:4 * i + 4]
            told = ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24)
            # Colours under full transparency do not matter.
            if a or told[3]:
                worst = max(worst, max(abs(x - y) for x, y in zip(told, (r, g, b, a))))
        compared[width] = worst
    e2e.check(compared and all(worst <= 2 for worst in compared.values()),
              "the window's icons are the desktop entry's renderings, pixel for pixel "
              "(largest difference by size: %r of %r)" % (compared, sorted(icons)))
finally:
    program.close()
print("1 passed, 0 failed")
