"""Runs of the real program started through quorvel-launch, as a launcher
without a window of its own starts it: the tool itself, or a script that
calls it by name."""

import os
import re
import subprocess

from . import processes
from .programs import built_tool
from .run import START_SECONDS, Run
from .waiting import wait_until

READY = re.compile(r"^ready frame=(\d+) view=(\d+)$")
HANDLE_RECORDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "handle_recorder.sh")
# Runs its arguments as a command with standard input closed, in its own
# place (same pid).
WITHOUT_STDIN = ["sh", "-c", 'exec "$@" <&-', "sh"]


class ToolRun(Run):
    """A Run whose launcher is quorvel-launch, finding the program through
    QUORVEL_PROGRAM; launcher_window is the tool's window, as the program
    got it in /hwnd=.

    stdin_closed: the tool starts with its standard input closed (commands
      cannot be given).
    stdout_unread: the tool's standard output is a pipe that nobody reads
      (its reader has closed it); lines() is then empty."""

    def __init__(self, stage, options, launcher_options=(), *, stdin_closed=False,
                 stdout_unread=False, **kwargs):
        super().__init__(stage, options, launcher_options, **kwargs)
        self.stdin_closed = stdin_closed
        self.stdout_unread = stdout_unread

    def _start_launcher(self, env):
        env, program = self._launched_program(env)
        record = self.path(os.path.join("workdir", "handle"))
        self._start_process(self._launch_argv(), {
            **env, "QUORVEL_PROGRAM": HANDLE_RECORDER, "QUORVEL_RECORDED_PROGRAM": program,
            "QUORVEL_HANDLE_FILE": record})
        self.pid, self.launcher_window = wait_until(lambda: self._recorded(record),
                                                    "the program", START_SECONDS)

    @staticmethod
    def _recorded(record):
        try:
            with open(record, encoding="ascii") as f:
                pid, handle = f.read().split()
        except (OSError, ValueError):
            return None
        return int(pid), int(handle)

    def _start_process(self, argv, env):
        if self.stdin_closed:
            argv = [*WITHOUT_STDIN, *argv]
        if not self.stdout_unread:
            super()._start_process(argv, env)
            return
        reader, writer = os.pipe()
        os.close(reader)
        open(self.path("launcher.out"), "wb").close()
        try:
            with open(self.path("launcher.err"), "wb") as err:
                self.launcher = self._started.start(argv, env=env, cwd=self._workdir(),
                                                    stdin=subprocess.PIPE, stdout=writer,
                                                    stderr=err, **self._as_user())
        finally:
            os.close(writer)

    def _launch_argv(self):
        return [built_tool("QUORVEL_LAUNCH"), *self.launcher_options, *self.options]

    def ready(self):
        """(frame, view) from the tool's ready line, once it is there."""
        found = wait_until(lambda: self.lines() and READY.match(self.lines()[0]),
                           "the ready line", START_SECONDS)
        return int(found.group(1)), int(found.group(2))

    def status(self):
        return self.launcher.returncode


class ScriptRun(ToolRun):
    """A run whose launcher is a script, run by interpreter, that finds
    quorvel-launch on its PATH, in the build tree's bin/, and the tool the
    program beside it; options are the script's own. launcher_window is not
    known."""

    def __init__(self, stage, interpreter, script, **kwargs):
        super().__init__(stage, [], **kwargs)
        self.interpreter = interpreter
        self.script = script

    def _start_launcher(self, env):
        tools = os.path.dirname(built_tool("QUORVEL_LAUNCH"))
        program = os.path.realpath(built_tool("QUORVEL_PROGRAM"))
        env = {name: value for name, value in env.items() if name != "QUORVEL_PROGRAM"}
        self._start_process([self.interpreter, "-c", self.script],
                            {**env, "PATH": tools + os.pathsep + env.get("PATH", "")})
        self.pid = wait_until(lambda: self._program_below(program), "the program",
                              START_SECONDS)

    def _program_below(self, program):
        for pid in processes.descendants(self.launcher.pid):
            try:
                if os.readlink(f"/proc/{pid}/exe") == program:
                    return pid
            except OSError:
                continue
        return None
