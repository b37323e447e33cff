"""The programs under test: where the build put them, the environment the
harness gives them, their start with their output kept and the wait for
their end."""

import os
import subprocess

from .waiting import WaitTimeout

TOOL_SECONDS = 30

# Variables of the user's session that would let a program reach outside the
# test's display and HOME.
SESSION_VARIABLES = ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY",
                     "QTWEBENGINE_CHROMIUM_FLAGS")


def built_tool(variable):
    """The path of a program the build made, which CTest passes in variable."""
    path = os.environ.get(variable)
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError(f"{variable} must name a built program (CTest sets it): {path!r}")
    return path


def program_env(display, home, **extra):
    """The environment of a program under test: the test's display and HOME,
    and what the display's session gives its programs (its session_env), then
    extra's variables; a variable given as None is unset."""
    env = {name: value for name, value in os.environ.items() if name not in SESSION_VARIABLES}
    env["DISPLAY"] = display.name
    env.update(home.env)
    env["QT_QPA_PLATFORM"] = "xcb"
    # The tests read all that Qt and the engine say (X errors among it),
    # which a user's run keeps quiet.
    env["QUORVEL_DIAGNOSTICS"] = "1"
    # No session bus unless extra names one: without an address libdbus forks
    # to look for one (autolaunch), and the forked copy of a program built
    # with AddressSanitizer can hang before its exec, and the program with it.
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(home.path, "no-session-bus")
    env.update(getattr(display, "session_env", None) or {})
    env.update(extra)
    return {name: value for name, value in env.items() if value is not None}


def start(processes, argv, env, log_dir, name):
    """Starts argv with its output in log_dir/<name>.out and .err; returns the Popen."""
    with open(os.path.join(log_dir, f"{name}.out"), "wb") as out, \
            open(os.path.join(log_dir, f"{name}.err"), "wb") as err:
        return processes.start(argv, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=err)


def wait_exit(process, what, seconds):
    """The exit status of process; WaitTimeout if it is still running after seconds."""
    try:
        return process.wait(seconds)
    except subprocess.TimeoutExpired as error:
        raise WaitTimeout(f"gave up after {seconds} s waiting for {what} to end") from error
