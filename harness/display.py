"""A private X display for one test: Xvfb on a free display number, with a
window manager (openbox unless told otherwise) managing it so that Quorvel's
frame gets decorations and the usual Alt+F4 close key, as on a user's
desktop; or a Wayland session's XWayland display, managed by weston (sway's
and KWin's sessions are in wayland.py)."""

import ctypes
import ctypes.util
import fcntl
import os
import random
import re
import shutil
import subprocess
import tempfile

from . import processes
from .lifetime import Lifetime
from .waiting import wait_until

SCREEN = "1280x1024x24"
START_SECONDS = 30

# The one openbox configuration of every test display, beside this file; the
# C++ platform tests start openbox with it too.
OPENBOX_RC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "openbox-rc.xml")


# The other window managers, each as it starts on a bare display: no session
# manager, no compositor, its own defaults (Alt+F4 closes, a click on the
# close button closes); and whether it needs a session bus (xfwm4 reads its
# settings over one, from xfconfd).
OTHER_WINDOW_MANAGERS = {
    "xfwm4": (["xfwm4", "--compositor=off", "--sm-client-disable"], True),
    "metacity": (["metacity", "--sm-disable", "--no-composite"], False),
    "icewm": (["icewm"], False),
}
WINDOW_MANAGERS = ("openbox", *OTHER_WINDOW_MANAGERS)

XVFB_ATTEMPTS = 3
# The display numbers a test display takes one of at random. An X server
# compiles its keymap into a file named after its display number, which
# every network shares; the Xwayland servers of the Wayland sessions, which
# start when they like, take the first numbers. A test display stays above
# them, and two test displays that draw the same number are still kept
# apart by the lock below.
DISPLAY_NUMBERS = range(100, 60000)


class XvfbEnded(RuntimeError):
    """Xvfb ended before it said which display it serves."""


def _xlib():
    """Xlib, for what no command-line tool tells: who owns a selection."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


def _read_display_number(fd):
    text = b""
    with os.fdopen(fd, "rb") as pipe:
        while not text.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                raise XvfbEnded("Xvfb ended before it was ready (see its log)")
            text += chunk
    return int(text)


def server_files(number):
    """The lock file and socket of an X server on display number."""
    return (f"/tmp/.X{number}-lock", f"/tmp/.X11-unix/X{number}")


def lock_owner(number):
    """The pid in display number's lock file; None when there is none."""
    try:
        with open(server_files(number)[0], encoding="ascii") as f:
            return int(f.read().strip() or 0)
    except (OSError, ValueError):
        return None


def _remove_leftovers(number, pid):
    """Xvfb removes its lock and socket when ended; not when it was killed."""
    if lock_owner(number) == pid:
        for path in server_files(number):
            try:
                os.remove(path)
            except FileNotFoundError:
                pass


# The keymaps' sources that Xvfb compiles its keyboard from, and the one
# key the tests type that none of them gives a keycode: the Refresh key. A
# keyboard that has one holds it for good; one bound later (xmodmap) is lost
# whenever a client loads a layout, as both input methods do as they start
# and switch modes, and xdotool then types it by mapping a spare keycode for
# a moment: a program that reads the key after xdotool has mapped it back
# sees a key without a symbol.
SYSTEM_XKB_DIR = "/usr/share/X11/xkb"
REFRESH_KEY = "<I248>"  # evdev's KEY_UNKNOWN, which no layout gives a symbol
EVDEV_EXTRAS = 'xkb_symbols "evdev" {\n'
# Keys that the tests type and must find on a keycode of their own: the
# Refresh key, and the Korean keyboard's Hangul key, which turns an input
# method's Hangul mode on and off.
KEYSYMS_NEEDED = ("XF86Refresh", "Hangul")


def keysyms_lacking(env):
    """The keysyms of KEYSYMS_NEEDED that the display's keymap has no keycode for."""
    keymap = subprocess.run(["xmodmap", "-pke"], env=env, capture_output=True, text=True,
                            check=True, timeout=30).stdout
    return [keysym for keysym in KEYSYMS_NEEDED
            if not re.search(rf"^keycode\s+\d+ =.*\b{keysym}\b", keymap, re.M)]


def write_keymap_sources(path):
    """A tree at path like the system's keymap sources, whose extra keys of
    every evdev keyboard include the Refresh key; for Xvfb's -xkbdir, so
    that every layout that a client loads later keeps it too."""
    for name in os.listdir(SYSTEM_XKB_DIR):
        if name != "symbols":
            os.symlink(os.path.join(SYSTEM_XKB_DIR, name), os.path.join(path, name))
    symbols = os.path.join(path, "symbols")
    os.mkdir(symbols)
    for name in os.listdir(os.path.join(SYSTEM_XKB_DIR, "symbols")):
        if name != "inet":
            os.symlink(os.path.join(SYSTEM_XKB_DIR, "symbols", name), os.path.join(symbols, name))
    with open(os.path.join(SYSTEM_XKB_DIR, "symbols", "inet"), encoding="utf-8") as f:
        inet = f.read()
    if inet.count(EVDEV_EXTRAS) != 1:
        raise RuntimeError(f"no one evdev section in {SYSTEM_XKB_DIR}/symbols/inet")
    with open(os.path.join(symbols, "inet"), "w", encoding="utf-8") as f:
        f.write(inet.replace(EVDEV_EXTRAS,
                             f"{EVDEV_EXTRAS}    key {REFRESH_KEY} {{ [ XF86Refresh ] }};\n"))


class Display(Lifetime):
    """Context manager: Xvfb and a window manager (one of WINDOW_MANAGERS),
    ended by pid on exit.

    env holds DISPLAY; log_dir holds both servers' output. A subclass
    may give Xvfb more options in server_options."""

    server_options = ()

    def __init__(self, screen=SCREEN, window_manager="openbox"):
        self.screen = screen
        self.window_manager = window_manager
        self.number = None
        self.env = None
        self.log_dir = None
        self._xvfb = None
        self._wm = None
        self._bus = None

    @property
    def name(self):
        return f":{self.number}"

    @property
    def pids(self):
        """The pids of Xvfb and the window manager, while they run."""
        return [p.pid for p in (self._xvfb, self._wm) if p]

    def _start(self, ends):
        self.log_dir = tempfile.mkdtemp(prefix="quorvel-display-")
        ends.callback(shutil.rmtree, self.log_dir, ignore_errors=True)
        ends.callback(self._stop)
        self._start_xvfb()
        if self.window_manager == "openbox":
            self._start_openbox()
        else:
            self._start_other_window_manager()

    def _stop(self):
        if self._wm:
            processes.stop(self._wm)
        if self._bus:
            processes.stop(self._bus)
        if self._xvfb:
            processes.stop(self._xvfb)
            _remove_leftovers(self.number, self._xvfb.pid)

    def _log(self, name):
        return open(os.path.join(self.log_dir, name), "wb")

    def _start_xvfb(self):
        # Xvfb servers that start at the same moment can fail to compile
        # their keymaps ("Failed to activate virtual core keyboard") and end
        # at once: such a start is tried again.
        for attempt in range(1, XVFB_ATTEMPTS + 1):
            try:
                self._try_xvfb()
                break
            except XvfbEnded:
                self._xvfb.wait()
                if attempt == XVFB_ATTEMPTS:
                    raise
        self.env = {**os.environ, "DISPLAY": self.name}
        lacking = keysyms_lacking(self.env)
        if lacking:
            raise RuntimeError(f"display {self.name}'s keymap has no key for {lacking}")

    def _keymap_sources(self):
        path = os.path.join(self.log_dir, "xkb")
        if not os.path.isdir(path):
            os.mkdir(path)
            write_keymap_sources(path)
        return path

    def _try_xvfb(self):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", f":{random.choice(DISPLAY_NUMBERS)}", "-displayfd", str(write_end),
                "-screen", "0", self.screen, "-nolisten", "tcp", "-noreset",
                "-xkbdir", self._keymap_sources(),
                *self.server_options]
        # Each test module has a network of its own, where any display
        # number is free, so two servers may take the same one and compile
        # their keymaps into the one file named after it: a server that reads
        # another's half written keymap ends, or runs with none that a client
        # can use. One server at a time starts, holding a lock on the Xvfb
        # program file, until it says it is ready: its keymap is in place by
        # then. A number already served in this network ends the start, which
        # is tried again with another.
        with open(shutil.which(argv[0]), "rb") as program, self._log("xvfb.log") as log:
            fcntl.flock(program, fcntl.LOCK_EX)
            self._xvfb = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL, pass_fds=[write_end])
            os.close(write_end)
            self.number = _read_display_number(read_end)

    def _start_openbox(self):
        ready = os.path.join(self.log_dir, "openbox-ready")
        argv = ["openbox", "--sm-disable", "--config-file", OPENBOX_RC, "--startup",
                f"touch {ready}"]
        with self._log("openbox.log") as log:
            self._wm = subprocess.Popen(argv, env=self.env, stdout=log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        # openbox runs the startup command once it owns the WM selection and
        # manages the screen; the EWMH check window says the same to clients.
        wait_until(lambda: os.path.exists(ready) or self._wm.poll() is not None,
                   "openbox to start", START_SECONDS)
        if self._wm.poll() is not None:
            raise RuntimeError("openbox ended at start (see its log)")
        wait_until(lambda: _wm_check_present(self.env), "openbox's _NET_SUPPORTING_WM_CHECK",
                   START_SECONDS)

    def _start_other_window_manager(self):
        # A HOME of its own, so that no user's settings count, and a session
        # bus of its own or none, so that none is started on the side.
        argv, needs_bus = OTHER_WINDOW_MANAGERS[self.window_manager]
        home = os.path.join(self.log_dir, "home")
        os.mkdir(home)
        bus = self._start_bus(home) if needs_bus else "disabled:"
        env = {**self.env, "HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "GSETTINGS_BACKEND": "memory", "DBUS_SESSION_BUS_ADDRESS": bus}
        with self._log(f"{self.window_manager}.log") as log:
            self._wm = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)
        # A window manager owns the screen's WM_S0 selection once it
        # manages the screen; the EWMH check window says it speaks EWMH.
        wait_until(lambda: (self._wm_selection_owned() and _wm_check_present(self.env))
                   or self._wm.poll() is not None,
                   f"{self.window_manager} to manage the screen", START_SECONDS)
        if self._wm.poll() is not None:
            raise RuntimeError(f"{self.window_manager} ended at start (see its log)")

    def _start_bus(self, home):
        """A session bus for the window manager; its address."""
        socket = os.path.join(self.log_dir, "session-bus")
        with self._log("dbus.log") as log:
            self._bus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address",
                 f"--address=unix:path={socket}"],
                env={**self.env, "HOME": home}, stdout=subprocess.PIPE, stderr=log,
                stdin=subprocess.DEVNULL, text=True)
        return processes.first_line(self._bus, START_SECONDS)

    def _wm_selection_owned(self):
        xlib = _xlib()
        connection = xlib.XOpenDisplay(self.name.encode())
        if not connection:
            return False
        try:
            return xlib.XGetSelectionOwner(connection,
                                           xlib.XInternAtom(connection, b"WM_S0", False)) != 0
        finally:
            xlib.XCloseDisplay(connection)

def _wm_check_present(env):
    """Whether a window manager manages the display: its EWMH check window."""
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                         capture_output=True, text=True, check=False).stdout
    return "window id #" in out


WESTON_SOCKET = "wayland-quorvel"
XWAYLAND_LISTENING = re.compile(rb"xserver listening on display :(\d+)")


class XWaylandDisplay(Lifetime):
    """What each Wayland session holds once it runs, whichever compositor
    runs it (weston's here, sway's and KWin's in wayland.py): name is
    XWayland's X display and env the environment that reaches it;
    session_env holds what the session gives its programs (WAYLAND_DISPLAY,
    XDG_SESSION_TYPE, XDG_RUNTIME_DIR, XAUTHORITY where it has one, and no
    QT_QPA_PLATFORM); log_dir is its folder, and width and height are its
    one output's size."""

    def __init__(self, screen=SCREEN):
        self.width, self.height = screen.split("x")[:2]
        self.number = None
        self.env = None
        self.session_env = None
        self.log_dir = None

    @property
    def name(self):
        return f":{self.number}"


class WestonDisplay(XWaylandDisplay):
    """Context manager: a Wayland session of a desktop that is not GNOME, as
    the user's programs see it: weston's headless backend with XWayland, whose
    window manager manages the X11 windows. Ended by pid on exit."""

    def __init__(self, screen=SCREEN):
        super().__init__(screen)
        self._weston = None

    @property
    def pids(self):
        """The pids of weston and everything it started, while they run."""
        return [self._weston.pid, *processes.descendants(self._weston.pid)] if self._weston else []

    def _start(self, ends):
        self.log_dir = tempfile.mkdtemp(prefix="quorvel-weston-")
        ends.callback(shutil.rmtree, self.log_dir, ignore_errors=True)
        ends.callback(self._stop)
        self._start_weston()

    def _stop(self):
        if self._weston:
            processes.stop(self._weston)
            if self.number is not None:
                _remove_leftovers(self.number, self._weston.pid)

    def _start_weston(self):
        runtime = os.path.join(self.log_dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.session_env = {"WAYLAND_DISPLAY": WESTON_SOCKET, "XDG_SESSION_TYPE": "wayland",
                            "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": None}
        log_path = os.path.join(self.log_dir, "weston.log")
        argv = ["weston", "--backend=headless-backend.so", "--xwayland", f"--socket={WESTON_SOCKET}",
                f"--width={self.width}", f"--height={self.height}", "--idle-time=0"]
        with open(log_path, "wb") as log:
            self._weston = subprocess.Popen(argv, env={**os.environ, "XDG_RUNTIME_DIR": runtime},
                                            stdout=log, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL)
        # weston takes a free X display number for XWayland and says which;
        # XWayland itself starts when the first X client connects.
        self.number = int(wait_until(lambda: self._listening(log_path), "weston's XWayland socket",
                                     START_SECONDS).group(1))
        self.env = {**os.environ, "DISPLAY": self.name}
        wait_until(lambda: _wm_check_present(self.env), "weston's X11 window manager",
                   START_SECONDS)

    def _listening(self, log_path):
        if self._weston.poll() is not None:
            raise RuntimeError("weston ended at start (see its log)")
        with open(log_path, "rb") as log:
            return XWAYLAND_LISTENING.search(log.read())
