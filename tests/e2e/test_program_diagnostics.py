"""What a run of Quorvel leaves on standard error: nothing of what Qt and the
browser engine say about themselves, unless QUORVEL_DIAGNOSTICS=1 asks for it."""

import os
import unittest

from harness.session import Run, StageTestCase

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


def run_stderr(stage, diagnostics):
    environment = {"QUORVEL_DIAGNOSTICS": diagnostics, "QUORVEL_RENDERING": "software"}
    with Run(stage, ["/serial=AB12CD"], environment=environment) as run:
        frame = run.frame()
        run.wait_painted()
        run.windows.send_keys(frame, "alt+F4")
        run.wait_end()
        return run.stderr()


class DiagnosticsTest(StageTestCase):
    def test_a_normal_run_prints_nothing_of_the_libraries(self):
        stderr = run_stderr(self.stage, None)
        self.assertEqual([line for line in LIBRARY_LINES if line in stderr], [], stderr)
        self.assertEqual([line for line in stderr.splitlines()
                          if not line.startswith(LAUNCHER_PREFIX)], [], stderr)

    def test_the_switch_brings_them_back(self):
        stderr = run_stderr(self.stage, "1")
        self.assertEqual([line for line in LIBRARY_LINES if line not in stderr], [], stderr)


if __name__ == "__main__":
    unittest.main()
