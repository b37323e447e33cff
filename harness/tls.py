"""A throw-away certificate authority for the stand-in billing server, made
with the openssl command line in a temporary directory.

The good server certificate is issued by the test CA for localhost and
127.0.0.1, the billing server's names; the payment gateway's and the 3-D
Secure frame's, by the same CA, for their own host names. The bad ones each break exactly one rule a browser checks, so a
test can tell which check refused them.
"""

import os
import shutil
import subprocess
import tempfile
from dataclasses import dataclass

from .billing_server import GATEWAY_HOST, SECURE3D_HOST
from .lifetime import Lifetime

KEY_ARGS = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
LOCAL_NAMES = "DNS:localhost,IP:127.0.0.1"

CA_CONFIG = """[ca]
default_ca = test_ca
[test_ca]
dir = {dir}
database = $dir/index.txt
serial = $dir/serial
new_certs_dir = $dir/issued
default_md = sha256
policy = any_name
unique_subject = no
copy_extensions = none
[any_name]
commonName = supplied
[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = {names}
"""

CA_EXTENSIONS = ["-addext", "basicConstraints=critical,CA:TRUE",
                 "-addext", "keyUsage=critical,keyCertSign,cRLSign"]


@dataclass(frozen=True)
class ServerCertificate:
    cert: str
    key: str


@dataclass(frozen=True)
class _Issue:
    """How one server certificate is made: its names, its issuer, its dates."""
    names: str
    issuer: str  # "test-ca", "other-ca" or "self"
    dates: tuple = ("-days", "30")

    @property
    def subject(self):
        return "/CN=" + self.names.split(",")[0].split(":", 1)[1]


# The billing server's certificates by kind; every kind but "good" must be
# refused.
ISSUES = {
    "good": _Issue(LOCAL_NAMES, "test-ca"),
    "expired": _Issue(LOCAL_NAMES, "test-ca",
                      ("-startdate", "20200101000000Z", "-enddate", "20200201000000Z")),
    "self_signed": _Issue(LOCAL_NAMES, "self"),
    "wrong_host": _Issue("DNS:billing.other.example", "test-ca"),
    "untrusted_ca": _Issue(LOCAL_NAMES, "other-ca"),
}

# The certificates of the other origins a payment visits, by host: good ones.
ORIGIN_ISSUES = {host: _Issue(f"DNS:{host}", "test-ca") for host in (GATEWAY_HOST, SECURE3D_HOST)}


def _openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, capture_output=True)


class Pki(Lifetime):
    """Context manager: the test CA (ca_pem) and server certificates by kind."""

    def __init__(self):
        self.dir = None

    @property
    def ca_pem(self):
        return os.path.join(self.dir, "test-ca", "ca.pem")

    def _start(self, ends):
        self.dir = tempfile.mkdtemp(prefix="quorvel-pki-")
        ends.callback(shutil.rmtree, self.dir, ignore_errors=True)
        for ca in ("test-ca", "other-ca"):
            self._make_ca(ca)

    def server(self, kind="good"):
        """The billing server's certificate and key of that kind, made on first use."""
        return self._certificate(kind, ISSUES[kind])

    def origins(self):
        """{host: certificate} of the other origins' good certificates."""
        return {host: self._certificate(host, issue) for host, issue in ORIGIN_ISSUES.items()}

    def _certificate(self, name, issue):
        cert = os.path.join(self.dir, f"{name}.pem")
        key = os.path.join(self.dir, f"{name}.key")
        if not os.path.exists(cert):
            self._make_server(issue, cert, key)
        return ServerCertificate(cert, key)

    def _make_ca(self, name):
        ca_dir = os.path.join(self.dir, name)
        os.makedirs(os.path.join(ca_dir, "issued"))
        open(os.path.join(ca_dir, "index.txt"), "w", encoding="ascii").close()
        with open(os.path.join(ca_dir, "serial"), "w", encoding="ascii") as serial:
            serial.write("1000\n")
        _openssl("req", "-x509", *KEY_ARGS, "-keyout", "ca.key", "-out", "ca.pem",
                 "-days", "30", "-subj", f"/CN=Quorvel {name}", *CA_EXTENSIONS, cwd=ca_dir)

    def _make_server(self, issue, cert, key):
        if issue.issuer == "self":
            _openssl("req", "-x509", *KEY_ARGS, "-keyout", key, "-out", cert, *issue.dates,
                     "-subj", issue.subject, "-addext", f"subjectAltName={issue.names}",
                     cwd=self.dir)
            return
        ca_dir = os.path.join(self.dir, issue.issuer)
        config = f"{cert}.cnf"
        with open(config, "w", encoding="ascii") as f:
            f.write(CA_CONFIG.format(dir=ca_dir, names=issue.names))
        request = f"{cert}.csr"
        _openssl("req", "-new", *KEY_ARGS, "-keyout", key, "-out", request,
                 "-subj", issue.subject, cwd=self.dir)
        _openssl("ca", "-batch", "-config", config, "-extensions", "server", "-notext",
                 "-cert", "ca.pem", "-keyfile", "ca.key", "-in", request, "-out", cert,
                 *issue.dates, cwd=ca_dir)
