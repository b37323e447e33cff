"""A private X display for one test: Xvfb on a free display number, with
openbox managing it so that Quorvel's frame gets decorations and the usual
Alt+F4 close key, as on a user's desktop."""

import fcntl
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


XVFB_ATTEMPTS = 3


class XvfbEnded(RuntimeError):
    """Xvfb ended before it said which display it serves."""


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
    """Context manager: Xvfb and openbox, ended by pid on exit.

    env holds DISPLAY; log_dir holds both servers' output."""

    def __init__(self, screen=SCREEN):
        self.screen = screen
        self.number = None
        self.env = None
        self.log_dir = None
        self._xvfb = None
        self._openbox = None

    @property
    def name(self):
        return f":{self.number}"

    @property
    def pids(self):
        """The pids of Xvfb and openbox, while they run."""
        return [p.pid for p in (self._xvfb, self._openbox) if p]

    def __enter__(self):
        self.log_dir = tempfile.mkdtemp(prefix="quorvel-display-")
        try:
            self._start_xvfb()
            self._start_openbox()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self._openbox:
            processes.stop(self._openbox)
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
        # Each test module has a network of its own, where display :0 is
        # free, so their servers all take :0 and compile their keymaps into
        # the one file named after it: a server that reads another's half
        # written keymap ends, or runs with none that a client can use. One
        # server at a time starts, holding a lock on the Xvfb program file,
        # until it says it is ready: its keymap is in place by then.
        with open(shutil.which(argv[0]), "rb") as program, self._log("xvfb.log") as log:
            fcntl.flock(program, fcntl.LOCK_EX)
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
            self._openbox = subprocess.Popen(argv, env=self.env, stdout=log,
                                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        # openbox runs the startup command once it owns the WM selection and
        # manages the screen; the EWMH check window says the same to clients.
        wait_until(lambda: os.path.exists(ready) or self._openbox.poll() is not None,
                   "openbox to start", START_SECONDS)
        if self._openbox.poll() is not None:
            raise RuntimeError("openbox ended at start (see its log)")
        wait_until(self._wm_check_present, "openbox's _NET_SUPPORTING_WM_CHECK", START_SECONDS)

    def _wm_check_present(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                             capture_output=True, text=True, check=False).stdout
        return "window id #" in out
