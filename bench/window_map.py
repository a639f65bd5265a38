"""The time from starting a program to its window's map on an X server and
a session bus of its own (Xvfb; MapNotify, seen through xev on the root
window), and the
program's peak resident memory (its maximum RSS, as the system counts it
when the process is reaped)."""
import os
import signal
import subprocess
import threading
import time


def _start_on(cpus, command, **options):
    """Starts COMMAND on the CPUs given (None: all), as taskset -c would: the
    child takes the starting thread's affinity, and nothing is exec'd before
    it to count in its time."""
    if cpus is None:
        return subprocess.Popen(command, **options)
    previous = os.sched_getaffinity(0)
    os.sched_setaffinity(0, cpus)
    try:
        return subprocess.Popen(command, **options)
    finally:
        os.sched_setaffinity(0, previous)


class Display:
    """An X server, and the programs timed on it, on the CPUs given (None:
    all); the watcher of its maps runs on all, outside what is timed."""

    def __init__(self, cpus=None):
        self.cpus = cpus
        read, write = os.pipe()
        self._server = _start_on(cpus, ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                        "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as ready:
            self.name = ":" + ready.readline().strip()
        # A session bus of its own, as a desktop session has one: the toolkit
        # connects to it as it starts.
        self._bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                     stdout=subprocess.PIPE, text=True)
        self.bus_address = self._bus.stdout.readline().strip()
        self._maps = []
        self._lock = threading.Condition()
        self._xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-display", self.name, "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self._watch, daemon=True).start()
        time.sleep(0.5)  # xev is listening

    def _watch(self):
        for line in self._xev.stdout:
            if line.startswith("MapNotify"):
                with self._lock:
                    self._maps.append(time.monotonic())
                    self._lock.notify_all()

    def close(self):
        self._xev.kill()
        self._server.terminate()
        self._bus.terminate()
        self._xev.wait()
        self._server.wait()
        self._bus.wait()

    def measure(self, exe):
        """Seconds from start to map, and the peak resident memory in KiB."""
        env = dict(os.environ, DISPLAY=self.name, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS=self.bus_address)
        time.sleep(0.2)  # the server done with the last client gone
        with self._lock:
            seen = len(self._maps)
        start = time.monotonic()
        process = _start_on(self.cpus, [exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with self._lock:
            shown = self._lock.wait_for(lambda: len(self._maps) > seen, timeout=60)
            mapped = self._maps[seen] if shown else None
        time.sleep(0.3)  # the first paint done, and with it the peak
        # Killed, or reaped as it is, if it ended by itself: Popen.kill would
        # reap it first and lose its usage.
        os.kill(process.pid, signal.SIGKILL)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = status
        if not shown:
            raise SystemExit("no window appeared for " + exe)
        return mapped - start, usage.ru_maxrss
