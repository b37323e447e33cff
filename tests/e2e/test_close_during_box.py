"""A close that arrives while one of Quorvel's boxes is open (a refusal of a
key or of the mouse's back button, the print dialog, the open dialog) ends the program at once, the box with it:
the launcher gets the one notification of that close and the program exits
cleanly, whatever the close took away while the box's own event loop ran.
The frame's own close button waits for the box, which is modal."""

import subprocess
import unittest

from harness.programs import built_tool
from harness.run import SERIAL, Run
from harness.stage import StageTestCase

WM_CLOSE = 0x10
# The middle of openbox's close button, from the title bar's right end.
CLOSE_BUTTON_FROM_RIGHT = 12


def keys(*names):
    return lambda run, frame: run.windows.send_keys(frame, *names)


def button(number):
    return lambda run, frame: run.windows.give(frame, number)


def command(name):
    return lambda run, frame: run.command(name)


def close_posted_to_frame(run, frame):
    """WM_CLOSE posted to the frame from outside, as another program may."""
    subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), str(frame), str(WM_CLOSE), "0", "0"],
                   env=run.windows.env, check=True, timeout=30)


def click_close_button(run, frame):
    """Clicks the close button at the right end of the window manager's title bar."""
    x, y, width, _ = run.windows.outer_geometry(frame)
    top = run.windows.frame_extents(frame)[2]
    subprocess.run(["xdotool", "mousemove", "--sync", str(x + width - CLOSE_BUTTON_FROM_RIGHT),
                    str(y + top // 2), "click", "1"], env=run.windows.env, check=True, timeout=30)


def page_closes_on_leaving(run, frame):
    """Tells the page to call window.close() once it loses the focus: when
    the box takes it, the close comes from the page itself."""
    run.windows.click(frame, *run.places()["close-on-leave"])


# (what, how the box is opened, what the page is told first, how the close
# comes once the box is up (None: the page's own), the launcher's output)
CASES = [
    ("F5, a close posted to the view", keys("F5"), None, command("close-view"),
     ["closing reason=0", "exited status=0"]),
    ("F5, the exit command", keys("F5"), None, command("exit"),
     ["closing reason=1", "exited status=0"]),
    ("F5, a close posted to the frame", keys("F5"), None, close_posted_to_frame,
     ["closing reason=2", "exited status=0"]),
    ("F5, the page's window.close()", keys("F5"), page_closes_on_leaving, None,
     ["closing reason=0", "exited status=0"]),
    ("Alt+Left, a close posted to the view", keys("alt+Left"), None, command("close-view"),
     ["closing reason=0", "exited status=0"]),
    ("the mouse's back button, a close posted to the view", button(8), None,
     command("close-view"), ["closing reason=0", "exited status=0"]),
    ("the print dialog, a close posted to the view", keys("ctrl+p"), None,
     command("close-view"), ["closing reason=0", "exited status=0"]),
    ("the print dialog, a close posted to the frame", keys("ctrl+p"), None,
     close_posted_to_frame, ["closing reason=2", "exited status=0"]),
    ("the open dialog, a close posted to the view", keys("ctrl+o"), None, command("close-view"),
     ["closing reason=0", "exited status=0"]),
    ("the open dialog, a close posted to the frame", keys("ctrl+o"), None,
     close_posted_to_frame, ["closing reason=2", "exited status=0"]),
]


class CloseDuringBoxTest(StageTestCase):
    def test_a_close_while_a_box_is_open_notifies_once_and_ends_the_program(self):
        for what, open_box, prepare, close, expected in CASES:
            with self.subTest(what), Run(self.stage, [SERIAL]) as run:
                frame = run.frame_once_painted()
                if prepare:
                    prepare(run, frame)
                open_box(run, frame)
                if close:
                    run.wait_window([frame], f"the box of {what}")
                    close(run, frame)
                self.assertEqual(run.wait_end(), expected, run.stderr()[-3000:])
                self.assertEqual(len(run.shown_windows()), 2, "the box never came")

    def test_the_frame_close_button_does_nothing_while_the_box_is_open(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            run.windows.send_keys(frame, "F5")
            box = run.wait_window([frame], "the refusal of F5")
            click_close_button(run, frame)
            run.windows.send_keys(box, "Return")
            run.wait_window_gone(box, "the box to go")
            # Once the page has come again, a close held back would have come.
            run.windows.send_keys(frame, "ctrl+n")
            run.wait_painted("guide", 2)
            self.assertEqual((run.lines(), run.top_levels()), ([], [frame]))
            click_close_button(run, frame)
            self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])


if __name__ == "__main__":
    unittest.main()
