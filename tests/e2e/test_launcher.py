"""The example launcher end to end under a real X server, against a stand-in
program that only sends window messages to the launcher's window
(fixtures/stand_in_program.sh)."""

import os
import re
import subprocess
import tempfile
import unittest

from harness import processes
from harness.display import Display
from harness.programs import built_tool, wait_exit

STAND_IN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures",
                        "stand_in_program.sh")
RUN_SECONDS = 60

# (what, launcher options, program options, launcher's stdout, the exit
# status of each message the program sent: 0 delivered, 2 no such window)
CASES = [
    ("each notification, in order, then the exit",
     [], ["1025:0", "1025:1", "1025:2", "exit=0"],
     ["closing reason=0", "closing reason=1", "closing reason=2", "exited status=0"],
     ["0", "0", "0"]),
    ("the reason is lParam as an unsigned 32-bit number",
     [], ["1025:4294967295", "exit=0"], ["closing reason=4294967295", "exited status=0"], ["0"]),
    ("other message numbers print nothing",
     [], ["0x10:0", "1024:1", "1026:2", "0x111:1", "0x12:0", "exit=0"], ["exited status=0"],
     ["0"] * 5),
    ("the program's exit status", [], ["exit=3"], ["exited status=3"], []),
    ("a program ended by a signal", [], ["kill=TERM"], ["exited status=143"], []),
    ("--gone: the window is destroyed before the program sends",
     ["--gone"], ["wait-gone", "1025:2", "exit=0"], ["exited status=0"], ["2"]),
    ("--no-read: a launcher that never reads its events holds no one up",
     ["--no-read"], ["1025:2", "flood=20000", "exit=0"], ["exited status=0"], ["0"]),
]


class LauncherRun:
    """One run of the launcher with the stand-in program, to its end."""

    def __init__(self, display, launcher_options, program_options, program=STAND_IN):
        with tempfile.TemporaryDirectory() as log_dir:
            log = os.path.join(log_dir, "stand-in.log")
            env = {**display.env, "STAND_IN_LOG": log,
                   "QUORVEL_SEND_MESSAGE": built_tool("QUORVEL_SEND_MESSAGE")}
            argv = [built_tool("QUORVEL_LAUNCHER"), "--program", program, *launcher_options,
                    *program_options]
            with processes.Processes() as started:
                launcher = started.start(argv, env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                try:
                    out, err = launcher.communicate(timeout=RUN_SECONDS)
                except subprocess.TimeoutExpired:
                    wait_exit(launcher, "the launcher", 0)
            self.stdout = out.decode().splitlines()
            self.stderr = err.decode()
            self.status = launcher.returncode
            self.program_log = []
            if os.path.exists(log):
                with open(log, encoding="utf-8") as f:
                    self.program_log = f.read().splitlines()
        found = re.search(r"^launcher window=(\d+)$", self.stderr, re.M)
        self.window = int(found.group(1)) if found else None

    def program_lines(self, kind):
        return [line.split(" ", 1)[1] for line in self.program_log if line.startswith(kind + " ")]


class LauncherTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = cls.enterClassContext(Display())

    def test_reports_notifications_and_the_end(self):
        for what, launcher_options, program_options, expected, sent in CASES:
            with self.subTest(what):
                run = LauncherRun(self.display, launcher_options, program_options)
                self.assertEqual((run.stdout, run.program_lines("sent")), (expected, sent),
                                 run.stderr)
                self.assertEqual(run.status, 0, run.stderr)

    def test_program_gets_the_window_then_the_options_as_given(self):
        options = ["/serial=AB CD", "/title=수수료 안내", "/reference=R77", "exit=0"]
        run = LauncherRun(self.display, [], options)
        self.assertIsNotNone(run.window, run.stderr)
        self.assertEqual(run.program_lines("arg"), [f"/hwnd={run.window}", *options])

    def test_program_that_cannot_start(self):
        run = LauncherRun(self.display, [], [], program="/nonexistent/quorvel")
        self.assertEqual((run.stdout, run.status), ([], 1))
        self.assertIn("cannot start /nonexistent/quorvel", run.stderr)

    def test_notifications_among_random_messages(self):
        run = LauncherRun(self.display, [], ["flood=3000", "exit=0"])
        flooded = [dict(field.split("=") for field in line.split())
                   for line in run.program_lines("flood")]
        self.assertEqual(len(flooded), 3000)
        reasons = [f"closing reason={m['lparam']}" for m in flooded if m["message"] == "1025"]
        self.assertTrue(reasons, "the flood holds no notification")
        self.assertEqual(run.stdout, [*reasons, "exited status=0"])


if __name__ == "__main__":
    unittest.main()
