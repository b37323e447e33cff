"""The demo: the stand-in billing page, the example launcher and Quorvel.

    demo.py <build directory> [program options...]

With $DISPLAY the window opens there and the demo waits until it is closed.
Without a display it runs under Xvfb, saves a screenshot of the window once
the page has painted, prints its path, and then clicks the page's close
button.
"""

import os
import shutil
import subprocess
import sys

from harness import netns
from harness.billing_server import BEACON_PATH, BillingServer, reports_in
from harness.display import Display
from harness.nss import TrustingHome
from harness.program import Windows, program_env
from harness.tls import Pki
from harness.waiting import wait_until

PAINT_SECONDS = 60


class ExistingDisplay:
    """The user's own display, as the harness's Display is used."""

    def __init__(self, name):
        self.name = name

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        pass


def painted(server):
    return bool(reports_in(server.requests(), "places"))


def run(build, options):
    program = os.path.join(build, "shell", "quorvel")
    launcher = os.path.join(build, "examples", "launcher", "quorvel_example_launcher")
    headless = not os.environ.get("DISPLAY")
    with Pki() as pki, TrustingHome(pki.ca_pem) as home, \
            (Display() if headless else ExistingDisplay(os.environ["DISPLAY"])) as display:
        certificate = pki.server("good")
        log = os.path.join(home.path, "requests.jsonl")
        with BillingServer(certificate.cert, certificate.key, log) as server:
            env = program_env(display, home)
            argv = [launcher, "--program", program, *options]
            started = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE, text=True)
            try:
                if headless:
                    wait_until(lambda: painted(server), "the page to paint", PAINT_SECONDS)
                    window = save_screenshot(env, started.pid, build)
                    close_button = reports_in(server.requests(), "places")[-1]["close"]
                    Windows(env).click(window, *close_button)
                started.wait()
            finally:
                if started.poll() is None:
                    started.terminate()
                    started.wait()
            # The pages' reports to the server are for the tests: only the
            # pages themselves are of interest here.
            for record in server.requests():
                if not record["path"].startswith(BEACON_PATH):
                    print(f"server: {record['method']} {record['path']}")


def save_screenshot(env, launcher_pid, build):
    """The window once the painted page has reached the screen, which may be a
    few frames after the page's own first frame."""
    windows = Windows(env)
    program_pid = wait_until(lambda: child_of(launcher_pid), "the program to start", 30)
    window = windows.wait_top_level(program_pid)
    path = os.path.abspath(os.path.join(build, "demo-screenshot.png"))

    def shows_the_page():
        windows.screenshot(window, path)
        colours = subprocess.run(["identify", "-format", "%k", path], capture_output=True,
                                 text=True, check=True).stdout
        return int(colours) > 1

    wait_until(shows_the_page, "the page to reach the screen", PAINT_SECONDS, interval=0.2)
    print(f"screenshot: {path}")
    return window


def child_of(pid):
    with open(f"/proc/{pid}/task/{pid}/children", encoding="ascii") as children:
        found = children.read().split()
    return int(found[0]) if found else None


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    if not shutil.which("unshare"):
        sys.exit("the demo needs unshare (util-linux) for a private network")
    netns.enter_private_network([os.path.abspath(argv[0]), *argv[1:]])
    run(argv[1], argv[2:] or ["/serial=DEMO-0001"])


if __name__ == "__main__":
    main(sys.argv)
