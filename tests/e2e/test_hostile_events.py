"""Events another X client may send Quorvel's windows that no window manager
or launcher sends: a delete request to a window that is not a top-level one,
drag-and-drop events that name Quorvel's own window as the drag's source, and
a stream of refused keys. None of them may destroy a window, deafen the frame
or stack message boxes: afterwards the program still answers its launcher,
its keys and the user's Alt+F4 as before."""

import re
import subprocess
import unittest

from harness.programs import built_tool
from harness.run import SERIAL, Run
from harness.stage import StageTestCase

WM_CLOSE = 0x0010
WM_KEYDOWN = 0x0100
VK_F5 = 0x74
XDND_VERSION = 5 << 24  # data.l[1] of XdndEnter: the protocol's version in the top byte
REFUSED_KEYS = 50


def send_event(run, window, kind, *values):
    """One ClientMessage of type kind to window, as a hostile client sends it."""
    subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), "--event", str(window), kind,
                    *map(str, values)], env=run.windows.env, check=True, timeout=30)


def send_messages(run, *messages):
    """Window messages of the protocol, (window, message, wparam, lparam) each,
    in one write."""
    args = []
    for message in messages:
        args += (["+"] if args else []) + list(map(str, message))
    subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), *args], env=run.windows.env,
                   check=True, timeout=60)


def window_tree(run, window):
    """The ids of window's descendants, in xwininfo's order."""
    out = subprocess.run(["xwininfo", "-tree", "-id", str(window)], env=run.windows.env,
                         capture_output=True, text=True, check=True, timeout=30).stdout
    return [int(w, 16) for w in re.findall(r"^\s{5,}(0x[0-9a-fA-F]+) ", out, re.M)]


def the_view(run, frame):
    children = run.windows.children(frame)
    return max(children, key=lambda w: children[w][2] * children[w][3])


def refuse_f5_once(run, frame, view):
    """F5 posted to the view gets its one refusal box, answered: the view
    still takes its messages and the program its keys."""
    send_messages(run, (view, WM_KEYDOWN, VK_F5, 0))
    box = run.wait_window([frame], "the refusal of F5")
    run.windows.send_keys(box, "Return")
    run.wait_window_gone(box, "the box to go")


def alt_f4_closes(test, run, frame):
    run.windows.send_keys(frame, "alt+F4")
    test.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"],
                     run.stderr()[-3000:])


# (what, the events sent to the frame, each naming the frame as the drag's
# source: (type, values after the source))
FORGED_DRAGS = [
    ("an XdndEnter", [("XdndEnter", XDND_VERSION)]),
    ("an XdndEnter, XdndPosition and XdndLeave",
     [("XdndEnter", XDND_VERSION), ("XdndPosition", 0, (100 << 16) | 100, 0, "XdndActionCopy"),
      ("XdndLeave",)]),
]


class ForgedDragTest(StageTestCase):
    def test_a_drag_from_the_frame_itself_leaves_it_closable(self):
        for what, events in FORGED_DRAGS:
            with self.subTest(what), Run(self.stage, [SERIAL]) as run:
                frame = run.frame_once_painted()
                for kind, *values in events:
                    send_event(run, frame, kind, frame, *values)
                alt_f4_closes(self, run, frame)


class RefusedKeyFloodTest(StageTestCase):
    def test_refused_keys_queued_before_the_exit_command_show_one_box_and_wait_for_nothing(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            view = the_view(run, frame)
            send_messages(run, *[(view, WM_KEYDOWN, VK_F5, 0)] * REFUSED_KEYS)
            run.command("exit")
            self.assertEqual(run.wait_end(), ["closing reason=1", "exited status=0"],
                             run.stderr()[-3000:])
            self.assertLessEqual(len(run.shown_windows()), 2, "more than the frame and one box")


class DeleteRequestTest(StageTestCase):
    def test_a_delete_request_to_a_child_window_is_refused(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            view = the_view(run, frame)
            children = window_tree(run, frame)
            for child in children:
                with self.subTest(child=child, view=child == view):
                    send_event(run, child, "WM_PROTOCOLS", "WM_DELETE_WINDOW", 0)
            # Handled in order: once the refusal comes, every request was.
            refuse_f5_once(run, frame, view)
            self.assertEqual((window_tree(run, frame), run.lines()), (children, []))
            alt_f4_closes(self, run, frame)


if __name__ == "__main__":
    unittest.main()
