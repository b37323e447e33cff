#!/usr/bin/python3
"""Start-up benchmark: how soon Quorvel's page request reaches the billing
server, its window is viewable and the page is painted, and how much memory
its process tree takes, side by side with the engine's floor.

    bench/startup [--rounds N] [--runs N] [--cold] [--cpus 0,1] [--as-root]
                  [--second-instance] [--build-dir DIR] [--json FILE] [--settle S]
                  [--network-log] [--variant 'LABEL:VAR=VALUE;VAR=VALUE'...]
                  [--other LABEL:PATH...]

It builds Quorvel (for the billing host localhost), the floor and a window
watcher in DIR (default build/bench, Release), then, in a private network
namespace, under Xvfb with openbox, with the stand-in billing server on
127.0.0.1:443 over real TLS (a throw-away CA that only temporary HOMEs trust),
runs interleaved rounds (one warm-up round, then N) of:

  quorvel    `quorvel /serial=AB12CD`
  floor      the smallest Qt WebEngine Widgets program that opens a 527x685
             view and loads the same POST, with Qt's defaults
  floor-sw   the same floor all-software (no GL integration, Qt Quick's
             software back end, the engine's --disable-gpu)
  chromium   Debian's chromium, when installed: --app= the guide page (a GET),
             a fresh profile every run; a reference, as a user would run it
  and each --variant: quorvel with more environment variables, e.g.
             --variant 'quiet:QTWEBENGINE_CHROMIUM_FLAGS=--disable-logging --no-first-run'
  and each --other: another quorvel binary, e.g. one built from an earlier
             commit (configured for the billing host localhost), to weigh a
             change in the same rounds: --other before:/tmp/before/bin/quorvel

Every program runs as an ordinary user, as payers run it: quorvel-bench, a
system user without login that the benchmark creates when it is missing,
with a HOME and NSS database of its own, so that the engine's sandbox and
zygote are on as on a desktop. --as-root runs them all as root instead, where
the engine's sandbox is off (the figures of earlier runs).

Per run, from just before the program is started, on CLOCK_MONOTONIC:
t_request, the server has read the page request; t_window, the first
top-level window is viewable (the X server's MapNotify of it, seen by
quorvel_bench_window_watch); t_paint, the server has the first report the
page sends after its first animation frame; peak RSS, PSS and USS (private
pages), the whole process tree's sums (the engine's helpers included),
sampled every 10 ms. A run ends a settle time after t_paint. It prints
medians with min and max, the ratios of each quorvel program to each floor
and of chromium to each, the targets (bench/round_figures.py: each the
median of the figures of the rounds, a program against floor-sw in the same
round, with their interquartile range, beside the figure of the medians),
the medians of the timing marks a
program printed (QUORVEL_TIMING_MARKS=1 is set for every quorvel program and
the floors, which mark the same steps where they have them),
and in how many runs the sandbox was on: how many processes of the tree run
under a seccomp filter and in a PID namespace of their own, and how many are
zygotes, as the tree stands at the run's end.

--second-instance adds rounds in which each program but chromium is started
twice at the same moment (one HOME, two launch numbers): the PSS and USS of
both trees together beside one instance's, and each instance's t_request.

--runs N repeats the whole run (a display, a server and HOMEs of its own)
N times and ends with each target's median over the runs' per-round
medians. --cold drops the page cache (sync, then 3 to drop_caches) before
every start, so that each is the first after boot; without the rights to
drop it the benchmark refuses to run. --json writes every run's figures,
one entry of "runs" per whole run.

--network-log has the engine of quorvel and the floors write its network
log in every run (bench/network_steps.py) and shows, for each, the page
request's way from the load call to the server: loadStarted, the request
made, connected, its certificate checked, sent, read. Writing the log costs
the engine time: weigh the targets in runs without it.

--cpus pins the programs under test (not the display or the server) with
taskset. A benchmark, never a test: figures depend on the machine.
"""

import argparse
import ctypes
import contextlib
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

from harness import netns, processes
from harness.accounts import chown_tree, ids_of
from harness.billing_server import BEACON_PATH, GUIDE_PATH, body_of
from harness.display import Display
from harness.nss import TrustingHome
from harness.programs import program_env
from harness.tls import Pki
from harness.waiting import WaitTimeout, wait_until
from network_steps import STEPS as NETWORK_STEPS, steps_of_log
from round_figures import TARGETS as ROUND_TARGETS, median_of_runs, target_spreads

TARGETS = ("quorvel", "quorvel_bench_floor", "quorvel_bench_window_watch")
PAGE_URL = "https://localhost:443" + GUIDE_PATH
BODIES = ("serial=AB12CD", "serial=AB12CE")
SOFTWARE = {"QT_XCB_GL_INTEGRATION": "none", "QT_QUICK_BACKEND": "software",
            "QTWEBENGINE_CHROMIUM_FLAGS": "--disable-gpu"}
MARKS = {"QUORVEL_TIMING_MARKS": "1"}
ENGINE_SWITCHES = "QTWEBENGINE_CHROMIUM_FLAGS"
NETWORK_LOG = "network-log.json"
MARK_LINE = re.compile(r"^timing mark: (\S+) (\d+(?:\.\d+)?)$", re.M)
SAMPLE_SECONDS = 0.010
PAINT_SECONDS = 60
METRICS = (("t_request", "ms"), ("t_window", "ms"), ("t_paint", "ms"),
           ("rss", "MiB"), ("pss", "MiB"), ("uss", "MiB"))
BENCH_USER = "quorvel-bench"
CHROMIUM = "/usr/bin/chromium"
CHROMIUM_ARGS = ("--no-first-run", "--no-default-browser-check", "--password-store=basic",
                 "--window-size=527,685")
# The page's first report after its first animation frame, and its last.
FIRST_REPORT = BEACON_PATH
LAST_REPORT = BEACON_PATH + "?page=guide"
PR_SET_CHILD_SUBREAPER = 36
DROP_CACHES = "/proc/sys/vm/drop_caches"


# --- building --------------------------------------------------------------

def build(build_dir):
    if not os.path.exists(os.path.join(build_dir, "CMakeCache.txt")):
        subprocess.run(["cmake", "--preset", "bench", "-S", REPO, "-B", build_dir], check=True)
    subprocess.run(["cmake", "--build", build_dir, "--target", *TARGETS], check=True)


def billing_host(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        found = re.search(r"^QUORVEL_BILLING_HOST:\w+=(.*)$", cache.read(), re.M)
    return found.group(1) if found else None


def built(build_dir):
    paths = {"quorvel": os.path.join(build_dir, "bin", "quorvel"),
             "floor": os.path.join(build_dir, "bench", "quorvel_bench_floor"),
             "watch": os.path.join(build_dir, "bench", "quorvel_bench_window_watch")}
    for path in paths.values():
        if not os.access(path, os.X_OK):
            sys.exit(f"not built: {path}")
    return paths


# --- who runs the programs -------------------------------------------------

class RunAs:
    """The user the programs run as: root, or the benchmark's ordinary user."""

    def __init__(self, as_root):
        self.as_root = as_root
        self.uid = self.gid = 0
        self.name = "root"
        if not as_root:
            self.name = BENCH_USER
            self.uid, self.gid = _ordinary_user()

    def popen_args(self):
        if self.as_root:
            return {}
        return {"user": self.uid, "group": self.gid, "extra_groups": []}

    def env(self, home):
        return {"USER": self.name, "LOGNAME": self.name, **home.env}

    def own(self, path):
        """Gives path and everything in it to this user."""
        if not self.as_root:
            chown_tree(path, (self.uid, self.gid))

    def check_can_run(self, paths, display_env):
        """Exits with the reason when this user cannot start the programs or
        reach the display."""
        for path in paths:
            probe = subprocess.run(["test", "-x", path], check=False, **self.popen_args())
            if probe.returncode != 0:
                sys.exit(f"{self.name} cannot run {path}: every folder above it must be "
                         "open to others (chmod o+x), or use --as-root")
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                               env={**display_env, "HOME": "/"}, capture_output=True,
                               text=True, check=False, **self.popen_args())
        if probe.returncode != 0:
            sys.exit(f"{self.name} cannot reach the display: {probe.stderr.strip()}")

    def describe(self):
        if self.as_root:
            return "as root (the engine's sandbox off)"
        return f"as the ordinary user {self.name} (uid {self.uid}, the engine's sandbox on)"


def _ordinary_user():
    try:
        return ids_of(BENCH_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
                        "--comment", "quorvel start-up benchmark", BENCH_USER], check=True)
        return ids_of(BENCH_USER)


def _adopt_orphans():
    """Helpers that leave their program's tree (chromium's crash handler
    detaches) become the benchmark's children, to be counted and ended."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


# The trees are walked down from their roots, through each task's children,
# and not with harness.processes.descendants, which reads every process on
# the machine: too slow for a sample every 10 ms on a busy machine.
def _children(pid):
    found = []
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return found
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/children", encoding="ascii") as f:
                found += [int(child) for child in f.read().split()]
        except OSError:
            pass
    return found


def drop_page_cache():
    """Makes the next start the first after boot: what the page cache holds
    is written back, then dropped with the dentries and inodes (3), so the
    programs' libraries and resources come from disk."""
    os.sync()
    with open(DROP_CACHES, "w", encoding="ascii") as f:
        f.write("3\n")


def check_can_drop_page_cache():
    """Exits with the reason when the page cache cannot be dropped: --cold
    never runs warm in its stead."""
    try:
        drop_page_cache()
    except OSError as error:
        sys.exit(f"--cold drops the page cache before every start, which takes root and a "
                 f"writable {DROP_CACHES} (a container may have it read-only): {error}")


# --- what a run watches ----------------------------------------------------

def _start_ready(started, argv, what, **popen_args):
    """Starts argv, a helper that says "ready" on its stdout once it serves."""
    process = started.start(argv, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True,
                            **popen_args)
    if processes.first_line(process, 30) != "ready":
        raise RuntimeError(f"{what} did not start")
    return process


class WindowWatch:
    """quorvel_bench_window_watch on the display: the moments windows were mapped."""

    def __init__(self, started, path, env):
        self._process = _start_ready(started, [path], "the window watcher", env=env)
        self._moments = []
        self._lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._process.stdout:
            with self._lock:
                self._moments.append(int(line.split()[0]) / 1e9)

    def first_after(self, moment):
        with self._lock:
            return next((m for m in self._moments if m > moment), None)


class ServerLog:
    """The stand-in server's request log, read as it grows."""

    def __init__(self, path):
        self._path = path
        self._records = []
        self._offset = 0

    def _read(self):
        with open(self._path, encoding="utf-8") as f:
            f.seek(self._offset)
            text = f.read()
        complete = text[:text.rfind("\n") + 1]
        self._offset += len(complete.encode())
        self._records += [json.loads(line) for line in complete.splitlines() if line]

    def after(self, moment, path, method=None, body=None):
        """The moments of the requests for path since moment, oldest first."""
        self._read()
        return [r["monotonic"] for r in self._records
                if r["monotonic"] > moment and r["path"].split("?")[0] == path.split("?")[0]
                and ("?" not in path or r["path"] == path)
                and (method is None or r["method"] == method)
                and (body is None or body_of(r) == body)]

    def first_after(self, moment, path, method=None, body=None):
        found = self.after(moment, path, method, body)
        return found[0] if found else None


def _tree(pid):
    found, pending = [], [pid]
    while pending:
        current = pending.pop()
        found.append(current)
        pending += _children(current)
    return found


def _memory_kib(pid):
    """(Rss, Pss, Uss: its private pages) of pid in KiB, zeros once it has gone."""
    try:
        with open(f"/proc/{pid}/smaps_rollup", encoding="ascii") as f:
            fields = dict(line.split(":", 1) for line in f.read().splitlines()[1:])
    except (OSError, ValueError):
        return 0, 0, 0
    kib = {name: int(value.split()[0]) for name, value in fields.items()}
    return kib["Rss"], kib["Pss"], kib["Private_Clean"] + kib["Private_Dirty"]


def _status(pid):
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as f:
            return dict(line.split(":\t", 1) for line in f.read().splitlines() if ":\t" in line)
    except OSError:
        return {}


def _sandboxing(pids):
    """How the tree's processes are sandboxed: how many run under a seccomp
    filter, how many in a PID namespace of their own (the engine's and
    chromium's namespace sandbox), and how many are zygotes."""
    seccomp = namespaced = zygotes = 0
    for pid in pids:
        status = _status(pid)
        seccomp += status.get("Seccomp", "").strip() == "2"
        namespaced += len(status.get("NSpid", "").split()) > 1
        zygotes += "--type=zygote" in " ".join(processes.command_line(pid))
    return {"seccomp": seccomp, "pid_namespace": namespaced, "zygotes": zygotes}


class Trees:
    """The process trees of a run: its programs' and what they left behind
    (reparented to the benchmark)."""

    def __init__(self, pids):
        self._pids = pids
        self._known = set(_children(os.getpid())) - set(pids)

    def pids(self):
        orphans = [p for p in _children(os.getpid()) if p not in self._known
                   and p not in self._pids]
        return [pid for root in [*self._pids, *orphans] for pid in _tree(root)]

    def orphans(self):
        return [p for p in _children(os.getpid()) if p not in self._known
                and p not in self._pids]


class TreeMemory(threading.Thread):
    """The peak sums of Rss, Pss and Uss over the trees, every 10 ms."""

    def __init__(self, trees):
        super().__init__(daemon=True)
        self._trees = trees
        self._stopping = threading.Event()
        self.peak_rss = self.peak_pss = self.peak_uss = 0

    def run(self):
        tick = time.monotonic()
        while not self._stopping.is_set():
            sums = [_memory_kib(pid) for pid in self._trees.pids()]
            self.peak_rss = max(self.peak_rss, sum(rss for rss, _, _ in sums))
            self.peak_pss = max(self.peak_pss, sum(pss for _, pss, _ in sums))
            self.peak_uss = max(self.peak_uss, sum(uss for _, _, uss in sums))
            tick += SAMPLE_SECONDS
            self._stopping.wait(max(0.0, tick - time.monotonic()))

    def stop(self):
        self._stopping.set()
        self.join()


# --- the programs and one run ----------------------------------------------

class Program:
    """kind: "ours" (a quorvel), "floor" or "reference" (chromium)."""

    def __init__(self, label, kind, argv_for, env, home, method="POST", network_log=None):
        self.label = label
        self.kind = kind
        self.argv_for = argv_for  # body -> argv
        self.env = env
        self.home = home
        self.method = method
        self.network_log = network_log  # the engine's network log of a run, or None
        self.runs = []
        self.pairs = []
        self.failures = {"runs": 0, "pairs": 0}


def _with_network_log(extra, path):
    """extra with the engine's switch that writes its network log to path."""
    switches = " ".join(filter(None, [extra.get(ENGINE_SWITCHES), f"--log-net-log={path}"]))
    return {**extra, ENGINE_SWITCHES: switches}


def programs(paths, display, new_home, run_as, variants, others, network_log):
    def make(label, kind, argv_for, extra, method="POST"):
        home = new_home()
        log_path = os.path.join(home.path, NETWORK_LOG) if network_log and kind != "reference" \
            else None
        if log_path:
            extra = _with_network_log(extra, log_path)
        env = program_env(display, home, **run_as.env(home), **extra)
        return Program(label, kind, argv_for, env, home, method, log_path)

    def floor(body):
        return [paths["floor"], PAGE_URL, body]

    def quorvel(path):
        return lambda body: [path, "/" + body]

    made = [make("quorvel", "ours", quorvel(paths["quorvel"]), MARKS),
            make("floor", "floor", floor, MARKS),
            make("floor-sw", "floor", floor, {**MARKS, **SOFTWARE})]
    for label, extra in variants:
        made.append(make(label, "ours", quorvel(paths["quorvel"]), {**MARKS, **extra}))
    for label, path in others:
        made.append(make(label, "ours", quorvel(path), MARKS))
    if os.access(CHROMIUM, os.X_OK):
        sandbox = ["--no-sandbox"] if run_as.as_root else []
        made.append(make("chromium", "reference",
                         lambda _body: [CHROMIUM, f"--app={PAGE_URL}", *CHROMIUM_ARGS, *sandbox],
                         {}, method="GET"))
    return made


def _network_steps(program, start):
    """The page request's steps in the run's network log, in ms from start;
    the log goes, so that the next run's cannot be taken for it."""
    if not program.network_log:
        return {}
    steps = steps_of_log(program.network_log)
    with contextlib.suppress(FileNotFoundError):
        os.remove(program.network_log)
    return {label: ms - start * 1000 for label, ms in steps.items()}


def _marks(stderr_path, start):
    with open(stderr_path, encoding="utf-8", errors="replace") as f:
        found = MARK_LINE.findall(f.read())
    marks = {}
    for name, ms in found:
        marks.setdefault(name, float(ms) - start * 1000)
    return marks


class Launch:
    """One program started for a run: its process, stderr and fresh profile."""

    def __init__(self, program, body, cpus, run_as, scratch, name):
        self.body = body
        self.stderr_path = os.path.join(scratch, f"{name}.err")
        self.profile = None
        argv = program.argv_for(body)
        if program.kind == "reference":
            self.profile = tempfile.mkdtemp(prefix="profile-", dir=program.home.path)
            run_as.own(self.profile)
            argv.append(f"--user-data-dir={self.profile}")
        prefix = ["taskset", "-c", cpus] if cpus else []
        self._argv = prefix + argv
        self._program = program
        self._run_as = run_as
        self.process = None

    def start(self):
        with open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(self._argv, env=self._program.env,
                                            stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=err,
                                            **self._run_as.popen_args())

    def stop(self):
        processes.stop(self.process)
        if self.profile:
            shutil.rmtree(self.profile, ignore_errors=True)


def _run_launches(launches, log, settle, reports, cold):
    """Starts the launches at once (cold: after the page cache is dropped);
    waits until the server has `reports` final reports (or the paint time is
    up) and a settle time more. Returns (start, first report's moment or
    None, memory, the trees' sandboxing)."""
    if cold:
        drop_page_cache()
    start = time.monotonic()
    for launch in launches:
        launch.start()
    trees = Trees([launch.process.pid for launch in launches])
    memory = TreeMemory(trees)
    memory.start()
    sandboxing = {}
    try:
        done = _wait_reports(launches, log, start, reports)
        if done:
            time.sleep(settle)
        sandboxing = _sandboxing(trees.pids())
    finally:
        memory.stop()
        orphans = trees.orphans()
        for launch in launches:
            launch.stop()
        for pid in orphans + trees.orphans():
            processes.end_pid(pid)
    return start, (log.first_after(start, FIRST_REPORT) if done else None), memory, sandboxing


def _wait_reports(launches, log, start, reports):
    """Whether the server has `reports` final reports before the paint time
    is up and while every launch runs."""
    def painted():
        return len(log.after(start, LAST_REPORT)) >= reports

    def ended():
        return painted() or any(launch.process.poll() is not None for launch in launches)

    try:
        wait_until(ended, "the page's last report", start + PAINT_SECONDS - time.monotonic(),
                   interval=0.005)
    except WaitTimeout:
        return False
    return painted()


def measure(program, round_number, args, run_as, log, watch, scratch):
    launch = Launch(program, BODIES[0], args.cpus, run_as, scratch, program.label)
    start, painted, memory, sandboxing = _run_launches([launch], log, args.settle, 1, args.cold)
    requested = log.first_after(start, GUIDE_PATH, program.method)
    shown = watch.first_after(start)
    if painted is None or requested is None or shown is None:
        program.failures["runs"] += 1
        return
    program.runs.append({
        "round": round_number,
        "t_request": (requested - start) * 1000, "t_window": (shown - start) * 1000,
        "t_paint": (painted - start) * 1000, "rss": memory.peak_rss / 1024,
        "pss": memory.peak_pss / 1024, "uss": memory.peak_uss / 1024,
        "sandboxing": sandboxing,
        "marks": _marks(launch.stderr_path, start),
        "network": _network_steps(program, start)})


def measure_pair(program, args, run_as, log, scratch):
    """Two instances of program started at once, with different launch numbers."""
    launches = [Launch(program, body, args.cpus, run_as, scratch, f"{program.label}-{i}")
                for i, body in enumerate(BODIES)]
    start, painted, memory, _ = _run_launches(launches, log, args.settle, 2, args.cold)
    requested = [log.first_after(start, GUIDE_PATH, program.method,
                                 launch.body.encode()) for launch in launches]
    if painted is None or None in requested:
        program.failures["pairs"] += 1
        return
    program.pairs.append({
        "t_request_a": (requested[0] - start) * 1000,
        "t_request_b": (requested[1] - start) * 1000,
        "rss": memory.peak_rss / 1024, "pss": memory.peak_pss / 1024,
        "uss": memory.peak_uss / 1024})


# --- the report -------------------------------------------------------------

def _median(runs, metric):
    return statistics.median(run[metric] for run in runs)


def _cell(runs, metric):
    values = [run[metric] for run in runs]
    return f"{statistics.median(values):.0f} ({min(values):.0f}–{max(values):.0f})"


def machine(cpus):
    model = "unknown CPU"
    with open("/proc/cpuinfo", encoding="utf-8") as f:
        found = re.search(r"^model name\s*:\s*(.*)$", f.read(), re.M)
    if found:
        model = found.group(1)
    cores = f"{os.cpu_count()} cores" + (f", pinned to CPUs {cpus}" if cpus else "")
    return f"{model}, {cores}, {platform.system()} {platform.release()}, " \
           f"{time.strftime('%Y-%m-%d')}"


def _cache_state(cold):
    if cold:
        return "cold (the page cache dropped before every start)"
    return "warm"


def report(made, args, run_as, heading):
    """Prints one whole run's figures; returns {quorvel program's label:
    {target: its per-round Spread}}."""
    print(f"\n{heading}{machine(args.cpus)}; {run_as.describe()}; {_cache_state(args.cold)}; "
          f"Xvfb and openbox; load average {os.getloadavg()[0]:.1f}; medians of {args.rounds} "
          "interleaved runs (min–max)\n")
    print("| program | " + " | ".join(f"{name} ({unit})" for name, unit in METRICS) + " |")
    print("|" + "---|" * (len(METRICS) + 1))
    for program in made:
        if program.runs:
            cells = " | ".join(_cell(program.runs, name) for name, _ in METRICS)
            print(f"| {program.label} | {cells} |")
    measured = [p for p in made if p.runs]
    print()
    for program in [p for p in measured if p.kind != "floor"]:
        for reference in [p for p in measured if p.kind == "floor"]:
            _ratios(program, reference)
    for reference in [p for p in measured if p.kind == "reference"]:
        for program in [p for p in measured if p.kind == "ours"]:
            _ratios(reference, program)
    _report_sandbox(measured)
    spreads = _report_targets(measured)
    _report_pairs(made)
    for program in made:
        _report_marks(program)
    for program in made:
        _report_network_steps(program)
    for program in made:
        for results, failed in program.failures.items():
            if failed:
                print(f"{program.label}: {failed} of its {results} did not paint in "
                      f"{PAINT_SECONDS} s")
    return spreads


def _ratios(program, reference):
    ratios = ", ".join(
        f"{name} {_median(program.runs, name) / _median(reference.runs, name):.2f}"
        for name, _ in METRICS)
    print(f"{program.label} / {reference.label}: {ratios}")


def _report_sandbox(measured):
    print()
    for program in measured:
        on = sum(1 for run in program.runs if run["sandboxing"]["seccomp"] > 0)
        counts = {key: sorted({run["sandboxing"][key] for run in program.runs})
                  for key in ("seccomp", "pid_namespace", "zygotes")}
        print(f"{program.label}: sandbox on in {on} of {len(program.runs)} runs; processes "
              + ", ".join(f"{what} {'/'.join(map(str, counts[key]))}" for key, what in (
                  ("seccomp", "under a seccomp filter"),
                  ("pid_namespace", "in a PID namespace of their own"),
                  ("zygotes", "zygotes"))))


def _verdict(holds):
    return "holds" if holds else "does not hold"


def _report_targets(measured):
    """Each quorvel program's targets, the median of its per-round figures
    (Quorvel against the floor in the same round) beside the figure of this
    run's medians; returns {label: {target: Spread}}."""
    runs_by_label = {p.label: p.runs for p in measured}
    spreads = {}
    for ours in [p.label for p in measured if p.kind == "ours"]:
        spreads[ours] = target_spreads(runs_by_label, ours)
        if not spreads[ours]:
            continue
        print(f"\ntargets ({ours}; the median of the per-round figures, their interquartile "
              "range, and the figure of the medians):")
        for target, figure in spreads[ours].items():
            of_medians = target.combine(
                _median(runs_by_label[target.subject or ours], target.metric),
                _median(runs_by_label[target.reference or ours], target.metric))
            form = target.form.format
            print(f"  {target.text}: {form(figure.median)}{target.unit} "
                  f"({form(figure.low)}–{form(figure.high)}; "
                  f"medians {form(of_medians)}) ({_verdict(target.holds(figure.median))})")
    if "chromium" not in runs_by_label:
        print(f"  chromium: {CHROMIUM} is not installed; for its row: apt-get install chromium")
    return spreads


def report_runs(spreads_of_runs):
    """Over whole runs: each target's median of the runs' per-round medians."""
    if len(spreads_of_runs) < 2:
        return
    print(f"\nover {len(spreads_of_runs)} runs (the median of the runs' per-round medians; "
          "each run's in brackets):")
    labels = []
    for spreads in spreads_of_runs:
        labels += [label for label in spreads if label not in labels]
    for label in labels:
        of_label = [spreads.get(label, {}) for spreads in spreads_of_runs]
        for target in ROUND_TARGETS:
            figure = median_of_runs(of_label, target)
            if figure is None:
                continue
            each = ", ".join(target.form.format(spreads[target].median)
                             for spreads in of_label if target in spreads)
            print(f"  {label}: {target.text}: {target.form.format(figure)}{target.unit} ({each}) "
                  f"({_verdict(target.holds(figure))})")


def _report_pairs(made):
    paired = [p for p in made if p.pairs and p.runs]
    if not paired:
        return
    print(f"\ntwo instances started at once (one HOME; medians of {len(paired[0].pairs)}, "
          "min–max; one instance from the rounds above):\n")
    print("| program | PSS one (MiB) | PSS two (MiB) | USS one (MiB) | USS two (MiB) "
          "| t_request alone (ms) | t_request, first started (ms) "
          "| t_request, second started (ms) |")
    print("|---|---|---|---|---|---|---|---|")
    for program in paired:
        print(f"| {program.label} | {_cell(program.runs, 'pss')} | {_cell(program.pairs, 'pss')} "
              f"| {_cell(program.runs, 'uss')} | {_cell(program.pairs, 'uss')} "
              f"| {_cell(program.runs, 't_request')} | {_cell(program.pairs, 't_request_a')} "
              f"| {_cell(program.pairs, 't_request_b')} |")
    print()
    for program in paired:
        print(f"{program.label}: a second instance adds PSS "
              f"{_median(program.pairs, 'pss') - _median(program.runs, 'pss'):+.0f} MiB, "
              f"USS {_median(program.pairs, 'uss') - _median(program.runs, 'uss'):+.0f} MiB")
    print("(PSS shares each page among every process on the machine that maps it, the "
          "other programs' too: compare it within one quiet run; USS, the trees' private "
          "pages, does not depend on them)")


def _report_marks(program):
    names = []
    for run in program.runs:
        names += [name for name in run["marks"] if name not in names]
    if not names:
        return
    print(f"\ntiming marks of {program.label} (median ms from start):")
    for name in names:
        values = [run["marks"][name] for run in program.runs if name in run["marks"]]
        print(f"  {name:<24} {statistics.median(values):8.1f}")


def _report_network_steps(program):
    """The page request's way from the load call (the "request" mark) to the
    server, each step the median over the runs that have it and the mark."""
    runs = [run for run in program.runs if run["network"] and "request" in run["marks"]]
    if not runs:
        return
    print(f"\nthe page request's steps in {program.label} (median ms from the load call):")
    rows = [("loadStarted", lambda run: run["marks"].get("load-started"))]
    rows += [(label, lambda run, label=label: run["network"].get(label))
             for label, _, _ in NETWORK_STEPS]
    rows.append(("read by the server", lambda run: run["t_request"]))
    for label, moment in rows:
        values = [moment(run) - run["marks"]["request"] for run in runs if moment(run) is not None]
        if values:
            print(f"  {label:<24} {statistics.median(values):8.1f}")


# --- the stage ----------------------------------------------------------------

def _arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--runs", type=int, default=1,
                        help="whole runs of the rounds, each on a display of its own; the "
                             "targets are then the median of the runs'")
    parser.add_argument("--cold", action="store_true",
                        help="drop the page cache (sync, drop_caches) before every start, so "
                             "that each start is the first after boot; takes root")
    parser.add_argument("--cpus", help="pin the programs to these CPUs, e.g. 0,1")
    parser.add_argument("--as-root", action="store_true",
                        help="run the programs as root (the engine's sandbox off), not as "
                             f"the ordinary user {BENCH_USER}")
    parser.add_argument("--second-instance", action="store_true",
                        help="rounds more in which each program starts twice at once")
    parser.add_argument("--build-dir", default=os.path.join(REPO, "build", "bench"))
    parser.add_argument("--settle", type=float, default=1.5,
                        help="seconds a run goes on after t_paint (memory is still sampled)")
    parser.add_argument("--json", help="write every run's figures to this file")
    parser.add_argument("--network-log", action="store_true",
                        help="the engine's network log in every run of quorvel and the floors, "
                             "and the page request's steps in it from the load call; the log "
                             "costs the engine time, so weigh the targets in runs without it")
    parser.add_argument("--variant", action="append", default=[],
                        help="'LABEL:VAR=VALUE;VAR=VALUE': quorvel with these variables too")
    parser.add_argument("--other", action="append", default=[],
                        help="'LABEL:PATH': another quorvel binary in the same rounds")
    args = parser.parse_args(argv)
    args.variant = [_variant(text) for text in args.variant]
    args.other = [_other(text) for text in args.other]
    return args


def _variant(text):
    label, _, assignments = text.partition(":")
    extra = dict(item.split("=", 1) for item in assignments.split(";") if item)
    return label, extra


def _other(text):
    label, _, path = text.partition(":")
    if not os.access(path, os.X_OK):
        sys.exit(f"not a program: {path}")
    return label, os.path.abspath(path)


def _rounds(made, rounds, measure_one, results):
    """One warm-up round, then rounds, each program in turn; results names
    the list of a program's figures that the warm-up round's are dropped from."""
    for round_number in range(rounds + 1):
        for program in made:
            measure_one(program, round_number)
        if round_number == 0:
            for program in made:
                getattr(program, results).clear()
                program.failures[results] = 0
        print(f"round {round_number}/{rounds} done", file=sys.stderr)


def run_all(args, paths, scratch, run_as):
    with Pki() as pki, Display() as display, processes.Processes() as started, \
            contextlib.ExitStack() as homes:

        def new_home():
            trusting = homes.enter_context(TrustingHome(pki.ca_pem))
            run_as.own(trusting.path)
            return trusting

        run_as.check_can_run([paths["quorvel"], paths["floor"]], display.env)
        certificate = pki.server("good")
        log_path = os.path.join(scratch, "requests.jsonl")
        _start_ready(started, [sys.executable, "-m", "harness.billing_server", "--cert",
                               certificate.cert, "--key", certificate.key, "--log", log_path],
                     "the stand-in billing server", cwd=REPO)
        watch = WindowWatch(started, paths["watch"], display.env)
        made = programs(paths, display, new_home, run_as, args.variant, args.other,
                        args.network_log)
        log = ServerLog(log_path)
        _rounds(made, args.rounds, lambda program, round_number: measure(
            program, round_number, args, run_as, log, watch, scratch), "runs")
        if args.second_instance:
            _rounds([p for p in made if p.kind != "reference"], args.rounds,
                    lambda program, _round_number: measure_pair(program, args, run_as, log,
                                                                scratch), "pairs")
    return made


def main(argv):
    args = _arguments(argv[1:])
    if not args.as_root and os.geteuid() != 0:
        sys.exit(f"bench/startup starts the programs as the user {BENCH_USER}, which takes "
                 "root (sudo bench/startup ...), or give --as-root")
    if args.cold:
        check_can_drop_page_cache()
    if not os.environ.get(netns.MARKER):
        build(args.build_dir)
        if not os.access(CHROMIUM, os.X_OK):
            print(f"{CHROMIUM} is not installed, so there is no chromium row; to compare "
                  "with it: apt-get install chromium", file=sys.stderr)
    if billing_host(args.build_dir) != "localhost":
        sys.exit(f"{args.build_dir} must be configured with -DQUORVEL_BILLING_HOST=localhost")
    paths = built(args.build_dir)
    netns.enter_private_network([os.path.abspath(argv[0]), *argv[1:]])
    run_as = RunAs(args.as_root)
    _adopt_orphans()
    spreads_of_runs = []
    programs_of_runs = []
    for run_number in range(args.runs):
        heading = f"run {run_number + 1} of {args.runs}: " if args.runs > 1 else ""
        scratch = tempfile.mkdtemp(prefix="quorvel-bench-")
        try:
            made = run_all(args, paths, scratch, run_as)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
        spreads_of_runs.append(report(made, args, run_as, heading))
        programs_of_runs.append({p.label: {"runs": p.runs, "pairs": p.pairs} for p in made})
    report_runs(spreads_of_runs)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump({"machine": machine(args.cpus), "user": run_as.describe(),
                       "cache": _cache_state(args.cold), "runs": programs_of_runs}, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
