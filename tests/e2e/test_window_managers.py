"""Quorvel's main window under each window manager that payers' desktops
run (openbox, Xfce's xfwm4, metacity, icewm): its outer size and place, its
title, that it can be neither resized nor maximised, and the one
notification when it is closed by Alt+F4 or by its close button.
test_program_frame.py tests the rest of the frame under openbox."""

import subprocess
import unittest

from harness.display import WINDOW_MANAGERS
from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

TITLE = "인증서 발급비용 납부 "
OUTER_GEOMETRY = (10, 10, 527, 685)
CLOSED_BY_USER = ["closing reason=2", "exited status=0"]
SIZING_ACTIONS = ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                  "_NET_WM_ACTION_MAXIMIZE_VERT")

# _MOTIF_WM_HINTS: flags, functions, decorations. The resize and maximise
# functions, the resize handle and the maximise button.
MOTIF_FUNCTIONS, MOTIF_DECORATIONS, MOTIF_ALL = 0x1, 0x2, 0x1
SIZING_FUNCTIONS = 0x2 | 0x10
SIZING_DECORATIONS = 0x4 | 0x40

# Where each window manager's default theme draws the close button: its
# middle, left of and below the frame's top-right corner (from screenshots).
CLOSE_BUTTON = {
    "openbox": (11, 10),
    "xfwm4": (16, 16),
    "metacity": (24, 22),
    "icewm": (14, 11),
}


def motif_hints(run, window):
    """_MOTIF_WM_HINTS as integers, [] when unset."""
    out = subprocess.run(["xprop", "-id", str(window), "_MOTIF_WM_HINTS"], env=run.windows.env,
                         capture_output=True, text=True, check=False).stdout
    head, sep, value = out.partition("=")
    return [int(v, 0) for v in value.split(",")] if sep and "_MOTIF" in head else []


def offered(hints, flag, index, sizing):
    """The sizing bits that one list of Motif hints offers."""
    if not hints or not hints[0] & flag:
        return sizing
    listed = hints[index]
    return sizing & ~listed if listed & MOTIF_ALL else sizing & listed


def offered_sizing(hints):
    return (offered(hints, MOTIF_FUNCTIONS, 1, SIZING_FUNCTIONS),
            offered(hints, MOTIF_DECORATIONS, 2, SIZING_DECORATIONS))


class FrameUnderWindowManager:
    """The tests, for a class that names its window manager."""

    def test_frame(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            windows = run.windows
            inside = windows.geometry(frame)[2:]
            with self.subTest("outer size and place, frame included"):
                self.assertEqual(windows.outer_geometry(frame), OUTER_GEOMETRY,
                                 windows.frame_extents(frame))
            with self.subTest("title, with its trailing blank"):
                self.assertEqual(windows.name(frame), TITLE)
            with self.subTest("minimum size = maximum size = its size"):
                hints = windows.normal_hints(frame)
                self.assertEqual(hints.get("program specified minimum size"), inside, hints)
                self.assertEqual(hints.get("program specified maximum size"), inside, hints)
            with self.subTest("Motif hints offer neither resizing nor maximising"):
                hints = motif_hints(run, frame)
                self.assertEqual(offered_sizing(hints), (0, 0), [hex(h) for h in hints])
            allowed = windows.allowed_actions(frame)
            if allowed:
                with self.subTest("allowed actions: neither resizing nor maximising"):
                    self.assertFalse([a for a in SIZING_ACTIONS if a in allowed], allowed)
            with self.subTest("resizing or maximising by the mouse leaves it as it is"):
                self.assert_not_resized(run, frame)

    def assert_not_resized(self, run, frame):
        # A person drags the frame's bottom-right corner outwards, then
        # double-clicks its title bar (which maximises a window under most
        # window managers). The window manager takes its input and the
        # client's configure requests in turn: once the move asked for after
        # them has been made, they have resized the window or not.
        x, y, width, height = OUTER_GEOMETRY
        corner = (x + width - 2, y + height - 2)
        title = (x + width // 2, y + run.windows.frame_extents(frame)[2] // 2)
        subprocess.run(["xdotool", "mousemove", "--sync", *map(str, corner), "mousedown", "1",
                        "mousemove", "--sync", *(str(c + 100) for c in corner), "mouseup", "1",
                        "mousemove", "--sync", *map(str, title), "click", "--repeat", "2", "1",
                        "windowmove", str(frame), "40", "40"], env=run.windows.env, check=True)
        moved = wait_until(lambda: (lambda g: g if g[:2] != OUTER_GEOMETRY[:2] else None)(
            run.windows.outer_geometry(frame)), "the frame to move")
        self.assertEqual(moved[2:], OUTER_GEOMETRY[2:])

    def test_alt_f4_notifies_once(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_close_button_notifies_once(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            x, y, width, _ = run.windows.outer_geometry(frame)
            left, down = CLOSE_BUTTON[self.window_manager]
            run.windows.click_screen(x + width - left, y + down)
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])


class MessageBoxUnderIcewm(StageTestCase):
    """icewm goes by the Motif hints: a message box is not offered for sizing."""

    window_manager = "icewm"

    def test_refusal_box(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            run.windows.send_keys(frame, "F5")
            box = run.wait_window([frame], "the refusal of F5")
            hints = wait_until(lambda: motif_hints(run, box), "the box's Motif hints")
            self.assertEqual(offered_sizing(hints), (0, 0), [hex(h) for h in hints])
            allowed = run.windows.allowed_actions(box)
            self.assertFalse([a for a in SIZING_ACTIONS if a in allowed], allowed)


for _name in WINDOW_MANAGERS:
    globals()[f"FrameUnder_{_name}"] = type(
        f"FrameUnder_{_name}", (FrameUnderWindowManager, StageTestCase),
        {"window_manager": _name})


if __name__ == "__main__":
    unittest.main()
