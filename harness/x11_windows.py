"""Looking at a program's X11 windows the way a user's desktop sees them:
through the X server, with x11-utils, xdotool and ImageMagick, never
through the program's internals."""

import re
import subprocess

from .programs import TOOL_SECONDS
from .waiting import WaitTimeout, wait_until

# More than any window's _NET_WM_ICON holds (a 512 pixel image is 1 MiB).
ICON_PROPERTY_BYTES = 16 << 20


def _unquote(text):
    """A string as xprop prints it: in double quotes, with backslash escapes."""
    return re.sub(r"\\(.)", r"\1", text.strip()[1:-1])


def _pair(text):
    numbers = [int(n) for n in re.findall(r"-?\d+", text)]
    return tuple(numbers) if len(numbers) == 2 and re.search(r" by |, ", text) else text


# xdotool's mousemove --sync waits for a move it never sees when the pointer
# is there already (15 s): a step aside first makes every move a move.
_STEP_ASIDE = ["mousemove_relative", "--sync", "1", "0"]


def _activate(window):
    """The xdotool command that activates window and waits until it is active."""
    return ["xdotool", "windowactivate", "--sync", str(window)]


class Windows:
    """The windows on one display (env holds its DISPLAY); ids are integers."""

    def __init__(self, env):
        self.env = {**env, "LC_ALL": "C.UTF-8"}

    def _run(self, *argv):
        try:
            done = subprocess.run(list(argv), env=self.env, capture_output=True, text=True,
                                  timeout=TOOL_SECONDS, check=False)
        except subprocess.TimeoutExpired as error:
            raise WaitTimeout(f"{argv[0]} did not answer in {TOOL_SECONDS} s") from error
        return done

    def _property(self, window, name):
        """The text after '=' of xprop's line for name, or None when unset."""
        out = self._run("xprop", "-id", str(window), name).stdout
        head, sep, value = out.partition("=")
        return value.strip() if sep and head.startswith(name) else None

    def client_windows(self):
        """The top-level windows the window manager manages, in the order they
        were mapped; under one that keeps no _NET_CLIENT_LIST (weston's), those
        it marked with WM_STATE, bottom of the stack first."""
        out = self._run("xprop", "-root", "_NET_CLIENT_LIST").stdout
        listed = [int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", out)]
        return listed or self._marked_windows()

    def _marked_windows(self):
        """The root's children with WM_STATE, or their children that have it
        (a window manager's frame holds the window it manages)."""
        marked = []
        for child in self.children(self._root()):
            if self._has_wm_state(child):
                marked.append(child)
            else:
                marked += [w for w in self.children(child) if self._has_wm_state(w)]
        return marked

    def _has_wm_state(self, window):
        # xprop prints "WM_STATE(WM_STATE):" and the fields, or "WM_STATE:  not found."
        return self._run("xprop", "-id", str(window), "WM_STATE").stdout.startswith("WM_STATE(")

    def _root(self):
        out = self._run("xwininfo", "-root").stdout
        return int(re.search(r"Window id: (0x[0-9a-fA-F]+)", out).group(1), 16)

    def unmanaged_windows(self):
        """The top-level windows shown that the window manager leaves alone
        (override-redirect: menus, tooltips, a drag's image)."""
        out = self._run("xwininfo", "-root", "-children").stdout
        windows = [int(w, 16) for w in re.findall(r"^\s+(0x[0-9a-fA-F]+)", out, re.M)]
        return [w for w in windows if re.search(r"IsViewable.*Override Redirect State: yes",
                                                self._run("xwininfo", "-id", str(w)).stdout,
                                                re.S)]

    def pid(self, window):
        value = self._property(window, "_NET_WM_PID")
        return int(value) if value and value.isdigit() else None

    def top_levels(self, pid):
        return [w for w in self.client_windows() if self.pid(w) == pid]

    def wait_top_level(self, pid, seconds=60):
        """The first managed top-level window of pid, once it is there."""
        return wait_until(lambda: next(iter(self.top_levels(pid)), None),
                          f"a top-level window of pid {pid}", seconds)

    def exists(self, window):
        return self._run("xwininfo", "-id", str(window)).returncode == 0

    def geometry(self, window):
        """(x, y, width, height) of the window's inside, x and y on the screen."""
        out = self._run("xwininfo", "-id", str(window)).stdout
        fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)",
                                 out, re.M))
        return tuple(int(fields[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                               "Width", "Height"))

    def name(self, window):
        """_NET_WM_NAME, or None when unset."""
        value = self._property(window, "_NET_WM_NAME")
        return _unquote(value) if value else None

    def wm_class(self, window):
        """WM_CLASS as (instance, class), or None."""
        value = self._property(window, "WM_CLASS")
        return tuple(re.findall(r'"((?:[^"\\]|\\.)*)"', value)) if value else None

    def icon_sizes(self, window):
        """The images of _NET_WM_ICON as (width, height), in the property's order."""
        # xprop reads only the property's first bytes unless told its length.
        out = self._run("xprop", "-len", str(ICON_PROPERTY_BYTES), "-id", str(window),
                        "_NET_WM_ICON").stdout
        return [(int(w), int(h)) for w, h in re.findall(r"Icon \((\d+) x (\d+)\):", out)]

    def normal_hints(self, window):
        """WM_NORMAL_HINTS as {xprop's label: (a, b) or text}, e.g.
        {'program specified minimum size': (527, 685)}."""
        out = self._run("xprop", "-id", str(window), "WM_NORMAL_HINTS").stdout
        lines = re.findall(r"^\s+([^:\n]+):\s*(.*)$", out, re.M)
        return {label: _pair(value) for label, value in lines}

    def frame_extents(self, window):
        """_NET_FRAME_EXTENTS as (left, right, top, bottom): the window manager's
        frame around the window; None until the window manager has set it."""
        value = self._property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(n) for n in value.split(",")) if value else None

    def outer_geometry(self, window):
        """(x, y, width, height) of the window with the window manager's frame."""
        left, right, top, bottom = wait_until(lambda: self.frame_extents(window),
                                              "the frame's extents")
        x, y, width, height = self.geometry(window)
        return (x - left, y - top, width + left + right, height + top + bottom)

    def children(self, window):
        """The window's child windows as {id: (x, y, width, height)}, x and y
        inside the window."""
        out = self._run("xwininfo", "-children", "-id", str(window)).stdout
        found = re.findall(r"^\s+(0x[0-9a-fA-F]+) .*\s(\d+)x(\d+)\+(-?\d+)\+(-?\d+)"
                           r"\s+[+-]-?\d+[+-]-?\d+\s*$", out, re.M)
        return {int(w, 16): (int(x), int(y), int(width), int(height))
                for w, width, height, x, y in found}

    def allowed_actions(self, window):
        value = self._property(window, "_NET_WM_ALLOWED_ACTIONS")
        return [a.strip() for a in value.split(",")] if value else []

    def _run_each(self, *argvs):
        """Runs the xdotool commands in turn; RuntimeError when one fails."""
        for argv in argvs:
            done = self._run(*argv)
            if done.returncode != 0:
                raise RuntimeError(f"{' '.join(argv)} failed: {done.stderr.strip()}")

    def send_keys(self, window, *keys):
        """Activates the window, then types the keys (xdotool names, e.g. 'alt+F4')."""
        self._run_each(_activate(window), ["xdotool", "key", "--clearmodifiers", *keys])

    def click(self, window, x, y, count=1, button=1):
        """Activates the window, then clicks count times at (x, y) inside it
        with the pointer's button (X11's numbers: 1 left, 3 right, 8 back, 9
        forward)."""
        self._run_each(_activate(window),
                       ["xdotool", *_STEP_ASIDE, "mousemove", "--window", str(window), "--sync",
                        str(x), str(y), "click", "--repeat", str(count), str(button)])

    def give(self, window, route):
        """Activates the window, then types route, an xdotool key name (e.g.
        'alt+Left'), or clicks with route, a pointer button (X11's number: 8
        back, 9 forward), low in the window's middle, where the test pages
        show nothing."""
        if isinstance(route, int):
            width, height = self.geometry(window)[2:]
            self.click(window, width // 2, height - 20, button=route)
        else:
            self.send_keys(window, route)

    def click_screen(self, x, y):
        """Clicks at (x, y) on the screen, whatever window is there."""
        self._run_each(["xdotool", *_STEP_ASIDE, "mousemove", "--sync", str(x), str(y),
                        "click", "1"])

    def move(self, window, x, y):
        """Moves the window (with the window manager's frame) to (x, y) on the screen."""
        self._run_each(["xdotool", "windowmove", "--sync", str(window), str(x), str(y)])

    def mouse_to(self, x, y):
        """Moves the pointer to (x, y) on the screen."""
        self._run_each(["xdotool", *_STEP_ASIDE, "mousemove", "--sync", str(x), str(y)])

    def mouse_down(self, x, y, button=1):
        """Moves the pointer to (x, y) on the screen and presses button there."""
        self.mouse_to(x, y)
        self._run_each(["xdotool", "mousedown", str(button)])

    def mouse_up(self, button=1):
        self._run_each(["xdotool", "mouseup", str(button)])

    def press(self, *keys):
        """Types the keys into whichever window has the focus, activating none."""
        self._run_each(["xdotool", "key", "--clearmodifiers", *keys])

    def type_text(self, text):
        """Types text into whichever window has the focus, character by character."""
        self._map_keys_for(text)
        self._run_each(["xdotool", "type", "--clearmodifiers", text])

    def _map_keys_for(self, text):
        """Gives each character of text that the keyboard map lacks (Hangul)
        a key of its own, on keys no one uses. xdotool alone maps such a
        character to a key for the moment and maps it back as it ends, and a
        program that looks the key up after that finds another character or
        none; a key mapped before typing stays what it is."""
        keymap = self._run("xmodmap", "-pke").stdout
        lacking = sorted({c for c in text if not c.isascii()
                          and not re.search(rf"\bU{ord(c):04X}\b", keymap, re.I)})
        unused = [int(k) for k in re.findall(r"^keycode\s+(\d+) =\s*$", keymap, re.M)]
        if len(unused) < len(lacking):
            raise RuntimeError(f"no unused keys left to type {''.join(lacking)!r} with")
        self._run_each(*[["xmodmap", "-e", f"keycode {key} = U{ord(c):04X}"]
                         for key, c in zip(unused[::-1], lacking)])

    def active_window(self):
        """The window the window manager has made active, or None."""
        out = self._run("xdotool", "getactivewindow").stdout.strip()
        return int(out) if out.isdigit() else None

    def screenshot(self, window, path):
        """Saves what the window shows (PNG by the file's name)."""
        done = self._run("import", "-window", str(window), path)
        if done.returncode != 0:
            raise RuntimeError(f"screenshot of {window} failed: {done.stderr.strip()}")
