"""Asking until an answer comes, for the window tests on Linux and under Wine."""
import time


def until(probe, timeout, interval):
    """Calls probe until it returns something true, and returns that, or None
    once timeout seconds have passed."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(interval)
    return None
