"""One run of the real Quorvel as a launcher starts it: the example launcher
starts the program with its window's id and the run's options, against the
stand-in billing server, under a HOME that trusts only the test CA.

Each test makes a Run on its module's Stage (harness.stage), which starts
everything else and ends it all by pid, leaving nothing.
"""

import contextlib
import dataclasses
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from . import billing_server, failure_report, processes
from .accessibility import AccessibilityBus
from .accounts import chown_tree, ids_of
from .billing_server import BillingServer
from .input_method import InputMethod
from .lifetime import Lifetime
from .nss import TrustingHome
from .programs import built_tool, program_env, wait_exit
from .waiting import wait_until
from .x11_windows import Windows

START_SECONDS = 60
LOAD_SECONDS = 60
END_SECONDS = 20
PROFILE = os.path.join("Local AppWizard-Generated Applications", "Quorvel.conf")
PAGE_PATHS = (billing_server.GUIDE_PATH, billing_server.SECOND_PATH, billing_server.POPUP_PATH,
              billing_server.PAY_PATH, billing_server.RESULT_PATH)
# The engine finds the gateway's and the 3-D Secure frame's hosts on the
# stand-in server, inside the test's private network: names that resolve
# nowhere else, and no hosts file.
ORIGIN_RESOLUTION = ('--host-resolver-rules="' + ", ".join(
    f"MAP {host} 127.0.0.1" for host in (billing_server.GATEWAY_HOST,
                                         billing_server.SECURE3D_HOST)) + '"')
# How AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer begin a
# report, in a program built with them.
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")
# What the tests start the program with, and the request that it makes of it.
SERIAL = "/serial=AB12CD"
GUIDE_POST = ("POST", billing_server.GUIDE_PATH, b"serial=AB12CD")
# Stands in for the program, in its place, when a test gives the window
# handle itself.
WITHOUT_HANDLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "without_handle.sh")


@dataclasses.dataclass(frozen=True)
class Server:
    """How a Run's stand-in billing server serves: the kind of certificate
    it presents (see harness.tls), how it answers and what it speaks on its
    port (harness.billing_server's MODES and PROTOCOLS)."""

    certificate: str = "good"
    mode: str = "normal"
    protocol: str = "tls"


class _ClientListSpy:
    """Every top-level window the window manager managed while it ran."""

    def __init__(self, started, env, path):
        self._path = path
        with open(path, "wb") as out:
            started.start(["stdbuf", "-oL", "xprop", "-spy", "-root", "_NET_CLIENT_LIST"],
                          env=env, stdin=subprocess.DEVNULL, stdout=out,
                          stderr=subprocess.DEVNULL)
        self._before = set(wait_until(lambda: self._lists(), "xprop to spy on the client list",
                                      START_SECONDS)[0])

    def _lists(self):
        with open(self._path, encoding="utf-8", errors="replace") as f:
            lines = [line for line in f.read().splitlines() if line.startswith("_NET")]
        return [[int(w, 16) for w in re.findall(r"0x[0-9a-fA-F]+", line)] for line in lines]

    def shown(self):
        """The windows managed since the spy started, in the order they came."""
        seen = []
        for listing in self._lists():
            seen += [w for w in listing if w not in self._before and w not in seen]
        return seen


class Run(Lifetime):
    """Context manager: the launcher running the program with options.

    options: the program's options (str or bytes each), after the launcher's
    /hwnd=; launcher_options: the launcher's own, before them. The rest are
    keywords, each optional:
      server: a Server, how the stand-in billing server serves; None starts
        none, so nothing listens on the billing port and requests() is empty
        until serve() starts one.
      accessible: the program shows itself on an accessibility bus, so that
        message_boxes(), dialogs(), dialog_elements(), pages() and (after
        watch_menus()) menus() can read its windows.
      own_handle: the launcher's /hwnd= is dropped and options are all the
        program gets.
      environment: variables added to the program's environment (None unsets
        one); QTWEBENGINE_CHROMIUM_FLAGS, unless given, maps the gateway's
        and the 3-D Secure frame's hosts to the stand-in server.
      user: an account name (e.g. "nobody"): the launcher and the program run
        as that user, in a HOME and working directory it owns, so that file
        permissions count (root ignores them); its accessibility bus is the
        user's too.
      program: the program's path, the built one (QUORVEL_PROGRAM) unless given.
      prepare: called with the Run once the HOME is there, just before the
        program starts, to lay out files for it.
      home: another Run's home, shared (so is the profile in it) and left for
        that Run to end.
      input_method: the Korean input method the program types through, one of
        harness.input_method.KINDS ("ibus", "fcitx5"), on the run's session
        bus when accessible, else on a private one of its own."""

    def __init__(self, stage, options, launcher_options=(), *, server=Server(),
                 accessible=False, own_handle=False, environment=None, user=None,
                 program=None, prepare=None, home=None, input_method=None):
        self.stage = stage
        self.options = list(options)
        self.launcher_options = list(launcher_options)
        self.serving = server
        self.accessible = accessible
        self.own_handle = own_handle
        self.environment = dict(environment or {})
        self.user_ids = ids_of(user) if user else None
        self.program = program
        self.prepare = prepare
        self.home = home
        self.input_method = input_method
        self.dir = None
        self.server = None
        self.windows = None
        self.launcher = None
        self.pid = None
        self.launcher_window = None
        self._bus = None
        self._spy = None
        self._started = None
        self._running = None

    def _start(self, ends):
        self.dir = tempfile.mkdtemp(prefix="quorvel-run-")
        ends.callback(shutil.rmtree, self.dir, ignore_errors=True)
        # Ended last first: a failure is reported from what the run left
        # before any of it ends, and the sanitizer's report is read once the
        # program has gone, before the folder goes.
        ends.callback(self._raise_sanitizer_report)
        running = ends.enter_context(contextlib.ExitStack())
        ends.push(self._report_failure)
        self._start_all(running)

    def _report_failure(self, exc_type, *exc):
        if exc_type is not None and not issubclass(exc_type, unittest.SkipTest):
            failure_report.write(self)

    def _raise_sanitizer_report(self):
        report = self._sanitizer_report()
        if report:
            raise AssertionError(f"a sanitizer reported a fault in the program:\n{report}")

    def _sanitizer_report(self):
        """The program's stderr from a sanitizer's first report on, or None."""
        try:
            err = self.stderr()
        except OSError:
            return None
        found = SANITIZER_REPORT.search(err)
        return err[found.start():] if found else None

    def path(self, name):
        return os.path.join(self.dir, name)

    def _start_all(self, ends):
        if self.home is None:
            self.home = ends.enter_context(TrustingHome(self.stage.pki.ca_pem))
        if self.user_ids:
            chown_tree(self.home.path, self.user_ids)
        self._running = ends
        if self.serving:
            self.serve(self.serving)
        extra = {"QTWEBENGINE_CHROMIUM_FLAGS": ORIGIN_RESOLUTION, **self.environment}
        if self.accessible:
            self._bus = ends.enter_context(AccessibilityBus(self.home, self.dir,
                                                            user=self.user_ids))
            extra.update(self._bus.env)
        if self.input_method:
            extra.update(ends.enter_context(InputMethod(
                self.input_method, {"DISPLAY": self.stage.display.name}, self.home, self.dir,
                session_bus=extra.get("DBUS_SESSION_BUS_ADDRESS"))).env)
        self._started = ends.enter_context(processes.Processes())
        ends.callback(self._end_program)
        env = program_env(self.stage.display, self.home, **extra)
        self.windows = Windows(env)
        self._spy = _ClientListSpy(self._started, env, self.path("client-list"))
        if self.prepare:
            self.prepare(self)
        self._start_launcher(env)

    def serve(self, serving=Server()):
        """Starts the stand-in billing server, serving as serving says: the
        run's own, or once the program runs for a run started without one."""
        cert = self.stage.pki.server(serving.certificate)
        origins = {host: (c.cert, c.key) for host, c in self.stage.pki.origins().items()}
        self.server = self._running.enter_context(BillingServer(
            cert.cert, cert.key, self.path("requests.log"), mode=serving.mode,
            protocol=serving.protocol, origins=origins))

    def _end_program(self):
        if self.pid and processes.alive(self.pid):
            processes.end_pid(self.pid)

    def _launched_program(self, env):
        """The launcher's environment and the program it starts: the program
        itself, or what drops the launcher's handle before it."""
        program = self.program or built_tool("QUORVEL_PROGRAM")
        if not self.own_handle:
            return env, program
        return {**env, "QUORVEL_HANDLELESS_PROGRAM": program}, WITHOUT_HANDLE

    def _as_user(self):
        """Popen's arguments that start a process as the run's user, if any:
        its ids and no other groups."""
        if not self.user_ids:
            return {}
        return {"user": self.user_ids[0], "group": self.user_ids[1], "extra_groups": []}

    def _workdir(self):
        workdir = self.path("workdir")
        os.mkdir(workdir)
        if self.user_ids:
            os.chmod(self.dir, 0o711)
            os.chown(workdir, *self.user_ids)
        return workdir

    def _start_process(self, argv, env):
        """Starts the launcher, its output in launcher.out and .err."""
        with open(self.path("launcher.out"), "wb") as out, \
                open(self.path("launcher.err"), "wb") as err:
            self.launcher = self._started.start(argv, env=env, cwd=self._workdir(),
                                                stdin=subprocess.PIPE, stdout=out, stderr=err,
                                                **self._as_user())

    def _start_launcher(self, env):
        env, program = self._launched_program(env)
        self._start_process([built_tool("QUORVEL_LAUNCHER"), "--program", program,
                             *self.launcher_options, *self.options], env)
        self.launcher_window = int(wait_until(
            lambda: re.search(r"^launcher window=(\d+)$", self._read("launcher.err"), re.M),
            "the launcher's window", START_SECONDS).group(1))
        self.pid = wait_until(lambda: next(iter(processes.descendants(self.launcher.pid)), None),
                              "the launcher to start the program", START_SECONDS)

    def _read(self, name):
        with open(self.path(name), encoding="utf-8", errors="replace") as f:
            return f.read()

    def stderr(self):
        """What the launcher and the program wrote on stderr."""
        return self._read("launcher.err")

    def lines(self):
        """The launcher's output lines so far."""
        return self._read("launcher.out").splitlines()

    def command(self, text):
        """Gives the launcher one command (exit, exit-sent, close-view)."""
        self.launcher.stdin.write(text.encode() + b"\n")
        self.launcher.stdin.flush()

    def wait_end(self, seconds=END_SECONDS):
        """The launcher's output once the program and the launcher have ended."""
        wait_exit(self.launcher, "the program and the launcher", seconds)
        return self.lines()

    def frame(self):
        """The program's main window: its first top-level window."""
        return self.windows.wait_top_level(self.pid, START_SECONDS)

    def top_levels(self):
        return self.windows.top_levels(self.pid)

    def wait_window(self, besides, what, seconds=START_SECONDS):
        """A top-level window of the program not in besides, once one is up."""
        return wait_until(lambda: next((w for w in self.top_levels() if w not in besides), None),
                          what, seconds)

    def open_window(self, opener, element, page, what, besides=None):
        """Clicks the element with that id on the page shown in opener; the
        top-level window it opens (one not in besides, by default opener),
        once the page named page is painted in it."""
        self.windows.click(opener, *self.places()[element])
        window = self.wait_window(besides or [opener], what)
        self.wait_painted(page)
        return window

    def wait_window_gone(self, window, what, seconds=END_SECONDS):
        wait_until(lambda: window not in self.top_levels(), what, seconds)

    def shown_windows(self):
        """Every top-level window shown on the display since the run began."""
        return self._spy.shown()

    def message_boxes(self):
        """The program's message boxes now, as (title, [texts]); needs accessible."""
        return self._bus.message_boxes(self.pid)

    def accessible_top_level(self):
        """The top of the program's accessibility tree now, as (role, name) of
        each window; needs accessible."""
        return self._bus.top_level(self.pid)

    def focused_in_dialogs(self):
        """(role, name) of what has the focus in the program's boxes and
        dialogs now; needs accessible."""
        return self._bus.focused_in_dialogs(self.pid)

    def focused_texts_in_dialogs(self):
        """The text of each field that has the focus in the program's dialogs
        now; needs accessible."""
        return self._bus.focused_texts_in_dialogs(self.pid)

    def popups(self):
        """The program's windows shown now that the window manager leaves
        alone: its menus and a field's completion list."""
        return [w for w in self.windows.unmanaged_windows() if self.windows.pid(w) == self.pid]

    def dialogs(self):
        """The program's message boxes and other dialogs now, as (role, title,
        [texts]); needs accessible."""
        return self._bus.dialogs(self.pid)

    def dialog_elements(self):
        """The program's message boxes and other dialogs now, as (role, title,
        [(role, name)] of what is in them); needs accessible."""
        return self._bus.dialog_elements(self.pid)

    def watch_menus(self):
        """From now on menus() sees the menus the program shows; needs accessible."""
        self._bus.watch_menus()

    def menus(self):
        """The program's menus shown now, as [(text, enabled)] each."""
        return self._bus.menus(self.pid)

    def pages(self):
        """What the program's browsers show now, as (title, [texts]); needs accessible."""
        return self._bus.pages(self.pid)

    def wait_page_other_than(self, title, seconds=LOAD_SECONDS):
        """(title, texts) of the page shown, once it is one with text and a
        title other than title; needs accessible."""
        return wait_until(lambda: next(((t, texts) for t, texts in self.pages()
                                        if texts and t != title), None),
                          f"the window to show a page other than {title!r}", seconds)

    def page_elements(self):
        """The elements of each page shown, as (title, [(role, name)]); needs
        accessible."""
        return self._bus.page_elements(self.pid)

    def requests(self):
        return self.server.requests() if self.server else []

    def page_requests(self):
        """The requests for pages, as (method, path, body), oldest first."""
        return [(r["method"], r["path"], billing_server.body_of(r)) for r in self.requests()
                if r["path"].split("?", 1)[0] in PAGE_PATHS]

    def painted(self, page):
        """How many times the page named page (guide, second, popup) was painted."""
        beacon = f"{billing_server.BEACON_PATH}?page={page}"
        return sum(1 for r in self.requests() if r["path"] == beacon)

    def wait_painted(self, page="guide", count=1, seconds=LOAD_SECONDS):
        wait_until(lambda: self.painted(page) >= count,
                   f"the {page} page to be painted {count} time(s)", seconds)

    def frame_once_painted(self):
        """The program's main window, once the guide page in it is painted:
        where a test that works on the page begins."""
        frame = self.frame()
        self.wait_painted()
        return frame

    def places(self):
        """Where the last page painted shows each element with an id: {id: (x, y)}
        inside the browser view, which fills the frame."""
        return {key: tuple(centre) for key, centre in self.reports("places")[-1].items()}

    def reports(self, name):
        """The values the pages reported under name (their report() calls),
        oldest first."""
        return billing_server.reports_in(self.requests(), name)

    def wait_reports(self, name, count=1, seconds=LOAD_SECONDS):
        """The reports under name once there are at least count of them."""
        wait_until(lambda: len(self.reports(name)) >= count,
                   f"{count} report(s) of {name} from the page", seconds)
        return self.reports(name)

    @property
    def profile(self):
        return os.path.join(self.home.env["XDG_CONFIG_HOME"], PROFILE)
