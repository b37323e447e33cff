"""The temporary HOME: its NSS database trusts the test CA for servers, as
the browser engine reads it, and it is removed afterwards."""

import os
import subprocess
import unittest

from harness.nss import CA_NICKNAME, TrustingHome
from harness.tls import Pki


def nss_verdict(home, cert):
    """vfychain's exit status and verdict on cert for an SSL server, with home's NSS db."""
    done = subprocess.run(["vfychain", "-d", f"sql:{home.nssdb}", "-u", "1", "-a", cert],
                          capture_output=True, text=True, check=False, timeout=60)
    return done.returncode, done.stderr


class TrustStoreTest(unittest.TestCase):
    def test_lists_the_test_ca_as_trusted_for_servers(self):
        with Pki() as pki, TrustingHome(pki.ca_pem) as home:
            self.assertEqual(home.trust_listing(), {CA_NICKNAME: "C,,"})
            self.assertTrue(os.path.exists(os.path.join(home.path, ".pki", "nssdb", "cert9.db")))

    def test_chains_to_the_test_ca_only(self):
        with Pki() as pki, TrustingHome(pki.ca_pem) as home:
            self.assertEqual(nss_verdict(home, pki.server("good").cert), (0, "Chain is good!\n"))
            status, verdict = nss_verdict(home, pki.server("untrusted_ca").cert)
            self.assertNotEqual(status, 0)
            self.assertIn("issuer is not recognized", verdict)

    def test_environment_stays_inside_home_and_home_is_removed(self):
        with Pki() as pki:
            with TrustingHome(pki.ca_pem) as home:
                for name, path in home.env.items():
                    self.assertTrue(os.path.isdir(path), name)
                    self.assertEqual(os.path.commonpath([home.path, path]), home.path, name)
            self.assertFalse(os.path.exists(home.path))


if __name__ == "__main__":
    unittest.main()
