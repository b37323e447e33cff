"""Waiting for a condition with a deadline, so that a hang fails a test
instead of stalling it."""

import time

DEFAULT_SECONDS = 60


class WaitTimeout(AssertionError):
    """The condition did not hold before the deadline."""


def wait_until(condition, what, seconds=DEFAULT_SECONDS, interval=0.05):
    """Returns condition()'s first truthy value; raises WaitTimeout naming what."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise WaitTimeout(f"gave up after {seconds} s waiting for {what}")
        time.sleep(interval)
