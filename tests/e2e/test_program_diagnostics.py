"""What a run of Quorvel leaves on standard error: nothing of what Qt and the
browser engine say about themselves, unless QUORVEL_DIAGNOSTICS=1 asks for it."""

import os
import re
import unittest

from harness.run import Run
from harness.stage import StageTestCase

# What the libraries say on every run in software under Xvfb: the GL context
# that the engine asks Qt for, the engine's start-up summary, its GPU side
# finding no GL; and, as root, the renderer's sandbox being off.
LIBRARY_LINES = [
    "QXcbIntegration: Cannot create platform OpenGL context",
    "qt.webenginecontext:",
    "No suitable graphics backend found",
    *(["Sandboxing disabled by user."] if os.geteuid() == 0 else []),
]

# The example launcher's own lines, which share the program's standard error.
LAUNCHER_PREFIX = "launcher "
# The engine's log lines ("[pid:tid:MMDD/HHMMSS.micros:ERROR:file.cc(n)] ..."),
# and the second line of its certificate errors.
ENGINE_LOG_LINE = re.compile(r"^\[\d+:\d+:\d{4}/\d{6}\.\d+:[A-Z]+:|^ERROR: ")


def read_only_trust_store(run):
    """The HOME's NSS database as a user may find it: readable, not writable."""
    for top, dirs, names in os.walk(run.home.nssdb):
        for name in names:
            os.chmod(os.path.join(top, name), 0o444)
        for name in dirs:
            os.chmod(os.path.join(top, name), 0o555)
    os.chmod(run.home.nssdb, 0o555)


def page_painted(run):
    run.wait_painted()


def page_refused(run):
    """The page is refused: an NSS database the engine cannot open for
    writing is none to it, and the test's CA is then trusted nowhere."""
    run.wait_page_other_than("")


# (what, the Run's keywords, what the run waits for before it closes, what
# must not come) of runs whose standard error must hold nothing of the
# libraries.
QUIET_RUNS = [
    ("a normal run", {}, page_painted, "any line"),
    # Files keep their permissions for an ordinary user only. The engine's
    # error page then brings fontconfig's own line, as docs/behaviour.md says.
    ("a read-only trust store",
     {"user": "nobody", "prepare": read_only_trust_store, "accessible": True}, page_refused,
     "the engine's log"),
]


def run_stderr(stage, diagnostics, wait=page_painted, **keywords):
    environment = {"QUORVEL_DIAGNOSTICS": diagnostics, "QUORVEL_RENDERING": "software"}
    with Run(stage, ["/serial=AB12CD"], environment=environment, **keywords) as run:
        frame = run.frame()
        wait(run)
        run.windows.send_keys(frame, "alt+F4")
        run.wait_end()
        return run.stderr()


class DiagnosticsTest(StageTestCase):
    def test_a_run_prints_nothing_of_the_libraries(self):
        for what, keywords, wait, unwanted in QUIET_RUNS:
            with self.subTest(what):
                stderr = run_stderr(self.stage, None, wait, **keywords)
                self.assertEqual([line for line in LIBRARY_LINES if line in stderr], [], stderr)
                lines = [line for line in stderr.splitlines()
                         if not line.startswith(LAUNCHER_PREFIX)
                         and (unwanted == "any line" or ENGINE_LOG_LINE.match(line))]
                self.assertEqual(lines, [], stderr)

    def test_the_switch_brings_them_back(self):
        stderr = run_stderr(self.stage, "1")
        self.assertEqual([line for line in LIBRARY_LINES if line not in stderr], [], stderr)


if __name__ == "__main__":
    unittest.main()
