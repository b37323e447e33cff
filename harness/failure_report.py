"""What a failed run leaves to read: the launcher's and the program's
standard error, what the accessibility bus shows of the program's windows,
the requests the stand-in server received, and a screenshot of the display,
so that a failure on a build machine can be understood without running it
again.

The texts go to the test's output; the files are kept in a folder of their
own under the build folder (QUORVEL_BUILD_DIR, else the system's temporary
folder), whose path is printed. Nothing is kept for a run that passed.
"""

import os
import shutil
import sys
import tempfile
import traceback

FOLDER = "e2e-failures"
# How much of the standard error the test's output carries; the file keeps all.
STDERR_TAIL = 6000


def _kept_folder():
    top = os.path.join(os.environ.get("QUORVEL_BUILD_DIR") or tempfile.gettempdir(), FOLDER)
    os.makedirs(top, exist_ok=True)
    return tempfile.mkdtemp(prefix="run-", dir=top)


def _copy(run, name, kept):
    if os.path.exists(run.path(name)):
        shutil.copy(run.path(name), kept)


def _page_state(run):
    """What the accessibility bus shows of the program's windows, as lines."""
    if not run.accessible:
        return ["(the run was not on the accessibility bus)"]
    lines = [f"{role} {title!r}: {texts}" for role, title, texts in run.dialogs()]
    for title, elements in run.page_elements():
        lines.append(f"page {title!r}:")
        lines += [f"  {role}: {name!r}" for role, name in elements]
    return lines or ["(no window of the program on the accessibility bus)"]


def _requests(run):
    return [f"{r['method']} {r['path']}" for r in run.requests()] or ["(none)"]


def _section(title, produce):
    """The lines of one part of the report; a part that cannot be read says why."""
    try:
        lines = produce()
    except Exception:  # the report must never hide the failure itself
        lines = traceback.format_exc().splitlines()
    return [f"--- {title}", *lines]


def _screenshot(run, kept):
    path = os.path.join(kept, "screen.png")
    run.windows.screenshot("root", path)
    return [path]


def write(run):
    """Writes the report of run, which failed, to stderr and to a kept folder."""
    kept = _kept_folder()
    for name in ("launcher.err", "launcher.out", "requests.log", "client-list"):
        _copy(run, name, kept)
    stderr = run.stderr() if os.path.exists(run.path("launcher.err")) else ""
    lines = [f"=== what the failed run left, kept in {kept}",
             *_section("standard error (last part)", lambda: stderr[-STDERR_TAIL:].splitlines()),
             *_section("the program's windows", lambda: _page_state(run)),
             *_section("requests the server received", lambda: _requests(run)),
             *_section("screenshot", lambda: _screenshot(run, kept)),
             "==="]
    with open(os.path.join(kept, "report.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    print("\n".join(lines), file=sys.stderr, flush=True)
