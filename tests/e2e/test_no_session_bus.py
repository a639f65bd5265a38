"""Where no D-Bus session bus runs (DBUS_SESSION_BUS_ADDRESS unset, no user
bus at $XDG_RUNTIME_DIR/bus), the program launches none. Its window shows and
is closed, or its failure box shows and is dismissed with Return, with a home
that can be written and with none; then no process carrying the program's
environment is left, nothing was created beneath the home, the runtime folder
or the folder for temporary files, nothing was said on its output, and
dbus-launch never came to the X server: it claims the display's session bus
there first of all, in atoms that last as long as the server does. (/tmp/dbus-*
is not looked at: the buses of the tests running beside this one make entries
there; a launched bus is seen in its atoms and its process.)

Where a session bus runs, the program is on it: the one the environment
names, and the user's bus with DBUS_SESSION_BUS_ADDRESS unset."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid

import e2e
import polling

exe, make_history = sys.argv[1], sys.argv[2]
history = subprocess.run([make_history, "100"], check=True, capture_output=True).stdout
# dbus-launch --autolaunch owns a selection of this name on the display.
LAUNCH_ATOM = "_DBUS_SESSION_BUS_SELECTION_"


def carrying(mark):
    """The processes whose environment holds the mark."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if mark.encode() in f.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            pass
    return found


def launch_atoms():
    names = subprocess.run(["xlsatoms"], check=True, capture_output=True, text=True).stdout.splitlines()
    return [name for name in names if LAUNCH_ATOM in name]


def contents(folder):
    return sorted(os.path.relpath(os.path.join(at, name), folder)
                  for at, folders, files in os.walk(folder) for name in folders + files)


def bus_pids(address):
    """The process of each connection on the bus at the address."""
    def ask(method, *args):
        # dbus-send says Hello to the bus only as --session (not with --address).
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus", "org.freedesktop.DBus." + method, *args],
                              env=dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address),
                              capture_output=True, text=True).stdout
    names = re.findall(r'string "(:[^"]+)"', ask("ListNames"))
    return {int(pid) for name in names for pid in re.findall(r"uint32 (\d+)", ask("GetConnectionUnixProcessID",
                                                                                  "string:" + name))}


def run(program, shows):
    """Starts the program, waits for its painted window, ends it, and returns
    its status and the launch's atoms seen while it ran (the server forgets
    its atoms once its last client has gone)."""
    program.start()
    window = program.painted()
    atoms = launch_atoms()
    if shows == "box":
        e2e.focus(window)
        e2e.keys("Return")
    else:
        e2e.close_window(window)
    return program.wait_exit(), atoms


# Without a session bus: (home, what shows).
for home_kind, shows in [("writable", "window"), ("missing", "window"), ("writable", "box"), ("missing", "box")]:
    what = "%s home, %s" % (home_kind, shows)
    scratch = tempfile.mkdtemp(prefix="bluex-no-bus-")
    home, tmp = os.path.join(scratch, "home"), os.path.join(scratch, "tmp")
    os.mkdir(tmp, 0o700)
    if home_kind == "writable":
        os.mkdir(home, 0o700)
    mark = uuid.uuid4().hex
    program = e2e.Program(exe, history if shows == "window" else None,
                          env={"HOME": home, "TMPDIR": tmp, "BLUEX_E2E_MARK": mark})
    del program.env["DBUS_SESSION_BUS_ADDRESS"]
    try:
        code, atoms = run(program, shows)
        e2e.check(code == (0 if shows == "window" else 1), "%s: the program exits with %d" % (what, code))
        e2e.check(not atoms, "%s: dbus-launch never came to the display: %r" % (what, atoms))
        left = carrying("BLUEX_E2E_MARK=" + mark)
        e2e.check(not left, "%s: no process of the program's is left: %r" % (what, left))
        made = contents(scratch) + ["runtime/" + name for name in contents(program.runtime)]
        want = ["home", "tmp"] if home_kind == "writable" else ["tmp"]
        e2e.check(made == want, "%s: nothing is created in the home, the runtime or the temporary folder: %r"
                  % (what, made))
        said = program.output()
        e2e.check(said == "", "%s: nothing is said: %r" % (what, said))
    finally:
        program.close()
        shutil.rmtree(scratch, ignore_errors=True)

# With one: the environment's, and the user's bus where the environment names none.
for which in ("the environment's", "the user's"):
    program = e2e.Program(exe, history)
    bus = None
    try:
        if which == "the user's":
            socket = os.path.join(program.runtime, "bus")
            bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                    "--address=unix:path=" + socket, "--print-address=1"],
                                   stdout=subprocess.PIPE, text=True)
            address = bus.stdout.readline().strip()
            e2e.check(address, "the user's bus runs at %s" % socket)
            del program.env["DBUS_SESSION_BUS_ADDRESS"]
        else:
            address = program.env["DBUS_SESSION_BUS_ADDRESS"]
        program.start()
        program.painted()
        on_bus = polling.until(lambda: program.process.pid in bus_pids(address), e2e.TIMEOUT, 0.1)
        e2e.check(on_bus, "%s bus: the program is on it" % which)
        e2e.check(not launch_atoms(), "%s bus: dbus-launch never came to the display" % which)
    finally:
        program.close()
        if bus:
            bus.terminate()
            bus.wait()
print("1 passed, 0 failed")
