"""The demo: the stand-in billing page, the example launcher and Quorvel.

    demo.py <build directory> [--keys KEYS] [--screenshot PATH] [program options...]

With $DISPLAY the window opens there and the demo waits until it is closed.
Without a display it runs under Xvfb and saves a screenshot, frame included,
of the window once the page has painted; with --keys it first types KEYS
(xdotool names, e.g. F5 or alt+Left) into the window and saves the message
box that answers them instead. A message box that the program shows is
printed (its title and texts, as a screen reader reads them), saved as the
screenshot and answered with Return; otherwise the demo clicks the page's
close button. The screenshot goes to PATH (default
<build directory>/demo-screenshot.png). The demo ends with the program's
exit status.
"""

import os
import re
import shutil
import subprocess
import sys

from harness import netns
from harness.accessibility import AccessibilityBus
from harness.billing_server import BEACON_PATH, BillingServer, reports_in
from harness.display import Display
from harness.nss import TrustingHome
from harness.programs import program_env
from harness.tls import Pki
from harness.waiting import wait_until
from harness.x11_windows import Windows

PAINT_SECONDS = 60
DEMO_OPTIONS = ("--keys", "--screenshot")
EXITED = re.compile(r"^exited status=(\d+)$")


class ExistingDisplay:
    """The user's own display, as the harness's Display is used."""

    def __init__(self, name):
        self.name = name

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        pass


class NoBus:
    """In place of the accessibility bus on the user's own display, whose
    boxes the user reads and answers."""

    env = {}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        pass


def painted(server):
    return bool(reports_in(server.requests(), "places"))


class Headless:
    """What the demo does on its own display: a screenshot, the box it meets."""

    def __init__(self, env, bus, server, launcher, shot):
        self.windows = Windows(env)
        self.bus = bus
        self.server = server
        self.launcher = launcher
        self.shot = shot
        self.pid = wait_until(self._program_or_end, "the program to start", 30)

    def _program_or_end(self):
        """The program's pid once the launcher has started it; True when the
        launcher has already ended."""
        return self.launcher.poll() is not None or child_of(self.launcher.pid)

    def boxes(self):
        return self.bus.message_boxes(self.pid) if self.running() else []

    def running(self):
        return self.launcher.poll() is None

    def show(self, keys):
        """Waits for the page, a box or the end; saves the screenshot, then
        answers the box or closes the page."""
        wait_until(lambda: not self.running() or self.boxes() or painted(self.server),
                   "the page to paint or a message box", PAINT_SECONDS)
        if not self.running():
            return
        if self.boxes():
            self.answer_box(self.top_levels()[0])
            return
        window = self.top_levels()[0]
        if keys:
            self.windows.send_keys(window, *keys.split())
            wait_until(self.boxes, "a message box for the keys", PAINT_SECONDS)
            box = wait_until(lambda: [w for w in self.top_levels() if w != window],
                             "the message box's window", PAINT_SECONDS)[0]
            self.answer_box(box)
        else:
            self.save_screenshot(window)
        close_button = reports_in(self.server.requests(), "places")[-1]["close"]
        self.windows.click(window, *close_button)

    def top_levels(self):
        return wait_until(lambda: self.windows.top_levels(self.pid), "the program's window", 30)

    def answer_box(self, box):
        for title, texts in self.boxes():
            print(f"message box: {title}: {' '.join(texts)}", flush=True)
        self.save_screenshot(box)
        self.windows.send_keys(box, "Return")

    def save_screenshot(self, window):
        """The window with its frame once it has reached the screen, which may
        be a few frames after the page's own first frame."""
        def shows_something():
            self.windows.screenshot(window, self.shot)
            colours = subprocess.run(["identify", "-format", "%k", self.shot],
                                     capture_output=True, text=True, check=True).stdout
            return int(colours) > 1

        wait_until(shows_something, "the window to reach the screen", PAINT_SECONDS,
                   interval=0.2)
        x, y, width, height = self.windows.outer_geometry(window)
        self.windows.screenshot("root", self.shot)
        subprocess.run(["mogrify", "-crop", f"{width}x{height}+{x}+{y}", "+repage", self.shot],
                       check=True, timeout=30)
        print(f"screenshot: {self.shot}", flush=True)


def run(build, keys, shot, options):
    """Runs the demo; returns the program's exit status."""
    program = os.path.join(build, "bin", "quorvel")
    launcher = os.path.join(build, "bin", "quorvel_example_launcher")
    headless = not os.environ.get("DISPLAY")
    with Pki() as pki, TrustingHome(pki.ca_pem) as home, \
            (Display() if headless else ExistingDisplay(os.environ["DISPLAY"])) as display, \
            (AccessibilityBus(home, home.path) if headless else NoBus()) as bus:
        certificate = pki.server("good")
        log = os.path.join(home.path, "requests.jsonl")
        with BillingServer(certificate.cert, certificate.key, log) as server:
            # A user's run: what the libraries say about themselves stays off.
            env = program_env(display, home, QUORVEL_DIAGNOSTICS=None, **bus.env)
            argv = [launcher, "--program", program, *options]
            started = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
            try:
                if headless:
                    Headless(env, bus, server, started, shot).show(keys)
                status = echo_status(started.stdout)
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
    return status


def echo_status(lines):
    """Prints the launcher's lines; the status of its `exited status=N`."""
    status = 1
    for line in lines:
        print(line, end="", flush=True)
        found = EXITED.match(line)
        if found:
            status = int(found.group(1))
    return status


def child_of(pid):
    with open(f"/proc/{pid}/task/{pid}/children", encoding="ascii") as children:
        found = children.read().split()
    return int(found[0]) if found else None


def demo_options(args):
    """(keys, screenshot path, the program's options) from the arguments."""
    found = {}
    while args[:1] and args[0] in DEMO_OPTIONS and len(args) > 1:
        found[args[0]] = args[1]
        args = args[2:]
    return found.get("--keys"), found.get("--screenshot"), args


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    if not shutil.which("unshare"):
        sys.exit("the demo needs unshare (util-linux) for a private network")
    netns.enter_private_network([os.path.abspath(argv[0]), *argv[1:]])
    keys, shot, options = demo_options(argv[2:])
    shot = os.path.abspath(shot or os.path.join(argv[1], "demo-screenshot.png"))
    sys.exit(run(argv[1], keys, shot, options or ["/serial=DEMO-0001"]))


if __name__ == "__main__":
    main(sys.argv)
