"""A network of its own for every test module.

The stand-in billing server must listen on 127.0.0.1:443, as the program
connects there. Each test module runs in a network namespace of its own,
with only a loopback: nothing else can take the port, modules can run at the
same time, and nothing in the tests can reach beyond 127.0.0.1. Root gets a
plain network namespace; another user an unprivileged user and network
namespace, where it is root and may bind port 443.
"""

import os
import socket
import subprocess
import sys

MARKER = "QUORVEL_E2E_PRIVATE_NETWORK"


def _unshare():
    if os.geteuid() == 0:
        return ["unshare", "--net"]
    return ["unshare", "--user", "--map-root-user", "--net"]


def enter_private_network(argv):
    """Re-executes this script (argv) in a private network, and brings lo up there."""
    if os.environ.get(MARKER):
        subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
        return
    unshare = _unshare()
    probe = subprocess.run([*unshare, "true"], capture_output=True, text=True, check=False)
    if probe.returncode != 0:
        sys.exit("end-to-end tests need a private network for port 443: run them as root, or "
                 f"allow unprivileged user namespaces ({' '.join(unshare)} failed: "
                 f"{probe.stderr.strip()})")
    os.execvpe(unshare[0], [*unshare, "--", sys.executable, *argv], {**os.environ, MARKER: "1"})


def port_is_free(port, host="127.0.0.1"):
    with socket.socket() as probe:
        probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            probe.bind((host, port))
        except OSError:
            return False
    return True
