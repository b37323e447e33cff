"""Quorvel's windows as a screen reader finds them, through the
accessibility bus: each a window named by the title the desktop shows, and
nothing else at the top; the refusal box an alert that reads its text, with
its default button focused."""

import unittest

from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
WINDOW_ROLE = "frame"
BOX_ROLE = "alert message"


def open_popup(run, frame):
    run.windows.click(frame, *run.places()["popup"])
    run.wait_painted("popup")


def refuse_refresh(run, frame):
    run.windows.send_keys(frame, "F5")


# (what, what opens it, its role on the bus), in the order they open: each
# window joins those before it at the top of the tree.
WINDOWS = [
    ("the main window", None, WINDOW_ROLE),
    ("a pop-up", open_popup, WINDOW_ROLE),
    ("the refusal box", refuse_refresh, BOX_ROLE),
]


class AccessibilityTest(StageTestCase):
    def test_the_top_level_is_the_windows_named_by_their_titles(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            expected = []
            for what, opening, role in WINDOWS:
                with self.subTest(what):
                    if opening:
                        opening(run, frame)
                    window = frame if not expected else run.wait_window(
                        run.shown_windows()[:len(expected)], what)
                    expected.append((role, run.windows.name(window)))
                    wait_until(lambda: len(run.accessible_top_level()) >= len(expected),
                               f"{what} on the accessibility bus")
                    self.assertEqual(sorted(run.accessible_top_level()), sorted(expected))
            with self.subTest("the refusal box reads as it did"):
                self.assertEqual([texts for _, _, texts in run.dialogs()], [[REFRESH_REFUSED]])
                # The button box that holds the focused button says it has
                # the focus too.
                focused_buttons = [part for part in run.focused_in_dialogs()
                                   if part[0] == "push button"]
                self.assertEqual(focused_buttons, [("push button", "확인")])


if __name__ == "__main__":
    unittest.main()
