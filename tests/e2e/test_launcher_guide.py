"""The launcher authors' guide, docs/launcher.md, run as it stands: each
example session with the example launcher, each command it says gives a
reason, and each row of its quoting table give what the guide says."""

import os
import re
import shlex
import unittest

from harness.billing_server import GUIDE_PATH
from harness.run import Run
from harness.stage import StageTestCase
from harness.tool_run import ScriptRun
from harness.waiting import wait_until

GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                     "launcher.md")
LAUNCHER = "quorvel_example_launcher"
COMMANDS = ("exit", "exit-sent", "close-view")
INTERPRETERS = {"sh": "sh", "python": "python3"}
# What each of the one-line integration's examples prints when the user has
# closed the payment window.
CLOSED = "the payment window was closed"


def guide():
    with open(GUIDE, encoding="utf-8") as f:
        return f.read()


def sessions(text):
    """Each shown session as (the program's options, the commands typed, the
    launcher's output lines)."""
    found = []
    for block in re.findall(r"^```\n(\$ .*?)^```", text, re.M | re.S):
        first, *lines = block.splitlines()
        argv = shlex.split(first[2:])
        if argv[0] == LAUNCHER:
            typed = [line for line in lines if line in COMMANDS]
            found.append((argv[1:], typed, [line for line in lines if line not in COMMANDS]))
    return found


def command_reasons(text):
    """Each "`command` gives `closing reason=N`" the guide states."""
    return re.findall(r"`([a-z-]+)` gives `(closing reason=\d)`", text)


def quoting_rows(text):
    """The quoting table as (argv, the option's value, the box text the guide
    quotes or None when the framework makes nothing of it); "the same" is
    the row above's outcome."""
    section = text.split("### Quoting pitfalls", 1)[1].split("\n## ", 1)[0]
    rows = []
    for line in section.splitlines():
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        if len(cells) == 3 and cells[0].startswith("`"):
            argv = shlex.split(re.search(r"`(.*?)`", cells[0]).group(1))
            value = re.search(r"`(.*?)`", cells[1]).group(1)
            box = re.search(r'"(.*?)"', cells[2])
            if cells[2] == "the same":
                box_text = rows[-1][2]
            else:
                box_text = box.group(1) if box else None
            rows.append((argv, value, box_text))
    return rows


def integration_examples(text):
    """The one-line integration's examples as (interpreter, script)."""
    section = text.split("## The one-line integration", 1)[1].split("\n## ", 1)[0]
    return [(INTERPRETERS[language], script)
            for language, script in re.findall(r"^```(sh|python)\n(.*?)^```", section,
                                               re.M | re.S)]


class LauncherGuideTest(StageTestCase):
    def test_the_guide_shows_what_these_tests_run(self):
        text = guide()
        self.assertTrue(sessions(text))
        self.assertTrue(command_reasons(text))
        self.assertTrue(quoting_rows(text))
        self.assertEqual([interpreter for interpreter, _ in integration_examples(text)],
                         ["sh", "python3"])

    def test_integration_examples_tell_a_closed_window(self):
        for interpreter, script in integration_examples(guide()):
            with self.subTest(interpreter), ScriptRun(self.stage, interpreter, script) as run:
                run.windows.send_keys(run.frame(), "alt+F4")
                lines = run.wait_end()
                self.assertEqual(run.status(), 0, run.stderr())
                self.assertTrue(lines[-1].startswith(CLOSED), lines)

    def test_example_sessions_print_what_the_guide_shows(self):
        for options, typed, output in sessions(guide()):
            with self.subTest(options=options, typed=typed), Run(self.stage, options) as run:
                run.wait_painted()
                for command in typed:
                    run.command(command)
                self.assertEqual(run.wait_end(), output)

    def test_each_command_gives_the_reason_the_guide_states(self):
        for command, reason in command_reasons(guide()):
            with self.subTest(command), Run(self.stage, ["/serial=AB12CD"]) as run:
                run.wait_painted()
                run.command(command)
                self.assertEqual(run.wait_end(), [reason, "exited status=0"])

    def test_quoting_table(self):
        for argv, value, box_text in quoting_rows(guide()):
            with self.subTest(argv), Run(self.stage, argv, accessible=True) as run:
                if box_text is None:
                    run.wait_painted()
                    self.assertEqual(run.page_requests(),
                                     [("POST", GUIDE_PATH, b"serial=" + value.encode())])
                    continue
                box = wait_until(lambda: next(iter(run.top_levels()), None),
                                 "the program's first window")
                self.assertEqual(wait_until(run.message_boxes, "the message box's text"),
                                 [("Quorvel", [box_text])])
                run.windows.send_keys(box, "Return")
                self.assertEqual(run.wait_end(), ["exited status=1"])
                self.assertEqual(run.requests(), [])


if __name__ == "__main__":
    unittest.main()
