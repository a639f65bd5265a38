"""The time from starting a program to its window's map on the X display
(MapNotify, seen through xev on the root window), and its peak resident
memory (VmHWM) once the window is up."""
import os
import subprocess
import threading
import time

_maps = []
_maps_lock = threading.Condition()
_xev = None


def _watch():
    for line in _xev.stdout:
        if line.startswith("MapNotify"):
            with _maps_lock:
                _maps.append(time.monotonic())
                _maps_lock.notify_all()


def start_watching():
    global _xev
    _xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                            stdout=subprocess.PIPE, text=True)
    threading.Thread(target=_watch, daemon=True).start()
    time.sleep(0.5)


def stop_watching():
    _xev.kill()


def _peak_rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(exe):
    """Seconds from start to map, and the peak resident memory in KiB."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    with _maps_lock:
        seen = len(_maps)
    start = time.monotonic()
    process = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with _maps_lock:
        if not _maps_lock.wait_for(lambda: len(_maps) > seen, timeout=60):
            process.kill()
            raise SystemExit("no window appeared for " + exe)
        mapped = _maps[seen]
    time.sleep(0.3)  # let the first paint finish before reading the peak
    rss = _peak_rss_kib(process.pid)
    process.kill()
    process.wait()
    return mapped - start, rss
