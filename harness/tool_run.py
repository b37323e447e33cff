"""Runs of the real program started through quorvel-launch, as a launcher
without a window of its own starts it: the tool itself, or a script that
calls it by name."""

import os
import re

from . import processes
from .program import built_tool
from .session import START_SECONDS, Run
from .waiting import wait_until

READY = re.compile(r"^ready frame=(\d+) view=(\d+)$")


class ToolRun(Run):
    """A Run whose launcher is quorvel-launch, finding the program through
    QUORVEL_PROGRAM; launcher_window is read off the program's /hwnd=."""

    def _start_launcher(self, env):
        env, program = self._launched_program(env)
        self._start_process(self._launch_argv(), {**env, "QUORVEL_PROGRAM": program})
        self.pid, handle = wait_until(lambda: self._program_and_handle(), "the program",
                                      START_SECONDS)
        self.launcher_window = int(handle)

    def _launch_argv(self):
        return [built_tool("QUORVEL_LAUNCH"), *self.launcher_options, *self.options]

    def _program_and_handle(self):
        for pid in processes.descendants(self.launcher.pid):
            for arg in processes.command_line(pid)[1:2]:
                if arg.startswith("/hwnd="):
                    return pid, arg.split("=", 1)[1]
        return None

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
