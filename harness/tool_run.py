"""Runs of the real program started through quorvel-launch, as a launcher
without a window of its own starts it: the tool itself, or a script that
calls it by name."""

import os
import re

from .program import built_tool
from .session import START_SECONDS, Run
from .waiting import wait_until

READY = re.compile(r"^ready frame=(\d+) view=(\d+)$")
# Stands in for the program and writes down the handle the tool gives it.
HANDLE_RECORDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "handle_recorder.sh")


class ToolRun(Run):
    """A Run whose launcher is quorvel-launch, finding the program through
    QUORVEL_PROGRAM; launcher_window is the program's /hwnd=, written down by
    the stand-in that the tool starts in the program's place."""

    def _start_launcher(self, env):
        env, program = self._launched_program(env)
        record = self.path("handle")
        self._start_process(self._launch_argv(), {
            **env, "QUORVEL_PROGRAM": HANDLE_RECORDER, "QUORVEL_RECORDED_PROGRAM": program,
            "QUORVEL_HANDLE_RECORD": record})
        pid, handle = wait_until(lambda: self._recorded(record), "the program", START_SECONDS)
        self.pid, self.launcher_window = int(pid), int(handle)

    @staticmethod
    def _recorded(record):
        """(pid, handle) that the stand-in wrote down, once it has."""
        try:
            with open(record, encoding="ascii") as f:
                pid, first = f.read().split(" ", 1)
        except (FileNotFoundError, ValueError):
            return None
        return (pid, first.strip().split("=", 1)[1]) if first.startswith("/hwnd=") else None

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
    """A ToolRun whose launcher is a script, run by interpreter, that finds
    quorvel-launch on its PATH; options are the script's own."""

    def __init__(self, stage, interpreter, script, **kwargs):
        super().__init__(stage, [], **kwargs)
        self.interpreter = interpreter
        self.script = script

    def _start_launcher(self, env):
        tools = os.path.dirname(built_tool("QUORVEL_LAUNCH"))
        super()._start_launcher({**env, "PATH": tools + os.pathsep + env.get("PATH", "")})

    def _launch_argv(self):
        return [self.interpreter, "-c", self.script]
