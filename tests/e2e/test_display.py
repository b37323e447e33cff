"""The harness's private display: Xvfb with openbox, ready when handed out,
usable through the window helpers, and gone without a trace afterwards."""

import os
import re
import subprocess
import unittest

from harness import processes
from harness.display import Display, keysyms_lacking, lock_owner, server_files
from harness.programs import wait_exit
from harness.waiting import WaitTimeout, wait_until
from harness.x11_windows import Windows


def _root_geometry(display):
    out = subprocess.run(["xwininfo", "-root"], env=display.env, capture_output=True, text=True,
                         check=True, timeout=30).stdout
    return tuple(int(re.search(rf"^\s*{field}:\s*(\d+)", out, re.M).group(1))
                 for field in ("Width", "Height", "Depth"))


def server_files_left(number, xvfb_pid):
    """The lock and socket of display number that its Xvfb left, unless
    another X server (another test's) has taken the number since: then they
    are that server's own. The files and the lock are seen one after the
    other, so another server that ends between them, or one that removes its
    lock before its socket, shows a file without a lock for a moment: a file
    counts as left when it stays for a few seconds with no other server's
    lock on the number."""
    def left():
        present = [path for path in server_files(number) if os.path.exists(path)]
        if lock_owner(number) not in (None, xvfb_pid):
            return []
        return [path for path in present if os.path.exists(path)]

    try:
        wait_until(lambda: not left(), f"display {number}'s files to go", seconds=5)
        return []
    except WaitTimeout:
        return left()


class DisplayTest(unittest.TestCase):
    def test_screen_and_window_manager_are_ready(self):
        with Display() as display:
            self.assertEqual(_root_geometry(display), (1280, 1024, 24))
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=display.env,
                                 capture_output=True, text=True, check=True, timeout=30).stdout
            check_window = int(out.rsplit("#", 1)[1], 16)
            self.assertEqual(Windows(display.env).name(check_window), "Openbox")

    def test_keys_the_tests_type_keep_their_keycodes_across_layout_loads(self):
        # The input methods load a layout as they start and as they switch
        # modes (the US one, and the Korean one with Right Alt as Hangul).
        with Display() as display:
            self.assertEqual(keysyms_lacking(display.env), [])
            for layout in (["-layout", "us"], ["-layout", "kr", "-variant", "kr104"]):
                with self.subTest(layout=layout):
                    subprocess.run(["setxkbmap", *layout], env=display.env, check=True,
                                   timeout=30)
                    self.assertEqual(keysyms_lacking(display.env), [])

    def test_alt_f4_closes_the_active_window(self):
        with Display() as display, processes.Processes() as started:
            windows = Windows(display.env)
            message = started.start(["xmessage", "-title", "closing test", "payment guide"],
                                    env=display.env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            window = wait_until(
                lambda: next((w for w in windows.client_windows()
                              if windows.wm_class(w) == ("xmessage", "Xmessage")), None),
                "xmessage's window")
            self.assertIn("_NET_WM_ACTION_CLOSE", windows.allowed_actions(window))
            self.assertEqual(windows.normal_hints(window)["program specified size"],
                             windows.geometry(window)[2:])
            shot = os.path.join(display.log_dir, "xmessage.png")
            windows.screenshot(window, shot)
            with open(shot, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
            windows.send_keys(window, "alt+F4")
            wait_exit(message, "xmessage after Alt+F4", 30)
            self.assertFalse(windows.exists(window))

    def test_displays_side_by_side_leave_nothing_behind(self):
        with Display() as first, Display() as second:
            self.assertNotEqual(first.number, second.number)
            for display in (first, second):
                self.assertEqual(_root_geometry(display)[:2], (1280, 1024))
            left = [(d.number, d.log_dir, *d.pids) for d in (first, second)]
        for number, log_dir, xvfb, *pids in left:
            for pid in (xvfb, *pids):
                self.assertFalse(os.path.exists(f"/proc/{pid}"), f"process {pid} still runs")
            self.assertEqual(server_files_left(number, xvfb), [])
            self.assertFalse(os.path.exists(log_dir), f"{log_dir} is left behind")


if __name__ == "__main__":
    unittest.main()
