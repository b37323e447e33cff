"""A network of its own for the tests when they do not run as root.

The stand-in billing server must listen on 127.0.0.1:443, as the program
connects there, and only root may bind that port. Another user gets it
inside an unprivileged user and network namespace, where they are root and
the loopback is private: nothing else can take the port, and nothing in the
tests can reach beyond 127.0.0.1. As root (as in CI), nothing changes.
"""

import os
import socket
import subprocess
import sys
import unittest

MARKER = "QUORVEL_E2E_PRIVATE_NETWORK"
UNSHARE = ["unshare", "--user", "--map-root-user", "--net"]


def enter_private_network_if_unprivileged(argv):
    """Re-executes this script (argv) in a private network unless root; brings lo up there."""
    if os.geteuid() == 0:
        if os.environ.get(MARKER):
            subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        return
    probe = subprocess.run([*UNSHARE, "true"], capture_output=True, text=True, check=False)
    if probe.returncode != 0:
        sys.exit("end-to-end tests need port 443: run them as root, or allow unprivileged "
                 f"user namespaces ({' '.join(UNSHARE)} failed: {probe.stderr.strip()})")
    os.execvpe(UNSHARE[0], [*UNSHARE, "--", sys.executable, *argv], {**os.environ, MARKER: "1"})


def port_is_free(port, host="127.0.0.1"):
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind((host, port))
        except OSError:
            return False
    return True


def skip_unless_free(port, host="127.0.0.1"):
    """Skips the test, saying why, when another process holds host:port."""
    if not port_is_free(port, host):
        raise unittest.SkipTest(f"{host}:{port} is taken by another process: stop it, or run "
                                "the tests as a user other than root so that they get a "
                                "private network")
