"""Launchers that pass Quorvel a window handle that is not theirs, or none
that X can deliver to: Quorvel starts, shows the page and ends as usual,
tells a third program's window that it is closing, and sends nothing to X's
special destinations (the window under the pointer, the focused window), to
the old broadcast handle or to the root window.

A launcher whose window is gone, or that never reads its events, is in
test_program_frame's table of closings."""

import os
import re
import subprocess
import tempfile
import unittest

from harness import processes
from harness.lifetime import Lifetime
from harness.programs import built_tool
from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

EXIT_NOTICE = ("window", 1025, 0, 1, 1)  # the notification, reason 1, as a sent message
MARKER = ("window", 1026, 7, 7, 0)  # posted by the test after the program has ended
ENDED = ["exited status=0"]
X_ERROR = "XCB error"  # how Qt reports an X error on stderr


def window_of(observer):
    return observer.window


def root_of(observer):
    return observer.root


def fixed(handle):
    return lambda observer: handle


# (what, the handle given, what the third program's window and the root then receive)
HANDLES = [
    ("a third program's window", window_of, [EXIT_NOTICE]),
    ("0, X's window under the pointer", fixed(0), []),
    ("1, X's focused window", fixed(1), []),
    ("65535, the old broadcast handle", fixed(65535), []),
    ("4294967295, beyond every X window id", fixed(4294967295), []),
    ("the root window", root_of, []),
]


class Observer(Lifetime):
    """Context manager: a third program with a window that has the focus and
    the pointer, and the window messages it receives there and on the root."""

    def __init__(self, stage):
        self._env = stage.display.env
        self._log = None
        self.window = None
        self.root = None

    def _start(self, ends):
        folder = ends.enter_context(tempfile.TemporaryDirectory(prefix="quorvel-observer-"))
        self._log = os.path.join(folder, "observer.out")
        started = ends.enter_context(processes.Processes())
        with open(self._log, "wb") as out:
            started.start([built_tool("QUORVEL_OBSERVE_MESSAGES")], env=self._env,
                          stdin=subprocess.DEVNULL, stdout=out)
        found = wait_until(lambda: re.search(r"^window=(\d+) root=(\d+)$", self._read(), re.M),
                           "the third program's window")
        self.window, self.root = int(found.group(1)), int(found.group(2))

    def _read(self):
        with open(self._log, encoding="utf-8") as f:
            return f.read()

    def _received(self):
        return [(at, *(int(n) for n in numbers))
                for at, *numbers in re.findall(
                    r"^at=(\w+) message=(\d+) wparam=(\d+) lparam=(\d+) sent=(\d)$",
                    self._read(), re.M)]

    def received(self):
        """What arrived before a marker that the test posts now: the X server
        delivers to one client in order, so anything sent earlier is in."""
        subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), str(self.window),
                        *(str(n) for n in MARKER[1:4])], env=self._env, check=True, timeout=30)
        received = wait_until(lambda: MARKER in self._received() and self._received(),
                              "the marker at the third program")
        return received[:received.index(MARKER)]


class FaultyLauncherTest(StageTestCase):
    def test_handle_that_is_not_the_launcher_window(self):
        for what, handle, expected in HANDLES:
            with self.subTest(what), Observer(self.stage) as observer, \
                    Run(self.stage, [f"/hwnd={handle(observer)}", SERIAL],
                        own_handle=True) as run:
                frame = run.frame_once_painted()
                # The third program's window takes the focus and the pointer,
                # where handles 0 and 1 would lead X.
                run.windows.click(observer.window, 10, 10)
                run.command("exit")
                self.assertEqual(run.wait_end(), ENDED, run.stderr()[-2000:])
                self.assertEqual(observer.received(), expected)
                self.assertEqual(run.page_requests(), [GUIDE_POST])
                self.assertNotIn(X_ERROR, run.stderr())
                self.assertFalse(run.windows.exists(frame), "the frame outlived the program")


if __name__ == "__main__":
    unittest.main()
