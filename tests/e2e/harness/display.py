"""A private X display for one test: Xvfb on a free display number, with a
window manager (openbox unless told otherwise) managing it so that Quorvel's
frame gets decorations and the usual Alt+F4 close key, as on a user's
desktop."""

import ctypes
import ctypes.util
import os
import shutil
import subprocess
import tempfile

from . import processes
from .waiting import wait_until

SCREEN = "1280x1024x24"
START_SECONDS = 30

# Only what the tests rely on: Alt+F4 closes the active window, a click on the
# title bar's close button closes it, a click in a window focuses it.
OPENBOX_RC = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
    </context>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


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


class Display:
    """Context manager: Xvfb and a window manager (one of WINDOW_MANAGERS),
    ended by pid on exit.

    env holds DISPLAY; log_dir holds both servers' output."""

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

    def __enter__(self):
        self.log_dir = tempfile.mkdtemp(prefix="quorvel-display-")
        try:
            self._start_xvfb()
            if self.window_manager == "openbox":
                self._start_openbox()
            else:
                self._start_other_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._wm:
            processes.stop(self._wm)
        if self._bus:
            processes.stop(self._bus)
        if self._xvfb:
            processes.stop(self._xvfb)
            _remove_leftovers(self.number, self._xvfb.pid)
        shutil.rmtree(self.log_dir, ignore_errors=True)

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

    def _try_xvfb(self):
        read_end, write_end = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                "-nolisten", "tcp", "-noreset"]
        with self._log("xvfb.log") as log:
            self._xvfb = subprocess.Popen(argv, stdout=log, stderr=subprocess.STDOUT,
                                          stdin=subprocess.DEVNULL, pass_fds=[write_end])
        os.close(write_end)
        self.number = _read_display_number(read_end)

    def _start_openbox(self):
        rc = os.path.join(self.log_dir, "rc.xml")
        ready = os.path.join(self.log_dir, "openbox-ready")
        with open(rc, "w", encoding="utf-8") as f:
            f.write(OPENBOX_RC)
        argv = ["openbox", "--sm-disable", "--config-file", rc, "--startup", f"touch {ready}"]
        with self._log("openbox.log") as log:
            self._wm = subprocess.Popen(argv, env=self.env, stdout=log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        # openbox runs the startup command once it owns the WM selection and
        # manages the screen; the EWMH check window says the same to clients.
        wait_until(lambda: os.path.exists(ready) or self._wm.poll() is not None,
                   "openbox to start", START_SECONDS)
        if self._wm.poll() is not None:
            raise RuntimeError("openbox ended at start (see its log)")
        wait_until(self._wm_check_present, "openbox's _NET_SUPPORTING_WM_CHECK", START_SECONDS)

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
        wait_until(lambda: (self._wm_selection_owned() and self._wm_check_present())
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

    def _wm_check_present(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True, check=False).stdout
        return "window id #" in out
