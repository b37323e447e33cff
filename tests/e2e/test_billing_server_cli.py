"""The stand-in billing server as a process, as scripts and benchmarks run
it: on 127.0.0.1:443 by default, "ready" once listening, its fault flags,
a clear failure when its port is taken, and an end by pid."""

import http.client
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import unittest

from harness import billing_server, netns, processes
from harness.tls import Pki

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "harness", "billing_server.py")
START_SECONDS = 30

# (what, how it is started, its extra flags)
RUNS = [
    ("as a module", [sys.executable, "-m", "harness.billing_server"], []),
    ("as a script, --close-mid", [sys.executable, SCRIPT], ["--close-mid"]),
]


class BillingServerProcessTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pki = cls.enterClassContext(Pki())
        cls.cert = cls.pki.server("good")

    def start(self, started, command, flags, log):
        argv = [*command, "--cert", self.cert.cert, "--key", self.cert.key, "--log", log, *flags]
        server = started.start(argv, cwd=HERE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True)
        return server, processes.first_line(server, START_SECONDS)

    def test_serves_on_port_443_until_ended(self):
        context = ssl.create_default_context(cafile=self.pki.ca_pem)
        for what, command, flags in RUNS:
            with self.subTest(what), tempfile.TemporaryDirectory() as log_dir, \
                    processes.Processes() as started:
                log = os.path.join(log_dir, "requests.log")
                server, first_line = self.start(started, command, flags, log)
                self.assertEqual(first_line, "ready")
                connection = http.client.HTTPSConnection("localhost", context=context, timeout=60)
                connection.request("POST", billing_server.GUIDE_PATH, body=b"serial=AB12CD")
                response = connection.getresponse()
                if "--close-mid" in flags:
                    self.assertRaises(http.client.IncompleteRead, response.read)
                else:
                    self.assertIn("수수료", response.read().decode("utf-8"))
                connection.close()
                self.assertEqual(billing_server.body_of(billing_server.read_log(log)[0]),
                                 b"serial=AB12CD")
                self.assertEqual(processes.stop(server), 0)
                self.assertTrue(netns.port_is_free(443), "port 443 is still held")

    def test_a_taken_port_fails_clearly(self):
        with socket.socket() as holder, tempfile.TemporaryDirectory() as log_dir, \
                processes.Processes() as started:
            holder.bind(("127.0.0.1", 0))
            holder.listen()
            port = holder.getsockname()[1]
            log = os.path.join(log_dir, "requests.log")
            server, first_line = self.start(started, RUNS[0][1], ["--port", str(port)], log)
            self.assertEqual(first_line, "")
            self.assertEqual(server.wait(START_SECONDS), 2)
            self.assertIn(f"port {port} on 127.0.0.1 is in use", server.stderr.read())


if __name__ == "__main__":
    unittest.main()
