"""Quorvel's main window as the desktop sees it, and the one notification the
launcher gets when that window goes away, for every way it can go. Its outer
geometry, title and size hints, under openbox and the other window managers,
are in test_window_managers.py."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from harness import processes
from harness.programs import built_tool
from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

# The guide page's controls in tab order: the link, the pop-up, alert,
# confirm and print buttons, the download link, then the close button.
TABS_TO_CLOSE_BUTTON = 7


def close_frame(run, frame):
    run.windows.send_keys(frame, "alt+F4")  # openbox's close key


def command(name):
    return lambda run, frame: run.command(name)


def click_close_button(run, frame):
    run.windows.send_keys(frame, *["Tab"] * TABS_TO_CLOSE_BUTTON, "Return")


# (what, launcher options, program options, own_handle, action, launcher's output)
CLOSES = [
    ("Alt+F4 closes the frame", [], [SERIAL], False, close_frame,
     ["closing reason=2", "exited status=0"]),
    ("the exit command, posted", [], [SERIAL], False, command("exit"),
     ["closing reason=1", "exited status=0"]),
    ("the exit command, sent", [], [SERIAL], False, command("exit-sent"),
     ["closing reason=1", "exited status=0"]),
    ("a close request posted to the view", [], [SERIAL], False, command("close-view"),
     ["closing reason=0", "exited status=0"]),
    ("a close request sent to the view", [], [SERIAL], False, command("close-view-sent"),
     ["closing reason=0", "exited status=0"]),
    ("the page's close button (window.close())", [], [SERIAL], False, click_close_button,
     ["closing reason=0", "exited status=0"]),
    ("no /hwnd=", [], [SERIAL], True, close_frame, ["exited status=0"]),
    ("/hwnd=0", [], ["/hwnd=0", SERIAL], True, close_frame, ["exited status=0"]),
    ("/hwnd=abc", [], ["/hwnd=abc", SERIAL], True, close_frame, ["exited status=0"]),
    ("the launcher's window is gone", ["--gone"], [SERIAL], False, close_frame,
     ["exited status=0"]),
    ("a launcher that reads no events", ["--no-read"], [SERIAL], False, close_frame,
     ["exited status=0"]),
]


# What the frame has when it first appears on the screen, and keeps: not
# set later, not a stand-in replaced later.
FIRST_SHOWN_WITH = ("_NET_WM_ICON", "_NET_WM_NAME")
FIRST_MAP_ATTEMPTS = 3


class FrameTest(StageTestCase):
    def test_the_frame_first_appears_with_its_icon_and_title(self):
        # On a busy machine the watcher may come to the frame only after its
        # map; such a start shows nothing, and another one is made.
        for _ in range(FIRST_MAP_ATTEMPTS):
            seen = self.first_map_of_frame()
            if seen != ["missed"]:
                break
        self.assertEqual(seen, [" ".join(f"{name}=1" for name in FIRST_SHOWN_WITH)])

    def first_map_of_frame(self):
        """What the first-map watcher saw of one start's frame."""
        with tempfile.TemporaryDirectory(prefix="quorvel-first-map-") as folder, \
                processes.Processes() as started:
            log = os.path.join(folder, "first-map.out")
            with open(log, "wb") as out:
                started.start([built_tool("QUORVEL_FIRST_MAP"), *FIRST_SHOWN_WITH],
                              env=self.stage.display.env, stdin=subprocess.DEVNULL, stdout=out)

            def lines(window):
                with open(log, encoding="ascii") as f:
                    return re.findall(rf"^{window} (.*)$", f.read(), re.M)

            wait_until(lambda: os.path.getsize(log) > 0, "the first-map watcher")
            with Run(self.stage, [SERIAL]) as run:
                frame = run.frame_once_painted()
                return wait_until(lambda: lines(frame), "the frame's first map")

    def test_the_frame_icon_leaves_its_largest_size_to_the_theme(self):
        # Every size a window manager draws from the window; the 256 pixel
        # image, three quarters of the property's bytes, only desktops that
        # look the icon up in the installed theme show.
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame()
            sizes = sorted(run.windows.icon_sizes(frame))
        self.assertEqual(sizes, [(size, size) for size in (16, 32, 48, 64, 128)])

    def test_main_window(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            windows = run.windows
            inside = windows.geometry(frame)[2:]
            with self.subTest("class"):
                self.assertEqual(windows.wm_class(frame)[1], "quorvel")
            with self.subTest("no menu bar: the view fills the inside"):
                self.assertEqual(list(windows.children(frame).values()), [(0, 0, *inside)])

    def test_launcher_learns_why_the_window_went(self):
        for what, launcher_options, options, own_handle, action, expected in CLOSES:
            with self.subTest(what), Run(self.stage, options, launcher_options,
                                         own_handle=own_handle) as run:
                frame = run.frame_once_painted()
                action(run, frame)
                # The launcher prints each notification as it arrives and
                # "exited" only once the program has ended: a reason printed
                # first reached it while the program and its frame were there.
                self.assertEqual(run.wait_end(), expected, run.stderr()[-2000:])

    def test_session_end_signal_ends_quietly_and_keeps_the_profile(self):
        with Run(self.stage, [SERIAL]) as run:
            run.frame_once_painted()
            os.kill(run.pid, signal.SIGTERM)
            self.assertEqual(run.wait_end(), ["exited status=0"])
            self.assertTrue(os.path.isfile(run.profile), f"no profile at {run.profile}")


if __name__ == "__main__":
    unittest.main()
