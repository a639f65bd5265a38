"""An installed copy: `cmake --install` puts the program into a folder of
its own with a desktop entry and an icon, and the program started as the
entry says shows the table of the HisData.txt put beside it."""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import e2e

exe, make_history, build = sys.argv[1], sys.argv[2], sys.argv[3]
prefix = tempfile.mkdtemp(prefix="bluex-install-")
try:
    subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    entry = os.path.join(prefix, "share", "applications", "blue-exclusion.desktop")
    e2e.check(os.path.isfile(entry), "the desktop entry is installed")
    e2e.check(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "scalable", "apps",
                                          "blue-exclusion.svg")), "the icon is installed")
    e2e.check(all(os.path.isfile(os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps",
                                              "blue-exclusion.png")) for size in (16, 32, 48, 256)),
              "so are its renderings in the sizes the window has built in")
    if shutil.which("desktop-file-validate"):
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        e2e.check(result.returncode == 0 and not result.stdout.strip(),
                  "the desktop entry is valid: %s" % result.stdout.strip())
    fields = dict(line.split("=", 1) for line in open(entry, encoding="utf-8").read().splitlines()
                  if "=" in line and not line.startswith("#"))
    e2e.check(fields.get("Icon") == "blue-exclusion", "the entry names the icon")
    e2e.check(fields.get("Name") == "蓝号排除" and not any(key.startswith("Name[") for key in fields),
              "the entry's name is 蓝号排除 in every locale")
    command = shlex.split(fields["Exec"])
    installed = command[0]
    e2e.check(os.path.isfile(installed) and os.access(installed, os.X_OK),
              "the entry starts the installed program: %s" % installed)
    e2e.check(os.path.dirname(installed) != os.path.join(prefix, "bin"), "the program has a folder of its own")
    link = os.path.join(prefix, "bin", "blue-exclusion")
    e2e.check(os.path.realpath(link) == os.path.realpath(installed), "bin/ links to it")

    history = subprocess.run([make_history, "40", "9"], check=True, capture_output=True).stdout
    with open(os.path.join(os.path.dirname(installed), "HisData.txt"), "wb") as f:
        f.write(history)

    def shows_the_history(argv, what):
        program = e2e.Program(exe)  # its environment; the installed copy is what runs
        program.process = subprocess.Popen(argv, env=program.env, cwd="/", stdout=subprocess.DEVNULL,
                                           stderr=subprocess.STDOUT)
        try:
            app = program.application()
            table = e2e.wait_for("the table", lambda: e2e.find(app, pyatspi.ROLE_TABLE))
            e2e.check(table.queryTable().nRows == 40, what)
        finally:
            program.close()

    shows_the_history(command, "the table shows the 40 draws beside the installed copy")
    # Started through the link in bin/, it still reads the file beside the program.
    shows_the_history([link], "started through bin/, it reads the same history")
finally:
    shutil.rmtree(prefix, ignore_errors=True)
print("1 passed, 0 failed")
