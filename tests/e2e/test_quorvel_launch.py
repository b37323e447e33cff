"""quorvel-launch end to end: the real program started through the tool, each
ending as the tool's lines and exit status, the commands on its standard
input, signals passed on, and nothing of the tool or the program left after
it."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from harness import processes
from harness.programs import built_tool, wait_exit
from harness.run import SERIAL, START_SECONDS
from harness.stage import StageTestCase
from harness.tool_run import ToolRun
from harness.waiting import wait_until

# The guide page's controls in tab order before its close button.
TABS_TO_CLOSE_BUTTON = 7
MISSING_DOCUMENT_TEXT = "CD 파일을 찾을 수 없습니다."
# A command line of 10 MB without a newline.
OVERLONG_LINE = 10 * 1024 * 1024

VIEW_CLOSED, EXIT_COMMAND, FRAME_CLOSED = 10, 11, 12
NO_NOTIFICATION, NOT_STARTED, USAGE = 20, 30, 2
# A display no X server serves: a socket in a folder that does not exist.
NO_SUCH_DISPLAY = "/nonexistent/socket:0"


# Stands in for quorvel beside a launcher: ends at once, with a status of
# its own.
STUB_PROGRAM = "#!/bin/sh\nexit 7\n"


def write_program(path, text):
    with open(path, "w", encoding="utf-8") as program:
        program.write(text)
    os.chmod(path, 0o755)


def alt_f4(run):
    run.windows.send_keys(run.frame(), "alt+F4")


def close_button(run):
    run.windows.send_keys(run.frame_once_painted(), *["Tab"] * TABS_TO_CLOSE_BUTTON, "Return")


def command_at_once(name):
    return lambda run: run.command(name)


def command_when_ready(name):
    def give(run):
        run.ready()
        run.command(name)
    return give


# (what, action, the reason line, the tool's exit status, whether the window
# manager has surely managed the frame: a command on stdin goes to the frame
# on the ready event, which can be before the window manager has taken it)
CLOSES = [
    ("Alt+F4 closes the frame", alt_f4, "closing reason=2", FRAME_CLOSED, True),
    ("the page's close button", close_button, "closing reason=0", VIEW_CLOSED, True),
    ("exit on stdin once ready", command_when_ready("exit"), "closing reason=1", EXIT_COMMAND,
     False),
    ("close on stdin once ready", command_when_ready("close"), "closing reason=0", VIEW_CLOSED,
     False),
    ("exit on stdin before ready waits for it", command_at_once("exit"), "closing reason=1",
     EXIT_COMMAND, False),
    ("close on stdin before ready waits for it", command_at_once("close"), "closing reason=0",
     VIEW_CLOSED, False),
]


class ToolTestCase(StageTestCase):
    def assert_nothing_left(self, run):
        self.assertFalse(processes.alive(run.pid), "the program runs on")
        self.assertFalse(run.windows.exists(run.launcher_window), "the tool's window is left")


class StartUpFailureTest(ToolTestCase):
    """Endings before the frame is shown, and what the tool says before any
    Quorvel runs."""

    def test_missing_document_shows_its_box_and_reports_the_programs_status(self):
        with ToolRun(self.stage, ["/serial=AB", "CD"], accessible=True) as run:
            box = wait_until(lambda: next(iter(run.top_levels()), None),
                             "the program's first window")
            self.assertEqual(wait_until(run.message_boxes, "the message box's text"),
                             [("Quorvel", [MISSING_DOCUMENT_TEXT])])
            run.windows.send_keys(box, "Return")
            self.assertEqual(run.wait_end(), ["exited status=1"])
            self.assertEqual(run.status(), NO_NOTIFICATION)
            self.assert_nothing_left(run)

    def tool(self, *args, program="/nonexistent/quorvel", tool=None, display=None):
        env = {**os.environ, "DISPLAY": display or self.stage.display.name,
               "QUORVEL_PROGRAM": program}
        with processes.Processes() as started:
            tool = started.start([tool or built_tool("QUORVEL_LAUNCH"), *args], env=env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
            out, err = tool.communicate(timeout=START_SECONDS)
            wait_exit(tool, "the tool", START_SECONDS)
        return tool.returncode, out.decode(), err.decode()

    def test_statuses_before_quorvel_runs(self):
        # (what, arguments, DISPLAY (None: the test's), status, stdout's
        # start, stderr's text)
        cases = [
            ("--help", ["--help"], None, 0, "Usage: quorvel-launch", ""),
            ("an unknown option", ["--jsno", SERIAL], None, USAGE, "", "unknown option: --jsno"),
            ("no program there", [SERIAL], None, NOT_STARTED, "",
             "cannot start /nonexistent/quorvel"),
            ("no display there", [SERIAL], NO_SUCH_DISPLAY, NOT_STARTED, "",
             f"DISPLAY={NO_SUCH_DISPLAY}"),
        ]
        for what, args, display, status, out_start, err_text in cases:
            with self.subTest(what):
                code, out, err = self.tool(*args, display=display)
                self.assertEqual(code, status, err)
                self.assertTrue(out.startswith(out_start), out)
                if not out_start:
                    self.assertEqual(out, "")
                self.assertIn(err_text, err)

    def test_without_quorvel_program_the_quorvel_beside_the_tool_runs(self):
        with tempfile.TemporaryDirectory() as bin_dir:
            tool = os.path.join(bin_dir, "quorvel-launch")
            shutil.copy(built_tool("QUORVEL_LAUNCH"), tool)
            write_program(os.path.join(bin_dir, "quorvel"),
                          '#!/bin/sh\n[ "$2" = "/serial=A B" ] && exit 7\nexit 3\n')
            code, out, err = self.tool("/serial=A B", program="", tool=tool)
        self.assertEqual((code, out), (NO_NOTIFICATION, "exited status=7\n"), err)


    def test_the_example_launcher_starts_the_quorvel_beside_it(self):
        # (what, the quorvel beside it or None, status, stdout, stderr's text)
        cases = [
            ("a quorvel beside it", STUB_PROGRAM, 0, "exited status=7\n", ""),
            ("no quorvel beside it or on PATH", None, 1, "", "cannot start"),
        ]
        for what, program, status, out_text, err_text in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as bin_dir:
                launcher = os.path.join(bin_dir, "quorvel_example_launcher")
                shutil.copy(built_tool("QUORVEL_LAUNCHER"), launcher)
                if program:
                    write_program(os.path.join(bin_dir, "quorvel"), program)
                env = {**os.environ, "DISPLAY": self.stage.display.name, "PATH": "/usr/bin:/bin"}
                done = subprocess.run([launcher, "/serial=A"], env=env, capture_output=True,
                                      text=True, stdin=subprocess.DEVNULL,
                                      timeout=START_SECONDS, check=False)
                self.assertEqual(done.returncode, status, done.stderr)
                self.assertEqual(done.stdout, out_text)
                self.assertIn(err_text, done.stderr)


class ReadyPathTest(ToolTestCase):
    def test_each_ending_gives_its_line_and_status(self):
        for what, action, reason_line, status, managed in CLOSES:
            with self.subTest(what), ToolRun(self.stage, [SERIAL]) as run:
                action(run)
                frame, view = run.ready()
                lines = run.wait_end()
                self.assertEqual(lines[1:], [reason_line, "exited status=0"])
                self.assertEqual(run.status(), status)
                if managed:
                    self.assertIn(frame, run.shown_windows())
                self.assertNotIn(frame, (0, view))
                self.assertNotIn(view, (0, frame))
                self.assert_nothing_left(run)

    def test_json_lines(self):
        with ToolRun(self.stage, [SERIAL], launcher_options=["--json"]) as run:
            frame = run.frame()
            run.windows.send_keys(frame, "alt+F4")
            events = [json.loads(line) for line in run.wait_end()]
            self.assertEqual(events[0]["event"], "ready")
            self.assertEqual(events[0]["frame"], frame)
            self.assertEqual(events[1:], [{"event": "closing", "reason": 2},
                                          {"event": "exited", "status": 0}])
            self.assertEqual(run.status(), FRAME_CLOSED)

    def test_the_tools_command_line_shows_nothing_of_quorvels_options_once_read(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            run.ready()
            self.assertEqual(processes.command_line(run.launcher.pid),
                             [built_tool("QUORVEL_LAUNCH")])
            run.command("exit")
            self.assertEqual(run.wait_end()[1:], ["closing reason=1", "exited status=0"])

    def test_an_overlong_command_line_is_dropped_without_being_echoed(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            run.ready()
            run.launcher.stdin.write(b"x" * OVERLONG_LINE)
            run.command("")
            run.command("exit")
            self.assertEqual(run.wait_end()[1:], ["closing reason=1", "exited status=0"])
            # Not assertIn: a failure would print the 10 MB.
            self.assertTrue("longer than" in run.stderr(), "the dropped line is not reported")
            self.assertFalse("x" * 100 in run.stderr(), "the line is echoed")

    def test_sigterm_to_the_tool_ends_both_without_a_notification(self):
        with ToolRun(self.stage, [SERIAL]) as run:
            run.ready()
            run.launcher.send_signal(signal.SIGTERM)
            lines = run.wait_end()
            self.assertEqual(lines[1:], ["exited status=0"])
            self.assertEqual(run.status(), NO_NOTIFICATION)
            self.assert_nothing_left(run)


if __name__ == "__main__":
    unittest.main()
