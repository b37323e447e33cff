"""A temporary HOME whose NSS database trusts the test CA.

On Linux the browser engine takes the certificate authorities a user added
from $HOME/.pki/nssdb, so a program started with this HOME trusts the
stand-in billing server and nothing else changes: certificate checks stay on.
"""

import os
import shutil
import subprocess
import tempfile

from .lifetime import Lifetime

CA_NICKNAME = "quorvel-test-ca"
CA_TRUST = "C,,"


def _certutil(*args):
    return subprocess.run(["certutil", *args], check=True, capture_output=True,
                          text=True).stdout


class TrustingHome(Lifetime):
    """Context manager: a HOME with its XDG folders and an NSS db trusting ca_pem."""

    def __init__(self, ca_pem):
        self.ca_pem = ca_pem
        self.path = None

    @property
    def nssdb(self):
        return os.path.join(self.path, ".pki", "nssdb")

    @property
    def env(self):
        """The variables a program needs to use this HOME and nothing of the user's."""
        return {
            "HOME": self.path,
            "XDG_CONFIG_HOME": os.path.join(self.path, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.path, ".cache"),
            "XDG_DATA_HOME": os.path.join(self.path, ".local", "share"),
            "XDG_RUNTIME_DIR": os.path.join(self.path, "runtime"),
        }

    def _start(self, ends):
        self.path = tempfile.mkdtemp(prefix="quorvel-home-")
        ends.callback(shutil.rmtree, self.path, ignore_errors=True)
        for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            os.makedirs(self.env[name])
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        os.makedirs(self.nssdb)
        db = f"sql:{self.nssdb}"
        _certutil("-N", "-d", db, "--empty-password")
        _certutil("-A", "-d", db, "-t", CA_TRUST, "-n", CA_NICKNAME, "-i", self.ca_pem)

    def trust_listing(self):
        """certutil -L as {nickname: trust attributes}."""
        listing = _certutil("-L", "-d", f"sql:{self.nssdb}")
        entries = {}
        for line in listing.splitlines()[4:]:
            if line.strip():
                nickname, trust = line.rsplit(None, 1)
                entries[nickname.strip()] = trust
        return entries
