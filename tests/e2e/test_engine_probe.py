"""The browser engine itself under the harness (quorvel_engine_probe, no
Quorvel code): it trusts the stand-in billing server on 127.0.0.1:443 only
through the temporary HOME's NSS database, sends a POST body as given, and
refuses every bad certificate before any byte of the body leaves."""

import os
import tempfile
import unittest

from harness import billing_server, processes
from harness.billing_server import BillingServer, PortInUse
from harness.display import Display
from harness.nss import TrustingHome
from harness.programs import built_tool, program_env, start, wait_exit
from harness.tls import ISSUES, Pki
from harness.waiting import wait_until
from harness.x11_windows import Windows

URL = f"https://localhost{billing_server.GUIDE_PATH}"
FORM = "application/x-www-form-urlencoded"
LOAD_SECONDS = 120
LOAD_FAILED = 1

BODIES = {
    "the serial number": b"serial=AB12CD",
    "bytes 0x80 to 0xFF and a blank": b"serial=AB" + bytes(range(0x80, 0x100)) + b" CD",
}


class EngineProbeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.probe = built_tool("QUORVEL_ENGINE_PROBE")
        cls.pki = cls.enterClassContext(Pki())
        cls.home = cls.enterClassContext(TrustingHome(cls.pki.ca_pem))
        cls.display = cls.enterClassContext(Display())
        cls.env = program_env(cls.display, cls.home)

    def setUp(self):
        self.log_dir = tempfile.mkdtemp(prefix="quorvel-probe-")
        self.started = processes.Processes()
        self.addCleanup(self._clean_up)

    def _clean_up(self):
        self.started.stop_all()
        for name in os.listdir(self.log_dir):
            os.remove(os.path.join(self.log_dir, name))
        os.rmdir(self.log_dir)

    def serve(self, kind, log_name):
        cert = self.pki.server(kind)
        try:
            return BillingServer(cert.cert, cert.key, os.path.join(self.log_dir, log_name))
        except PortInUse as error:
            raise unittest.SkipTest(error.strerror) from error

    def output(self, name):
        with open(os.path.join(self.log_dir, name), encoding="utf-8", errors="replace") as f:
            return f.read()

    def test_trusts_the_test_ca_and_posts_the_exact_body(self):
        for case, (what, body) in enumerate(BODIES.items()):
            name = f"good-{case}"
            with self.subTest(what), self.serve("good", name) as server:
                probe = start(self.started, [self.probe, "--stay", URL, "--post", body],
                              self.env, self.log_dir, name)
                wait_until(lambda: "load" in self.output(f"{name}.out"), "the load to end",
                           LOAD_SECONDS)
                self.assertEqual(self.output(f"{name}.out"), "load ok\n",
                                 self.output(f"{name}.err"))
                posts = [r for r in server.requests() if r["method"] == "POST"]
                self.assertEqual([billing_server.body_of(r) for r in posts], [body])
                self.assertIn(["Content-Type", FORM], posts[0]["headers"])
                wait_until(lambda: any(r["path"] == "/beacon?page=guide"
                                       for r in server.requests()),
                           "the page's beacon after its first frame", LOAD_SECONDS)
                windows = Windows(self.env)
                window = windows.wait_top_level(probe.pid)
                self.assertEqual(windows.geometry(window)[2:], (527, 685))
                self.started.stop_all()

    def test_refuses_every_bad_certificate(self):
        for kind in (k for k in ISSUES if k != "good"):
            with self.subTest(kind), self.serve(kind, kind) as server:
                probe = start(self.started, [self.probe, URL, "--post", "serial=AB12CD"],
                              self.env, self.log_dir, kind)
                self.assertEqual(wait_exit(probe, "the probe", LOAD_SECONDS), LOAD_FAILED)
                self.assertEqual(self.output(f"{kind}.out"), "load failed\n")
                self.assertIn("certificate refused:", self.output(f"{kind}.err"))
                self.assertEqual(server.requests(), [], "a request got through")


if __name__ == "__main__":
    unittest.main()
