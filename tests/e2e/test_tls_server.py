"""The stand-in billing server over real TLS, seen by Python clients that
verify certificates: what it records, what it answers, how its fault modes
fail, and that only the test CA's good certificate is accepted."""

import http.client
import os
import re
import socket
import ssl
import tempfile
import threading
import unittest
import urllib.parse

from harness import billing_server
from harness.billing_server import BillingServer
from harness.tls import Pki
from harness.waiting import wait_until

GUIDE = billing_server.GUIDE_PATH
FORM = {"Content-Type": "application/x-www-form-urlencoded"}

# Bodies the server must record byte for byte.
BODIES = {
    "the serial number": b"serial=AB12CD",
    "every byte from 0x80 to 0xFF": b"serial=" + bytes(range(0x80, 0x100)),
    "a long body": bytes(range(256)) * 4096,
}

# Each bad certificate and the check that refuses it (OpenSSL's verify code).
REFUSALS = {
    "expired": 10,        # X509_V_ERR_CERT_HAS_EXPIRED
    "self_signed": 18,    # X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
    "untrusted_ca": 20,   # X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY
    "wrong_host": 62,     # X509_V_ERR_HOSTNAME_MISMATCH
}

# Where a page leads: its links, the pop-up windows it opens, its frames and
# where its forms go.
LEADS_TO = re.compile(r"""(?:href|src|action)="([^"]+)"|window\.open\('([^']+)'""")
BILLING = "https://localhost"
# Every page the guide page leads to, on each origin.
LED_TO = {BILLING + path for path in (GUIDE, billing_server.SECOND_PATH, billing_server.POPUP_PATH,
                                      billing_server.RECEIPT_PATH, billing_server.PAY_PATH,
                                      billing_server.RESULT_PATH)} | \
    {billing_server.GATEWAY_ORIGIN + billing_server.CARD_PATH + f"?way={way}"
     for way in billing_server.WAYS} | \
    {billing_server.GATEWAY_ORIGIN + billing_server.ISSUER_PATH,
     billing_server.SECURE3D_ORIGIN + billing_server.CHALLENGE_PATH,
     billing_server.SECURE3D_ORIGIN + billing_server.CHALLENGE_PATH + "?try=close-top"}


def trusting_test_ca(pki):
    """A client context that trusts the test CA and nothing else."""
    return ssl.create_default_context(cafile=pki.ca_pem)


class _LoopbackConnection(http.client.HTTPSConnection):
    """A connection to the server on 127.0.0.1 that asks for its host by
    name, as a browser that resolves every origin there does."""

    def connect(self):
        raw = socket.create_connection(("127.0.0.1", self.port), self.timeout)
        self.sock = self._context.wrap_socket(raw, server_hostname=self.host)


def ask(port, context, method, path, body=None, headers=None, host="localhost"):
    connection = _LoopbackConnection(host, port, context=context, timeout=60)
    try:
        connection.request(method, path, body=body, headers=headers or {})
        response = connection.getresponse()
        return response, response.read()
    finally:
        connection.close()


class ServerTest(unittest.TestCase):
    """A server with the good certificate, on a free port."""

    @classmethod
    def setUpClass(cls):
        cls.pki = cls.enterClassContext(Pki())
        cls.log_dir = cls.enterClassContext(tempfile.TemporaryDirectory())

    def serve(self, kind="good", mode="normal"):
        cert = self.pki.server(kind)
        log = os.path.join(self.log_dir, f"{self.id()}.log")
        origins = {host: (c.cert, c.key) for host, c in self.pki.origins().items()}
        return self.enterContext(BillingServer(cert.cert, cert.key, log, port=0, mode=mode,
                                               origins=origins))


class RecordingTest(ServerTest):
    def test_post_is_recorded_byte_for_byte_and_shown(self):
        server = self.serve()
        for what, body in BODIES.items():
            with self.subTest(what):
                response, page = ask(server.port, trusting_test_ca(self.pki), "POST", GUIDE,
                                     body, FORM)
                self.assertEqual(response.status, 200)
                record = server.requests()[-1]
                self.assertEqual((record["method"], record["path"]), ("POST", GUIDE))
                self.assertEqual(billing_server.body_of(record), body)
                self.assertIn(["Content-Type", FORM["Content-Type"]], record["headers"])
                text = page.decode("utf-8")
                self.assertIn('<html lang="ko">', text)
                self.assertIn('<td id="method">POST</td>', text)
                self.assertIn(f'<td id="content-type">{FORM["Content-Type"]}</td>', text)
        self.assertIn('<td id="body">serial=AB12CD</td>',
                      ask(server.port, trusting_test_ca(self.pki), "POST", GUIDE,
                          BODIES["the serial number"], FORM)[1].decode("utf-8"))

    def test_get_is_recorded_without_body(self):
        server = self.serve()
        response, page = ask(server.port, trusting_test_ca(self.pki), "GET", GUIDE)
        self.assertEqual(response.status, 200)
        self.assertEqual(response.getheader("Content-Type"), "text/html; charset=utf-8")
        record = server.requests()[-1]
        self.assertEqual((record["method"], billing_server.body_of(record)), ("GET", b""))
        self.assertIn('<td id="method">GET</td>', page.decode("utf-8"))

    def test_every_page_the_pages_lead_to_is_served(self):
        """From the guide page on, every link, pop-up, frame and form of
        every page that the browser tests move between answers on its own
        origin, with that origin's certificate, in Korean where it is a
        page."""
        server = self.serve()
        served, waiting = set(), [BILLING + GUIDE]
        while waiting:
            url = waiting.pop()
            if url in served:
                continue
            served.add(url)
            with self.subTest(url):
                address = urllib.parse.urlsplit(url)
                path = address.path + (f"?{address.query}" if address.query else "")
                response, page = ask(server.port, trusting_test_ca(self.pki), "GET", path,
                                     host=address.hostname)
                self.assertEqual(response.status, 200)
                if response.getheader("Content-Type") == "text/html; charset=utf-8":
                    text = page.decode("utf-8")
                    self.assertIn('<html lang="ko">', text)
                    waiting += [urllib.parse.urljoin(url, link or popup)
                                for link, popup in LEADS_TO.findall(text)]
        self.assertEqual(served, LED_TO)

    def test_receipt_is_a_download_and_beacons_are_recorded(self):
        server = self.serve()
        response, receipt = ask(server.port, trusting_test_ca(self.pki), "GET",
                                billing_server.RECEIPT_PATH)
        self.assertTrue(response.getheader("Content-Disposition").startswith("attachment;"))
        self.assertIn("영수증", receipt.decode("utf-8"))
        response, _ = ask(server.port, trusting_test_ca(self.pki), "GET", "/beacon?page=guide")
        self.assertEqual(response.status, 204)
        self.assertEqual(server.requests()[-1]["path"], "/beacon?page=guide")
        response, _ = ask(server.port, trusting_test_ca(self.pki), "GET", "/cert/k_new/none.jsp")
        self.assertEqual(response.status, 404)


class FaultModeTest(ServerTest):
    def test_hang_reads_the_request_and_never_answers(self):
        server = self.serve(mode="hang")
        outcome = {}

        def post():
            try:
                outcome["answer"] = ask(server.port, trusting_test_ca(self.pki), "POST", GUIDE,
                                        b"serial=AB12CD", FORM)
            except (http.client.HTTPException, OSError) as error:
                outcome["error"] = error

        client = threading.Thread(target=post)
        client.start()
        record = wait_until(server.requests, "the request to be recorded")[0]
        self.assertEqual(billing_server.body_of(record), b"serial=AB12CD")
        server.stop()
        client.join(60)
        self.assertNotIn("answer", outcome)
        self.assertIsInstance(outcome.get("error"), http.client.RemoteDisconnected)

    def test_a_server_that_breaks_off_sends_the_start_of_the_page(self):
        # (mode, whether the part it sent is what that mode keeps of the page)
        for mode, kept in [("close-mid", lambda part, rest: rest - len(part) in (0, 1)),
                           ("close-in-head", lambda part, rest: part.endswith(b"</head>\n")
                            and b"<body>" not in part)]:
            with self.subTest(mode):
                server = self.serve(mode=mode)
                with self.assertRaises(http.client.IncompleteRead) as cut:
                    ask(server.port, trusting_test_ca(self.pki), "POST", GUIDE,
                        b"serial=AB12CD", FORM)
                part, rest = cut.exception.partial, cut.exception.expected
                self.assertTrue(part.startswith(b"<!DOCTYPE html>"), part)
                self.assertGreater(rest, 0)
                self.assertTrue(kept(part, rest), part)


class TrustTest(ServerTest):
    def test_default_trust_refuses_the_test_ca(self):
        server = self.serve()
        with self.assertRaises(ssl.SSLCertVerificationError) as refused:
            ask(server.port, ssl.create_default_context(), "GET", GUIDE)
        self.assertEqual(refused.exception.verify_code, REFUSALS["untrusted_ca"])

    def test_bad_certificates_are_refused_by_a_verifying_client(self):
        for kind, verify_code in REFUSALS.items():
            with self.subTest(kind):
                server = self.serve(kind)
                with self.assertRaises(ssl.SSLCertVerificationError) as refused:
                    ask(server.port, trusting_test_ca(self.pki), "POST", GUIDE, b"serial=X",
                        FORM)
                self.assertEqual(refused.exception.verify_code, verify_code)
                self.assertEqual(server.requests(), [], "a request got through")


if __name__ == "__main__":
    unittest.main()
