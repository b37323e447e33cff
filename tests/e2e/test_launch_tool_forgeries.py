"""quorvel-launch against a second X client that sends the tool's window
events in Quorvel's name: a ready event for windows that are not Quorvel's
and notifications that Quorvel never sent are not reported, and the real
ones still are."""

import signal
import subprocess
import unittest

from harness import processes
from harness.display import Display
from harness.programs import built_tool
from harness.run import SERIAL
from harness.stage import StageTestCase
from harness.tool_run import ToolRun
from harness.waiting import wait_until

VIEW_CLOSED, EXIT_COMMAND, FRAME_CLOSED, NO_NOTIFICATION = 10, 11, 12, 20
BROWSER_CLOSING = 1025
# The time the tool gives Quorvel to end after a notification, and a margin
# for a loaded machine.
LAST_WORD_SECONDS = 10 + 20


def forge(run, tool, *args):
    subprocess.run([built_tool(tool), str(run.launcher_window), *map(str, args)],
                   env=run.windows.env, check=True, timeout=30)


def forge_reason(reason):
    def send(run):
        forge(run, "QUORVEL_SEND_MESSAGE", BROWSER_CLOSING, 0, reason, "--sent")
    return send


def when_ready(step):
    def then(run):
        run.ready()
        step(run)
    return then


def alt_f4(run):
    run.windows.send_keys(run.frame(), "alt+F4")


def sigterm(run):
    run.ready()
    run.launcher.send_signal(signal.SIGTERM)


def exit_once_the_tool_drops_it(run):
    wait_until(lambda: "not Quorvel's" in run.stderr(), "the tool to drop the notification",
               LAST_WORD_SECONDS)
    run.command("exit")


class ForgedEventsTest(StageTestCase):
    def assert_nothing_left(self, run):
        wait_until(lambda: not processes.alive(run.pid), "Quorvel to end")

    def test_a_ready_event_for_windows_not_quorvels_is_not_believed(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            # Sent before Quorvel's own, naming a window that exists: the
            # tool's.
            forge(run, "QUORVEL_FORGE_READY", run.launcher_window, run.launcher_window)
            run.command("exit")
            lines = run.wait_end()
            self.assertRegex(lines[0], r"^ready frame=\d+ view=\d+$")
            self.assertNotIn(f"frame={run.launcher_window} ", lines[0])
            self.assertEqual(lines[1:], ["closing reason=1", "exited status=0"])
            self.assertEqual(run.status(), EXIT_COMMAND)
            self.assert_nothing_left(run)

    def test_forged_notifications_are_not_reported(self):
        # (what, the forgery, what happens then, the lines after ready, status)
        cases = [
            ("a forged reason 1, then the user's Alt+F4", when_ready(forge_reason(1)), alt_f4,
             ["closing reason=2", "exited status=0"], FRAME_CLOSED),
            ("a forged reason 2 before ready, then SIGTERM", forge_reason(2), sigterm,
             ["exited status=0"], NO_NOTIFICATION),
            ("a forged reason 0 that Quorvel outlives, then exit", when_ready(forge_reason(0)),
             exit_once_the_tool_drops_it, ["closing reason=1", "exited status=0"],
             EXIT_COMMAND),
        ]
        for what, forgery, then, after_ready, status in cases:
            with self.subTest(what), ToolRun(self.stage, [SERIAL]) as run:
                forgery(run)
                then(run)
                lines = run.wait_end()
                self.assertRegex(lines[0], r"^ready ")
                self.assertEqual(lines[1:], after_ready)
                self.assertEqual(run.status(), status)
                self.assert_nothing_left(run)


class DisplayWithoutXResource(Display):
    """A display whose server cannot say which process made a window."""

    server_options = ("-extension", "X-Resource")


class ForgedEventsWithoutXResourceTest(ForgedEventsTest):
    """The same where the tool can only read _NET_WM_PID."""

    display_type = DisplayWithoutXResource


if __name__ == "__main__":
    unittest.main()
