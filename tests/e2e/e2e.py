"""Helpers for end-to-end tests of the built program in a real X window.

Each test runs a copy of the program in a folder of its own (the program
reads HisData.txt beside itself), finds its windows through xdotool and its
widgets through the accessibility bus (AT-SPI), and reads pixels from
screenshots taken with ImageMagick.
"""
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile

import pyatspi

import polling

TIMEOUT = 20.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message, flush=True)


def wait_for(what, probe, timeout=TIMEOUT, interval=0.1):
    """Calls probe until it returns something true, and returns that."""
    value = polling.until(probe, timeout, interval)
    if not value:
        fail("timed out waiting for " + what)
    return value


def artifacts_dir():
    path = os.environ.get("E2E_ARTIFACTS") or tempfile.mkdtemp(prefix="e2e-artifacts-")
    os.makedirs(path, exist_ok=True)
    return path


class Program:
    """A copy of the built program beside a history of the test's choosing;
    or, given a folder, the copy already there, which several may share and
    which close leaves."""

    def __init__(self, exe, history=None, env=None, folder=None):
        self.shared = folder is not None
        self.dir = folder or tempfile.mkdtemp(prefix="bluex-e2e-")
        self.exe = os.path.join(self.dir, os.path.basename(exe))
        if not self.shared:
            shutil.copy2(exe, self.exe)
        if history is not None and not self.shared:
            with open(self.history_path, "wb") as f:
                f.write(history if isinstance(history, bytes) else history.encode())
        self.env = dict(os.environ)
        self.runtime = tempfile.mkdtemp(prefix="xdg-")
        os.chmod(self.runtime, 0o700)
        self.env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        XDG_RUNTIME_DIR=self.runtime)
        self.env.update(env or {})
        self.process = None
        # Start the accessibility bus and its registry before the program, so
        # that the program registers with it as it starts.
        pyatspi.Registry.getDesktop(0).childCount

    @property
    def history_path(self):
        return os.path.join(self.dir, "HisData.txt")

    def start(self):
        self.process = subprocess.Popen([self.exe], env=self.env, cwd="/",
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return self

    def wait_exit(self, timeout=TIMEOUT):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the program did not exit")
        return self.process.returncode

    def output(self):
        return self.process.stdout.read().decode(errors="replace") if self.process.stdout else ""

    def visible_windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               capture_output=True, text=True).stdout.split()
        return [int(w) for w in found]

    def painted(self):
        """Waits until the program shows a window and two screenshots of it in a
        row are the same, with something drawn on them (not one colour all
        over), and returns that window."""
        window = wait_for("a visible window", self.visible_windows)[0]
        last = [None]

        def probe():
            shot = subprocess.run([imagemagick("import"), "-window", str(window), "rgb:-"],
                                  capture_output=True).stdout
            drawn = len(shot) > 3 and shot != shot[:3] * (len(shot) // 3)
            settled = drawn and shot == last[0]
            last[0] = shot
            return settled
        wait_for("the window painted", probe, interval=0.05)
        return window

    def application(self):
        """The program's accessible application object, once it registered."""
        def probe():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app and app.get_process_id() == self.process.pid and app.childCount > 0:
                        return app
                except Exception:
                    pass
            return None
        return wait_for("the program on the accessibility bus", probe)

    def close(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if not self.shared:
            shutil.rmtree(self.dir, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)


def descendants(accessible):
    """The accessible and everything below it, as (object, role), in one walk:
    each object asked costs round trips to the program, and a table of the
    real draws holds thousands of cells."""
    out = []
    stack = [accessible] if accessible is not None else []
    while stack:
        current = stack.pop()
        if current is None:
            continue
        out.append((current, current.getRole()))
        stack.extend(current.getChildAtIndex(i) for i in reversed(range(current.childCount)))
    return out


def find_all(accessible, role):
    return [found for found, its_role in descendants(accessible) if its_role == role]


def find(accessible, role):
    """The first object of the role, in the order find_all gives them; the
    walk stops there, before the cells of a table that comes after it."""
    if accessible is None:
        return None
    if accessible.getRole() == role:
        return accessible
    for i in range(accessible.childCount):
        found = find(accessible.getChildAtIndex(i), role)
        if found is not None:
            return found
    return None


def window_geometry(window):
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                         capture_output=True, text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def imagemagick(tool):
    """ImageMagick's own tool: another program of the same name may come first on PATH."""
    own = os.path.join("/usr/bin", tool)
    return own if os.access(own, os.X_OK) else tool


class Screenshot:
    """The whole screen as RGB pixels, also saved as a PNG artefact."""

    def __init__(self, name):
        self.png = os.path.join(artifacts_dir(), name + ".png")
        subprocess.run([imagemagick("import"), "-window", "root", self.png], check=True)
        ppm = subprocess.run([imagemagick("convert"), self.png, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        # P6 header: magic, width, height, maximum, then the pixels.
        fields = ppm.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])

    def colours_in(self, x, y, width, height):
        """How many pixels of each colour the rectangle holds."""
        counts = {}
        for yy in range(max(y, 0), min(y + height, self.height)):
            for xx in range(max(x, 0), min(x + width, self.width)):
                p = self.pixel(xx, yy)
                counts[p] = counts.get(p, 0) + 1
        return counts


def real_draws():
    """The 243 real draws of 2025 and 2026, oldest first, as the history file holds them."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                           "real-draws-2025-2026.txt"), "rb") as f:
        return f.read()


def extents(accessible):
    """An accessible's box on the desktop, in device-independent pixels."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def table_of(program):
    """The program's table and its table interface, once it shows."""
    table = wait_for("the table", lambda: find(program.application(), pyatspi.ROLE_TABLE))
    return table, table.queryTable()


def clipboard(target=None):
    """The clipboard's text, or its content of the given target (text/html);
    "" where its owner does not answer within a few seconds, rather than a
    test that waits for ever."""
    command = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=5).stdout
    except subprocess.TimeoutExpired:
        return ""


def set_clipboard(text):
    """Puts text on the clipboard, and returns once it is there: xclip returns
    before its copy in the background has taken the clipboard."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, check=True)
    wait_for("the clipboard to hold %r" % text, lambda: clipboard() == text, timeout=5)


def focus(window):
    """Gives the window the keyboard: there is no window manager to do it."""
    subprocess.run(["xdotool", "windowfocus", "--sync", str(window)], check=True)


def close_window(window):
    """Asks the window to close, as a window manager's close button does
    (WM_DELETE_WINDOW): there is no window manager, and xdotool has no such
    command."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):  # XEvent: any event, padded to 24 longs
        _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        fail("cannot open the display to close a window")
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = window
    event.message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)
