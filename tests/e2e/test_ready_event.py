"""The ready event: Quorvel names its frame and its view to the launcher's
window once they can take its messages, so that a launcher finds them even
when a wrapper script started the program and _NET_WM_PID names another
process."""

import os
import re

from harness.programs import built_tool
from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

READY = re.compile(r"^launcher ready frame=(\d+) view=(\d+)$", re.M)
WRAPPER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures",
                       "wrapping_script.sh")


class ReadyEventTest(StageTestCase):
    def test_a_wrapped_program_names_its_windows_and_takes_the_exit_command(self):
        wrapped = {"QUORVEL_WRAPPED_PROGRAM": built_tool("QUORVEL_PROGRAM")}
        with Run(self.stage, [SERIAL], program=WRAPPER, environment=wrapped) as run:
            frame, view = (int(window) for window in wait_until(
                lambda: READY.search(run.stderr()), "the ready event", 60).groups())
            windows = run.windows
            with self.subTest("the frame is Quorvel's main window"):
                self.assertIn(frame, windows.client_windows())
                self.assertEqual(windows.wm_class(frame)[1], "quorvel")
                self.assertEqual(windows.name(frame), "인증서 발급비용 납부 ")
                self.assertNotEqual(windows.pid(frame), run.pid, "the wrapper is not the program")
            with self.subTest("the view is the frame's child"):
                self.assertIn(view, windows.children(frame))
            run.wait_painted()
            run.command("exit")
            self.assertEqual(run.wait_end(), ["closing reason=1", "exited status=0"])
            self.assertEqual(len(READY.findall(run.stderr())), 1, "one ready event")
