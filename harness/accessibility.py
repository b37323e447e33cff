"""Reading a program's message boxes as a screen reader does: through the
accessibility bus (AT-SPI over D-Bus), never through the program's internals.

A private D-Bus session bus is started for one run; the accessibility bus
and its registry are started on demand by D-Bus itself, as on a desktop, so
all three are descendants of the session bus's daemon and end with it. A Qt
program started with .env joins them and shows its windows' widgets there,
and the browser engine the content of its pages.
(Qt 6.4 finds the accessibility bus only this way, the desktop's: given its
address in AT_SPI_BUS_ADDRESS, it connects but never turns its bridge on.)
"""

import json
import os
import subprocess

from . import processes
from .lifetime import Lifetime
from .programs import TOOL_SECONDS, built_tool
from .waiting import WaitTimeout, wait_until

START_SECONDS = 30
ROOT = "/org/a11y/atspi/accessible/root"
ACCESSIBLE = "org.a11y.atspi.Accessible"
TEXT = "org.a11y.atspi.Text"
MESSAGE_BOX_ROLE = "alert message"
LABEL_ROLE = "label"
DOCUMENT_ROLE = "web document"
# A context menu is a pop-up window, which the application does not count
# among its children: it is found, as a screen reader finds it, by the event
# the program sends when it shows it.
MENU_ROLE = "popup menu"
MENU_ITEM_ROLE = "menu item"
SHOWING_EVENT = "object:state-changed:showing"
# Bits of an object's AT-SPI state set (32-bit words).
ENABLED_STATE = 8
FOCUSED_STATE = 12
SHOWING_STATE = 25
# The windows a program opens over its main window: message boxes and the
# other dialogs (Qt's input, print and file dialogs).
DIALOG_ROLES = (MESSAGE_BOX_ROLE, "dialog")
# How deep a dialog's buttons and labels may lie below it: its button box or
# the panels that hold them.
DIALOG_DEPTH = 4
# How deep a page's text may lie below the program's root: the frame, the
# view's widgets, the document and its elements.
PAGE_DEPTH = 24


class AccessibilityBus(Lifetime):
    """Context manager: a session bus with the accessibility bus behind it.

    home is the run's HOME (a harness.nss.TrustingHome): the buses' sockets
    and settings go there, never into the user's. user: (uid, gid) of an
    ordinary user whose program joins the bus: the buses run as that user,
    and are asked as that user, since a session bus admits its owner only."""

    def __init__(self, home, log_dir, user=None):
        self._home = home
        self._log_dir = log_dir
        self._as_user = dict(user=user[0], group=user[1], extra_groups=[]) if user else {}
        self._started = processes.Processes()
        self._session = None
        self._address = None
        self._events = None

    @property
    def env(self):
        """What a Qt program needs to show itself on the accessibility bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self._session,
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                # The engine leaves its pages off the bus on Linux unless told.
                "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY": "1"}

    def _start(self, ends):
        ends.enter_context(self._started)
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")}
        env.update(self._home.env)
        socket = os.path.join(self._home.env["XDG_RUNTIME_DIR"], "session-bus")
        with open(os.path.join(self._log_dir, "dbus.err"), "wb") as err:
            daemon = self._started.start(
                ["dbus-daemon", "--session", "--nofork", "--print-address",
                 f"--address=unix:path={socket}"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=err, text=True,
                **self._as_user)
        self._session = processes.first_line(daemon, START_SECONDS)
        # Asking for the address starts the accessibility bus (D-Bus activation).
        reply = self._call(self._session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                           "GetAddress")
        if not reply:
            raise RuntimeError(f"no accessibility bus (see {self._log_dir}/dbus.err)")
        self._address = reply[0]

    def _call(self, address, destination, path, interface, method, signature=None, *args):
        # "--": an argument may be a negative number, never an option.
        argv = ["busctl", f"--address={address}", "--json=short", "call", "--", destination,
                path, interface, method]
        if signature:
            argv += [signature, *args]
        try:
            done = subprocess.run(argv, capture_output=True, text=True, timeout=TOOL_SECONDS,
                                  check=False, **self._as_user)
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

    def _has_state(self, name, path, bit):
        reply = self._accessible(name, path, "GetState")
        words = reply[0] if reply else []
        return len(words) > bit // 32 and bool(words[bit // 32] >> (bit % 32) & 1)

    def _connections_of(self, pid):
        """The accessibility bus's connections that process pid made."""
        names = [n for n in (self._bus("ListNames") or [[]])[0] if n.startswith(":")]
        return [n for n in names if self._bus("GetConnectionUnixProcessID", "s", n) == [pid]]

    def _labels(self, name, path):
        texts = [self._name_of(name, part) for part in self._children(name, path)
                 if self._role(name, part) == LABEL_ROLE]
        return [t for t in texts if t]

    def windows(self, pid):
        """The top-level windows process pid shows now, as (role, title, [texts
        of their own labels]): a message box is an "alert message", another
        dialog a "dialog"."""
        return [(self._role(name, window), self._name_of(name, window),
                 self._labels(name, window))
                for name in self._connections_of(pid) for window in self._children(name, ROOT)]

    def top_level(self, pid):
        """What a screen reader finds at the top of process pid's tree now, as
        (role, name) of each: its windows, e.g. ("frame", "Quorvel")."""
        return [(self._role(name, window), self._name_of(name, window))
                for name in self._connections_of(pid) for window in self._children(name, ROOT)]

    def focused_in_dialogs(self, pid):
        """(role, name) of what has the focus in process pid's message boxes
        and dialogs now."""
        return [(self._role(name, part), self._name_of(name, part))
                for name, part in self._focused_in_dialogs(pid)]

    def focused_texts_in_dialogs(self, pid):
        """The text of each field that has the focus in process pid's dialogs
        now, as a screen reader reads it."""
        return [reply[0] for name, part in self._focused_in_dialogs(pid)
                if (reply := self._call(self._address, name, part, TEXT, "GetText", "ii",
                                        "0", "-1"))]

    def _focused_in_dialogs(self, pid):
        return [(name, part)
                for name in self._connections_of(pid) for window in self._children(name, ROOT)
                if self._role(name, window) in DIALOG_ROLES
                for part in self._parts_below(name, window, DIALOG_DEPTH)
                if self._has_state(name, part, FOCUSED_STATE)]

    def _parts_below(self, name, path, depth):
        parts = []
        for child in self._children(name, path):
            parts.append(child)
            if depth > 0:
                parts += self._parts_below(name, child, depth - 1)
        return parts

    def message_boxes(self, pid):
        """The message boxes process pid shows now, as (title, [texts of their labels])."""
        return [(title, texts) for role, title, texts in self.windows(pid)
                if role == MESSAGE_BOX_ROLE]

    def dialogs(self, pid):
        """The message boxes and other dialogs process pid shows now, as windows() gives them."""
        return [window for window in self.windows(pid) if window[0] in DIALOG_ROLES]

    def dialog_elements(self, pid):
        """The message boxes and other dialogs process pid shows now, as (role,
        title, [(role, name) of each element below it]): what a user reads and
        presses there, e.g. ("push button", "OK")."""
        return [(self._role(name, window), self._name_of(name, window),
                 self._elements_below(name, window, DIALOG_DEPTH))
                for name in self._connections_of(pid) for window in self._children(name, ROOT)
                if self._role(name, window) in DIALOG_ROLES]

    def watch_menus(self):
        """Listens, from now on, for the menus programs show, as a screen
        reader does; menus() then finds them."""
        self._events = os.path.join(self._log_dir, "accessibility-events")
        with open(self._events, "wb") as out, \
                open(os.path.join(self._log_dir, "accessibility-events.err"), "wb") as err:
            self._started.start([built_tool("QUORVEL_ACCESSIBILITY_EVENTS"), self._address,
                                 SHOWING_EVENT], stdin=subprocess.DEVNULL, stdout=out,
                                stderr=err, **self._as_user)
        wait_until(lambda: self._event_lines()[:1] == ["listening"],
                   "the accessibility events to be listened to", START_SECONDS)

    def _event_lines(self):
        with open(self._events, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def menus(self, pid):
        """The menus process pid shows now, each as [(text, enabled)] of its
        commands in order: the text a screen reader reads, without the &
        that marks the mnemonic. Needs watch_menus() before they came."""
        names = set(self._connections_of(pid))
        shown = dict.fromkeys((name, path) for name, path, kind, value
                              in (line.split() for line in self._event_lines()[1:])
                              if name in names and kind == "showing" and value == "1")
        return [[(self._name_of(name, item), self._has_state(name, item, ENABLED_STATE))
                 for item in self._children(name, path)
                 if self._role(name, item) == MENU_ITEM_ROLE]
                for name, path in shown
                if self._role(name, path) == MENU_ROLE
                and self._has_state(name, path, SHOWING_STATE)]

    def _texts_below(self, name, path, depth):
        """The texts of the labels below path, in reading order."""
        texts = []
        for child in self._children(name, path):
            if self._role(name, child) == LABEL_ROLE:
                texts.append(self._name_of(name, child))
            elif depth > 0:
                texts += self._texts_below(name, child, depth - 1)
        return [t for t in texts if t]

    def _documents_below(self, name, path, depth):
        found = []
        for child in self._children(name, path):
            if self._role(name, child) == DOCUMENT_ROLE:
                found.append(child)
            elif depth > 0:
                found += self._documents_below(name, child, depth - 1)
        return found

    def pages(self, pid):
        """The pages process pid shows now, as (the document's title, [its texts
        in reading order]), a page being what the browser engine shows."""
        return [(self._name_of(name, document),
                 self._texts_below(name, document, PAGE_DEPTH))
                for name in self._connections_of(pid)
                for document in self._documents_below(name, ROOT, PAGE_DEPTH)]

    def _elements_below(self, name, path, depth):
        elements = []
        for child in self._children(name, path):
            elements.append((self._role(name, child), self._name_of(name, child)))
            if depth > 0:
                elements += self._elements_below(name, child, depth - 1)
        return elements

    def page_elements(self, pid):
        """The pages process pid shows now, as (the document's title, [(role,
        name) of each element below it]): what a user could press or follow
        there, e.g. ("push button", "Details")."""
        return [(self._name_of(name, document),
                 self._elements_below(name, document, PAGE_DEPTH))
                for name in self._connections_of(pid)
                for document in self._documents_below(name, ROOT, PAGE_DEPTH)]
