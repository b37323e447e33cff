"""A Korean input method for one run, as a payer's desktop has one: ibus
with ibus-hangul, or fcitx5 with fcitx5-hangul, serving the run's display on
a session bus (the run's, or a private one of its own), with its settings
in the run's HOME and nothing of the user's. A Qt program started with .env
uses it through Qt's input context plugin for it.

Both start in Latin mode; the Hangul key (KEY_HANGUL_MODE) turns Hangul
mode on and off in the field that has the focus, as on a desktop. Their
Hangul keyboard is the 2-set one (Dubeolsik), whose Latin letters type
jamo: "gks" is 한.
"""

import json
import os
import subprocess

from . import processes
from .lifetime import Lifetime
from .programs import TOOL_SECONDS
from .waiting import WaitTimeout, wait_until

START_SECONDS = 30
KINDS = ("ibus", "fcitx5")
KEY_HANGUL_MODE = "Hangul"

# fcitx5's one group: the US keyboard (Latin mode) and Hangul, which the
# Hangul key turns on and off; no other add-on than those it needs.
FCITX5_PROFILE = """\
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=hangul

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=hangul
Layout=

[GroupOrder]
0=Default
"""
FCITX5_CONFIG = """\
[Hotkey/TriggerKeys]
0=Hangul
"""
FCITX5_ADDONS = "dbus,dbusfrontend,xcb,keyboard,hangul"


class InputMethod(Lifetime):
    """Context manager: the input method kind (one of KINDS) on the display
    of display_env, its files under home (a harness.nss.TrustingHome) and
    its output in log_dir. session_bus: the address of the session bus it
    serves programs on; None starts a private one. Everything it starts is
    ended by pid on exit."""

    def __init__(self, kind, display_env, home, log_dir, session_bus=None):
        if kind not in KINDS:
            raise ValueError(f"no input method {kind!r} (one of {KINDS})")
        self.kind = kind
        self._display_env = display_env
        self._home = home
        self._log_dir = log_dir
        self._bus = session_bus
        self._started = processes.Processes()

    @property
    def _address_file(self):
        return os.path.join(self._home.path, "ibus-address")

    @property
    def env(self):
        """What a Qt program needs to use this input method."""
        env = {"QT_IM_MODULE": "ibus" if self.kind == "ibus" else "fcitx",
               "DBUS_SESSION_BUS_ADDRESS": self._bus}
        if self.kind == "ibus":
            env["IBUS_ADDRESS_FILE"] = self._address_file
        return env

    def _daemon_env(self):
        env = {name: value for name, value in os.environ.items()
               if not name.startswith(("IBUS_", "QT_IM", "XMODIFIERS", "GTK_IM"))}
        env.update(self._home.env)
        env.update(DISPLAY=self._display_env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=self._bus,
                   GSETTINGS_BACKEND="memory", IBUS_ADDRESS_FILE=self._address_file)
        return env

    def _start(self, ends):
        ends.enter_context(self._started)
        if self._bus is None:
            self._bus = self._start_private_bus()
        if self.kind == "ibus":
            self._start_ibus()
        else:
            self._start_fcitx5()

    def _start_daemon(self, argv, name):
        with open(os.path.join(self._log_dir, f"{name}.log"), "wb") as log:
            return self._started.start(argv, env=self._daemon_env(), stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT)

    def _start_private_bus(self):
        socket = os.path.join(self._home.env["XDG_RUNTIME_DIR"], "input-method-bus")
        with open(os.path.join(self._log_dir, "input-method-bus.err"), "wb") as err:
            daemon = self._started.start(
                ["dbus-daemon", "--session", "--nofork", "--print-address",
                 f"--address=unix:path={socket}"],
                env={**os.environ, **self._home.env}, stdin=subprocess.DEVNULL,
                stdout=subprocess.PIPE, stderr=err, text=True)
        return processes.first_line(daemon, START_SECONDS)

    def _start_ibus(self):
        # No panel or emoji picker: the daemon, the engine it starts once one
        # is chosen, and the configuration process that the engine reads its
        # settings through, the one in memory, where each setting keeps its
        # default (ibus-hangul's event forwarding on, as on a desktop).
        daemon = self._start_daemon(["ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                                     "--config=/usr/libexec/ibus-memconf", "--cache=none"],
                                    "ibus-daemon")
        wait_until(lambda: self._ended_at_start(daemon) or os.path.exists(self._address_file),
                   "ibus-daemon's address file", START_SECONDS)
        # The engine is chosen once the daemon answers on its own bus.
        wait_until(lambda: self._ended_at_start(daemon) or self._ibus("engine", "hangul"),
                   "ibus to take the Hangul engine", START_SECONDS)
        wait_until(lambda: self._ibus("engine") == "hangul", "ibus's engine to be hangul",
                   START_SECONDS)

    def _ibus(self, *args):
        """What the ibus command prints, or None when it fails."""
        done = subprocess.run(["ibus", *args], env=self._daemon_env(), capture_output=True,
                              text=True, timeout=TOOL_SECONDS, check=False)
        return done.stdout.strip() or True if done.returncode == 0 else None

    def _start_fcitx5(self):
        config = os.path.join(self._home.env["XDG_CONFIG_HOME"], "fcitx5")
        os.makedirs(config, exist_ok=True)
        for name, text in (("profile", FCITX5_PROFILE), ("config", FCITX5_CONFIG)):
            with open(os.path.join(config, name), "w", encoding="utf-8") as f:
                f.write(text)
        daemon = self._start_daemon(["fcitx5", "--disable=all", f"--enable={FCITX5_ADDONS}"],
                                    "fcitx5")
        wait_until(lambda: self._ended_at_start(daemon) or self._owned("org.fcitx.Fcitx5"),
                   "fcitx5 on the session bus", START_SECONDS)

    def _owned(self, name):
        argv = ["busctl", f"--address={self._bus}", "--json=short", "call",
                "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", "s", name]
        try:
            done = subprocess.run(argv, capture_output=True, text=True, timeout=TOOL_SECONDS,
                                  check=False)
        except subprocess.TimeoutExpired as error:
            raise WaitTimeout(f"busctl did not answer in {TOOL_SECONDS} s: {argv}") from error
        return done.returncode == 0 and json.loads(done.stdout)["data"] == [True]

    def _ended_at_start(self, daemon):
        if daemon.poll() is not None:
            raise RuntimeError(f"{self.kind} ended at start (see its log in {self._log_dir})")
        return False
