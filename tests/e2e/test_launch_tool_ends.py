"""quorvel-launch's own ends, end to end with the real program: however the
tool dies, Quorvel goes with it; a closed standard input, a caller that has
stopped reading and a stopped Quorvel hold neither up."""

import os
import signal
import unittest

from harness import processes
from harness.run import END_SECONDS, SERIAL
from harness.stage import StageTestCase
from harness.tool_run import ToolRun
from harness.waiting import wait_until

EXIT_COMMAND, NO_NOTIFICATION = 11, 20
# The tool's grace period for a Quorvel asked to end, before SIGKILL; a
# test waits that long and the usual time for an end on top.
GRACE_SECONDS = 5


def stopped(pid):
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "T"


class ToolEndTestCase(StageTestCase):
    def start_quorvel(self, run):
        """Waits for the page's window and returns the program with its
        helpers, as pids, to check that they all end."""
        run.wait_painted()
        return [run.pid, *processes.descendants(run.pid)]

    def assert_all_end(self, pids):
        wait_until(lambda: not any(processes.alive(pid) for pid in pids),
                   "Quorvel and its helpers to end", END_SECONDS)


class ToolDeathTest(ToolEndTestCase):
    def test_quorvel_ends_with_the_tool_whatever_ends_the_tool(self):
        # (what, the signal that kills the tool)
        deaths = [
            ("SIGKILL", signal.SIGKILL),
            ("SIGQUIT", signal.SIGQUIT),
            ("SIGUSR1", signal.SIGUSR1),
        ]
        for what, signum in deaths:
            with self.subTest(what), ToolRun(self.stage, [SERIAL]) as run:
                pids = self.start_quorvel(run)
                run.launcher.send_signal(signum)
                run.wait_end()
                self.assertEqual(run.status(), -signum)
                self.assert_all_end(pids)

    def test_a_pipe_without_a_reader_ends_quorvel_and_the_tool_cleanly(self):
        with ToolRun(self.stage, [SERIAL], stdout_unread=True) as run:
            pids = [run.pid]
            run.wait_end()
            self.assertEqual(run.status(), NO_NOTIFICATION, run.stderr())
            self.assertIn("standard output cannot be written", run.stderr())
            self.assert_all_end(pids)

    def test_sigpipe_leaves_the_tool_working(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            pids = self.start_quorvel(run)
            run.launcher.send_signal(signal.SIGPIPE)
            run.command("exit")
            self.assertEqual(run.wait_end()[1:], ["closing reason=1", "exited status=0"])
            self.assertEqual(run.status(), EXIT_COMMAND)
            self.assert_all_end(pids)


class HeldUpTest(ToolEndTestCase):
    def test_closed_standard_input_then_sigterm_ends_both(self):
        with ToolRun(self.stage, [SERIAL], stdin_closed=True) as run:
            pids = self.start_quorvel(run)
            run.ready()
            run.launcher.send_signal(signal.SIGTERM)
            self.assertEqual(run.wait_end()[1:], ["exited status=0"])
            self.assertEqual(run.status(), NO_NOTIFICATION)
            self.assert_all_end(pids)

    def test_a_stopped_quorvel_is_killed_after_the_grace_period(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            pids = self.start_quorvel(run)
            run.ready()
            os.kill(run.pid, signal.SIGSTOP)
            wait_until(lambda: stopped(run.pid), "Quorvel to stop")
            run.launcher.send_signal(signal.SIGTERM)
            self.assertEqual(run.wait_end(GRACE_SECONDS + END_SECONDS)[1:],
                             [f"exited signal={signal.SIGKILL.value}"])
            self.assertEqual(run.status(), NO_NOTIFICATION)
            self.assert_all_end(pids)


if __name__ == "__main__":
    unittest.main()
