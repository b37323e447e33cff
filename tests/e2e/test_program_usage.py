"""`quorvel --help`: the usage on standard output and status 0, before any
window or request, with a display or without one."""

import os
import subprocess
import tempfile
import unittest

from harness.billing_server import BillingServer
from harness.nss import TrustingHome
from harness.programs import built_tool, program_env
from harness.run import START_SECONDS
from harness.stage import StageTestCase

USAGE_START = "Usage: quorvel [/hwnd=<id>]"
GUIDE = "docs/launcher.md"

# (what, the program's options after the launcher's /hwnd=)
ASKED = [
    ("alone", ["--help"]),
    ("among the launch options", ["/serial=AB12CD", "--help"]),
]


class UsageTest(StageTestCase):
    def assert_usage(self, lines):
        self.assertEqual(lines[0], USAGE_START + " [/serial=<number> | /reference=<number>]")
        self.assertTrue(any(GUIDE in line for line in lines), lines)

    def launched(self, options):
        """The example launcher's stdout and stderr, and the requests the
        stand-in server received, once the program it started has ended (a
        Run waits for a program that stays)."""
        certificate = self.stage.pki.server("good")
        with TrustingHome(self.stage.pki.ca_pem) as home, tempfile.TemporaryDirectory() as logs, \
                BillingServer(certificate.cert, certificate.key,
                              os.path.join(logs, "requests.log")) as server:
            done = subprocess.run([built_tool("QUORVEL_LAUNCHER"), "--program",
                                   built_tool("QUORVEL_PROGRAM"), *options],
                                  env=program_env(self.stage.display, home), cwd=home.path,
                                  stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                  timeout=START_SECONDS, check=False)
            return done.stdout.splitlines(), done.stderr, server.requests()

    def test_prints_the_usage_and_shows_nothing(self):
        for what, options in ASKED:
            with self.subTest(what):
                lines, stderr, requests = self.launched(options)
                self.assertEqual(lines[-1:], ["exited status=0"], stderr)
                self.assert_usage(lines[:-1])
                self.assertNotIn("launcher ready", stderr, "a window was shown")
                self.assertEqual(requests, [])

    def test_needs_no_display(self):
        env = {name: value for name, value in os.environ.items() if name != "DISPLAY"}
        done = subprocess.run([built_tool("QUORVEL_PROGRAM"), "--help"], env=env,
                              capture_output=True, text=True, timeout=30, check=False)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assert_usage(done.stdout.splitlines())


if __name__ == "__main__":
    unittest.main()
