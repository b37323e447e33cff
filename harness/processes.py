"""Starting and ending the processes a test needs, always by pid.

A process such as the browser engine starts helpers of its own; they are
found through /proc before the process is ended, and any that outlive it are
ended by their pids too, so that a test leaves nothing running.
"""

import os
import select
import signal
import subprocess

from .waiting import WaitTimeout, wait_until

GRACE_SECONDS = 10
ENGINE_HELPER = "QtWebEngineProcess"


def _stat_fields(pid):
    """The fields of /proc/<pid>/stat after the command name, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii", errors="replace") as stat:
            # The command name is in parentheses and may hold blanks.
            return stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None


def _children_by_parent():
    children = {}
    for entry in os.listdir("/proc"):
        fields = _stat_fields(entry) if entry.isdigit() else None
        if fields:
            children.setdefault(int(fields[1]), []).append(int(entry))
    return children


def parent(pid):
    """The pid of pid's parent, or None once it has gone."""
    fields = _stat_fields(pid)
    return int(fields[1]) if fields else None


def command_line(pid):
    """pid's arguments, [] once it has gone."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return [arg.decode(errors="replace") for arg in f.read().split(b"\0") if arg]
    except OSError:
        return []


def _is_engine_helper(pid, kind):
    # The engine rewrites a helper's arguments into one text, blanks between.
    words = " ".join(command_line(pid)).split()
    return bool(words) and os.path.basename(words[0]) == ENGINE_HELPER \
        and f"--type={kind}" in words


def engine_renderers(pid):
    """The browser engine's renderer processes below pid: its helpers that the
    engine's zygote, another helper, started."""
    renderers = [p for p in descendants(pid) if _is_engine_helper(p, "renderer")]
    return [p for p in renderers
            if parent(p) is not None and _is_engine_helper(parent(p), "zygote")]


def descendants(pid):
    """Pids of every process below pid, at this moment."""
    children = _children_by_parent()
    found, pending = [], [pid]
    while pending:
        for child in children.get(pending.pop(), []):
            found.append(child)
            pending.append(child)
    return found


def alive(pid):
    """Whether pid runs (a zombie has ended)."""
    fields = _stat_fields(pid)
    return bool(fields) and fields[0] != "Z"


def _signal(pid, signum):
    try:
        os.kill(pid, signum)
    except ProcessLookupError:
        pass


def _wait_gone(pids, seconds):
    """True when every pid has exited (helpers are reaped by their own parents)."""
    try:
        wait_until(lambda: not any(alive(p) for p in pids), "processes to end", seconds)
        return True
    except WaitTimeout:
        return False


def stop(process):
    """Ends a process started with subprocess.Popen, and its helpers, by pid."""
    helpers = descendants(process.pid)
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(GRACE_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if not _wait_gone(helpers, GRACE_SECONDS):
        for pid in helpers:
            _signal(pid, signal.SIGKILL)
        _wait_gone(helpers, GRACE_SECONDS)
    for pipe in (process.stdin, process.stdout, process.stderr):
        if pipe:
            pipe.close()
    return process.returncode


def end_pid(pid):
    """Ends a process that another one started (so only its pid is known),
    and its helpers, by pid: SIGTERM, then SIGKILL after the grace time."""
    helpers = descendants(pid)
    _signal(pid, signal.SIGTERM)
    if not _wait_gone([pid], GRACE_SECONDS):
        _signal(pid, signal.SIGKILL)
        _wait_gone([pid], GRACE_SECONDS)
    if not _wait_gone(helpers, GRACE_SECONDS):
        for helper in helpers:
            _signal(helper, signal.SIGKILL)
        _wait_gone(helpers, GRACE_SECONDS)


def first_line(process, seconds):
    """The first line process writes to its stdout pipe (text mode), without
    its newline; "" if it ends first. WaitTimeout if it says nothing in time."""
    ready, _, _ = select.select([process.stdout], [], [], seconds)
    if not ready:
        raise WaitTimeout(f"gave up after {seconds} s waiting for pid {process.pid} to speak")
    return process.stdout.readline().rstrip("\n")


class Processes:
    """The processes one test started; ends them all, last started first."""

    def __init__(self):
        self._started = []

    def start(self, argv, **popen_args):
        process = subprocess.Popen(argv, **popen_args)
        self._started.append(process)
        return process

    def stop_all(self):
        while self._started:
            stop(self._started.pop())

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop_all()
