"""Reading a program's message boxes as a screen reader does: through the
accessibility bus (AT-SPI over D-Bus), never through the program's internals.

A private D-Bus session bus is started for one run; the accessibility bus
and its registry are started on demand by D-Bus itself, as on a desktop, so
all three are descendants of the session bus's daemon and end with it. A Qt
program started with .env joins them and shows its windows' widgets there.
(Qt 6.4 finds the accessibility bus only this way, the desktop's: given its
address in AT_SPI_BUS_ADDRESS, it connects but never turns its bridge on.)
"""

import json
import os
import subprocess

from . import processes
from .program import TOOL_SECONDS
from .waiting import WaitTimeout

START_SECONDS = 30
ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
MESSAGE_BOX_ROLE = "alert message"
LABEL_ROLE = "label"


class AccessibilityBus:
    """Context manager: a session bus with the accessibility bus behind it.

    home is the run's HOME (a harness.nss.TrustingHome): the buses' sockets
    and settings go there, never into the user's."""

    def __init__(self, home, log_dir):
        self._home = home
        self._log_dir = log_dir
        self._started = processes.Processes()
        self._session = None
        self._address = None

    @property
    def env(self):
        """What a Qt program needs to show itself on the accessibility bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self._session,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        self._started.stop_all()

    def _start(self):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env.update(self._home.env)
        socket = os.path.join(self._home.env["XDG_RUNTIME_DIR"], "session-bus")
        with open(os.path.join(self._log_dir, "dbus.err"), "wb") as err:
            daemon = self._started.start(
                ["dbus-daemon", "--session", "--nofork", "--print-address",
                 f"--address=unix:path={socket}"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err, text=True)
        self._session = processes.first_line(daemon, START_SECONDS)
        # Asking for the address starts the accessibility bus (D-Bus activation).
        reply = self._call(self._session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                           "GetAddress")
        if not reply:
            raise RuntimeError(f"no accessibility bus (see {self._log_dir}/dbus.err)")
        self._address = reply[0]

    def _call(self, address, destination, path, interface, method, signature=None, *args):
        argv = ["busctl", f"--address={address}", "--json=short", "call", destination, path,
                interface, method]
        if signature:
            argv += [signature, *args]
        try:
            done = subprocess.run(argv, capture_output=True, text=True, timeout=TOOL_SECONDS,
                                  check=False)
        except subprocess.TimeoutExpired as error:
            raise WaitTimeout(f"busctl did not answer in {TOOL_SECONDS} s: {argv}") from error
        if done.returncode != 0:
            return None
        return json.loads(done.stdout)["data"]

    def _accessible(self, name, path, method):
        return self._call(self._address, name, path, ACCESSIBLE, method)

    def _bus(self, method, *args):
        return self._call(self._address, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", method, *args)

    def _name_of(self, name, path):
        reply = self._call(self._address, name, path, "org.freedesktop.DBus.Properties", "Get",
                           "ss", ACCESSIBLE, "Name")
        return reply[0]["data"] if reply else None

    def _children(self, name, path):
        reply = self._accessible(name, path, "GetChildren")
        return [child_path for _, child_path in reply[0]] if reply else []

    def _role(self, name, path):
        reply = self._accessible(name, path, "GetRoleName")
        return reply[0] if reply else None

    def _connections_of(self, pid):
        """The accessibility bus's connections that process pid made."""
        names = [n for n in (self._bus("ListNames") or [[]])[0] if n.startswith(":")]
        return [n for n in names if self._bus("GetConnectionUnixProcessID", "s", n) == [pid]]

    def message_boxes(self, pid):
        """The message boxes process pid shows now, as (title, [texts of their labels])."""
        boxes = []
        for name in self._connections_of(pid):
            for window in self._children(name, ROOT):
                if self._role(name, window) != MESSAGE_BOX_ROLE:
                    continue
                texts = [self._name_of(name, part) for part in self._children(name, window)
                         if self._role(name, part) == LABEL_ROLE]
                boxes.append((self._name_of(name, window), [t for t in texts if t]))
        return boxes
