"""The Wayland sessions that payers run besides weston's, each headless with
XWayland, as their programs see them: sway (wlroots) and KWin (Plasma's
compositor). Each is a display.XWaylandDisplay, as display.WestonDisplay is;
close(window) is the compositor's own close of an X11 window, as its user
gives it. Ended by pid on exit.

Each session runs a start-up command once XWayland serves its display: it
writes the environment that the session gives its programs into a file,
which says which display XWayland took and how to reach it."""

import os
import pwd
import shutil
import subprocess
import tempfile

from . import processes
from .display import SCREEN, XWaylandDisplay, _wm_check_present
from .programs import SESSION_VARIABLES, TOOL_SECONDS
from .waiting import wait_until

START_SECONDS = 60
SOCKET = "wayland-quorvel"
# What the start-up command writes, once, whole: the session's environment.
ANNOUNCE = 'env -0 > "{path}.part" && mv "{path}.part" "{path}"'


class _Session(XWaylandDisplay):
    """What the sessions share: their folder, the compositor's process, the
    start-up command's announcement and the wait for XWayland's window
    manager."""

    compositor = None  # the compositor's name, for messages and its log

    def __init__(self, screen=SCREEN):
        super().__init__(screen)
        self.announced = {}
        self._process = None
        self._started = processes.Processes()

    def _start(self, ends):
        self.log_dir = tempfile.mkdtemp(prefix=f"quorvel-{self.compositor}-")
        ends.callback(shutil.rmtree, self.log_dir, ignore_errors=True)
        ends.enter_context(self._started)
        self._launch()
        self.announced = wait_until(self._announcement, f"{self.compositor}'s XWayland",
                                    START_SECONDS)
        self.number = int(self.announced["DISPLAY"].lstrip(":"))
        self.session_env = {"WAYLAND_DISPLAY": SOCKET, "XDG_SESSION_TYPE": "wayland",
                            "XDG_RUNTIME_DIR": self.runtime_dir, "QT_QPA_PLATFORM": None,
                            "XAUTHORITY": self.announced.get("XAUTHORITY")}
        self.env = {**_outside_environment(), "DISPLAY": self.name,
                    **{k: v for k, v in self.session_env.items() if v is not None}}
        wait_until(lambda: _wm_check_present(self.env), f"{self.compositor}'s X11 window manager",
                   START_SECONDS)

    @property
    def runtime_dir(self):
        return os.path.join(self.log_dir, "runtime")

    @property
    def _announcement_path(self):
        return os.path.join(self.runtime_dir, "session-environment")

    def _announce_command(self):
        return ANNOUNCE.format(path=self._announcement_path)

    def _announcement(self):
        if self._process.poll() is not None:
            raise RuntimeError(f"{self.compositor} ended at start; its log ends:\n"
                               + self._log_tail())
        try:
            with open(self._announcement_path, "rb") as f:
                entries = f.read().decode(errors="replace").split("\0")
        except FileNotFoundError:
            return None
        return dict(entry.split("=", 1) for entry in entries if "=" in entry)

    @property
    def _log_path(self):
        return os.path.join(self.log_dir, f"{self.compositor}.log")

    def _log_tail(self, lines=20):
        """The last lines of the compositor's log, which goes with the session's folder."""
        with open(self._log_path, encoding="utf-8", errors="replace") as log:
            return "".join(log.readlines()[-lines:])

    def _start_compositor(self, argv, env, **popen_args):
        with open(self._log_path, "wb") as log:
            self._process = self._started.start(argv, env=env, stdout=log,
                                                stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, **popen_args)

    def _launch(self):
        raise NotImplementedError

    def _run(self, argv, what):
        done = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                              timeout=TOOL_SECONDS, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"{what} failed: {done.stderr.strip() or done.stdout.strip()}")
        return done.stdout


def _outside_environment():
    """The harness's environment without what would reach the user's own session."""
    return {name: value for name, value in os.environ.items()
            if name not in (*SESSION_VARIABLES, "DISPLAY")}


SWAY_USER = "nobody"


def _harness_user():
    return pwd.getpwuid(os.geteuid()).pw_name


# sway's configuration: one output of the screen's size, XWayland kept
# running from the start (started on demand, it would end with its last
# client and forget who may connect), no key bindings of its own, and the
# start-up command, which lets the harness's user use the display.
SWAY_CONFIG = """\
output HEADLESS-1 resolution {width}x{height}
xwayland force
exec xhost +si:localuser:{harness_user} && {announce}
"""
# sway will not run as root. It runs as an ordinary user, in the test's
# network, where its X socket's abstract name is the test's own, and with a
# /tmp of its own: wlroots looks for a free X display only among numbers 0 to
# 32, by the lock files and sockets there, which other displays on the
# machine (and those that were killed) leave. Its own folder, under /tmp,
# stays visible inside: the working directory, from before the mount, is
# mounted back at its path.
PRIVATE_TMP = """\
set -e
mount -t tmpfs -o mode=1777 quorvel-sway-tmp /tmp
mkdir -p "$1" /tmp/.X11-unix
chmod 1777 /tmp/.X11-unix
mount --no-canonicalize --bind . "$1"
shift
exec "$@"
"""


class SwayDisplay(_Session):
    """sway 1.7's headless backend with XWayland, drawing in software, as an
    ordinary user; close(window) is swaymsg's kill of that window."""

    compositor = "sway"

    def _launch(self):
        uid, gid = pwd.getpwnam(SWAY_USER)[2:4]
        os.chmod(self.log_dir, 0o755)
        os.mkdir(self.runtime_dir, 0o700)
        os.chown(self.runtime_dir, uid, gid)
        config = os.path.join(self.log_dir, "sway.config")
        with open(config, "w", encoding="utf-8") as f:
            f.write(SWAY_CONFIG.format(width=self.width, height=self.height,
                                       harness_user=_harness_user(),
                                       announce=self._announce_command()))
        env = {**_outside_environment(), "HOME": self.runtime_dir,
               "XDG_RUNTIME_DIR": self.runtime_dir, "WLR_BACKENDS": "headless",
               "WLR_HEADLESS_OUTPUTS": "1", "WLR_LIBINPUT_NO_DEVICES": "1",
               "WLR_RENDERER": "pixman", "WAYLAND_DISPLAY": SOCKET}
        argv = ["unshare", "--mount", "--propagation", "private", "--",
                "sh", "-c", PRIVATE_TMP, "sh", self.log_dir,
                "setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups",
                "sway", "--config", config]
        self._start_compositor(argv, env, cwd=self.log_dir)

    def close(self, window):
        """sway's kill of the window: what its user's kill binding does."""
        self._run(["swaymsg", "--socket", self.announced["SWAYSOCK"], f"[id={window}] kill"],
                  "swaymsg kill")


KWIN = "kwin_wayland"
# Closes the X11 window WINDOW as KWin's own Close does (its title bar's
# button, its Alt+F4), through KWin's scripting.
KWIN_CLOSE_SCRIPT = """\
workspace.clientList().filter(c => c.windowId === {window}).forEach(c => c.closeWindow());
"""


class KWinDisplay(_Session):
    """kwin_wayland 5.27's virtual backend with XWayland, drawing with
    QPainter, with a session bus of its own (its scripting is reached there);
    close(window) is KWin's own close of that window, given through its
    scripting."""

    compositor = "kwin"

    def __init__(self, screen=SCREEN):
        super().__init__(screen)
        self._bus = None
        self._scripts = 0

    def _launch(self):
        home = os.path.join(self.log_dir, "home")
        os.mkdir(home)
        os.mkdir(self.runtime_dir, 0o700)
        env = {**_outside_environment(), "HOME": home,
               "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_RUNTIME_DIR": self.runtime_dir, "KWIN_COMPOSE": "Q"}
        self._bus = self._start_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = self._bus
        announce = os.path.join(self.log_dir, "announce")
        with open(announce, "w", encoding="utf-8") as f:
            f.write(f"#!/bin/sh\n{self._announce_command()}\n")
        os.chmod(announce, 0o755)
        options = ["--virtual", "--xwayland", "--socket", SOCKET, "--width", self.width,
                   "--height", self.height, "--no-lockscreen", "--no-kactivities", announce]
        try:
            self._start_compositor([KWIN, *options], env)
        except PermissionError:
            self._start_compositor([self._copy_without_capability(), *options], env)

    def _copy_without_capability(self):
        # Debian gives kwin_wayland the file capability CAP_SYS_RESOURCE (to
        # raise its real-time limits); a container whose bounding set lacks
        # it refuses to run the program at all. A copy has no capability and
        # runs as the session does without one.
        copy = os.path.join(self.log_dir, KWIN)
        shutil.copy(shutil.which(KWIN), copy)
        return copy

    def _start_bus(self, env):
        process = self._started.start(
            ["dbus-daemon", "--session", "--nofork", "--print-address",
             f"--address=unix:path={os.path.join(self.runtime_dir, 'bus')}"],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            stdin=subprocess.DEVNULL, text=True)
        return processes.first_line(process, START_SECONDS)

    def _scripting(self, method, *arguments):
        self._run(["busctl", f"--address={self._bus}", "call", "org.kde.KWin", "/Scripting",
                   "org.kde.kwin.Scripting", method, *arguments], f"KWin's scripting ({method})")

    def close(self, window):
        """KWin's close of the window, as its title bar's button gives it."""
        self._scripts += 1
        path = os.path.join(self.log_dir, f"close-{self._scripts}.js")
        with open(path, "w", encoding="utf-8") as f:
            f.write(KWIN_CLOSE_SCRIPT.format(window=window))
        name = f"quorvel-close-{self._scripts}"
        self._scripting("loadScript", "ss", path, name)
        # start runs the scripts loaded and not yet run: this one.
        self._scripting("start")
        self._scripting("unloadScript", "s", name)
