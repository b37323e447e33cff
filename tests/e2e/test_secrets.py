"""The serial and reference numbers are a person's data: Quorvel sends them
to the billing server and puts them nowhere else, in no log, no file, no
window title and, once the page is requested, not in the program's arguments. The engine keeps its own log off, and its renderer runs in the
engine's sandbox whenever the program is not root."""

import os
import re
import subprocess
import time
import unittest

from harness import processes
from harness.run import Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

# Values no stand-in page, tool or file holds of its own accord.
SECRETS = [("the serial number", "/serial=", "QVSERIAL48213"),
           ("the reference number", "/reference=", "QVREF90377")]
# The engine's switches that turn its log on, and the file it would write.
LOG_SWITCHES = ("--enable-logging", "--log-file", "--v=", "--vmodule")
ENGINE_LOG = "chrome_debug.log"
LARGEST_FILE = 64 << 20  # the engine's caches are smaller; a bigger file is no log
ORDINARY_USER = "nobody"
SECCOMP_FILTER = "2"  # /proc/<pid>/status Seccomp: 2 is a system-call filter
NAMESPACES = ("user", "pid", "net")


def files_under(*folders, since=0.0, besides=()):
    """The regular files under folders changed at or after since, not under besides."""
    for folder in folders:
        for top, dirs, names in os.walk(folder):
            dirs[:] = [d for d in dirs if os.path.join(top, d) not in besides]
            for name in names:
                path = os.path.join(top, name)
                try:
                    info = os.lstat(path)
                except OSError:
                    continue
                if os.path.isfile(path) and not os.path.islink(path) and info.st_mtime >= since:
                    yield path, info.st_size


def holding(secret, paths):
    """The paths whose bytes contain secret."""
    found = []
    for path, size in paths:
        if size > LARGEST_FILE:
            continue
        try:
            with open(path, "rb") as f:
                if secret.encode() in f.read():
                    found.append(path)
        except OSError:
            continue
    return found


def window_titles(run):
    """WM_NAME and _NET_WM_NAME of every window on the display."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=run.windows.env, text=True,
                          capture_output=True, check=True, timeout=30).stdout
    titles = []
    for window in re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.M):
        names = subprocess.run(["xprop", "-id", window, "WM_NAME", "_NET_WM_NAME"],
                               env=run.windows.env, text=True, capture_output=True,
                               check=False, timeout=30).stdout
        titles += re.findall(r"= (\".*\")$", names, re.M)
    return titles


def _is_zygote(pid):
    words = " ".join(processes.command_line(pid)).split()
    return bool(words) and os.path.basename(words[0]) == processes.ENGINE_HELPER \
        and "--type=zygote" in words


def renderers(run):
    """The engine's renderers below the program, sandboxed or not. Inside the
    sandbox the engine's zygote is the first process of a namespace of its
    own, forks the zygote proper, and that one the renderers, which keep the
    zygote's command line; outside, renderers say --type=renderer."""
    sandboxed = [pid for pid in processes.descendants(run.pid)
                 if _is_zygote(pid) and _is_zygote(processes.parent(pid) or 0)
                 and _is_zygote(processes.parent(processes.parent(pid) or 0) or 0)]
    return processes.engine_renderers(run.pid) + sandboxed


def engine_processes(run):
    return [run.pid, *processes.descendants(run.pid)]


def status_fields(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        return dict(line.split(":\t", 1) for line in f.read().splitlines() if ":\t" in line)


def namespace(pid, kind):
    return os.readlink(f"/proc/{pid}/ns/{kind}")


class SecretsTest(StageTestCase):
    def test_the_number_goes_to_the_server_and_nowhere_else(self):
        for what, option, secret in SECRETS:
            with self.subTest(what):
                started = time.time()
                with Run(self.stage, [option + secret]) as run:
                    frame = run.frame_once_painted()
                    titles = window_titles(run)
                    # Every user can read a process's arguments (/proc, ps).
                    readable = [pid for pid in engine_processes(run)
                                if any(secret in arg for arg in processes.command_line(pid))]
                    switches = [arg for pid in engine_processes(run)
                                for arg in processes.command_line(pid)
                                if arg.startswith(LOG_SWITCHES)]
                    run.windows.send_keys(frame, "alt+F4")
                    run.wait_end()
                    # The run's folder is the harness's: the server's log and
                    # the launcher's output, read as such.
                    sent = [r for r in run.page_requests() if secret.encode() in r[2]]
                    written = holding(secret, files_under(
                        run.home.path, "/tmp", "/dev/shm", since=started, besides=(run.dir,)))
                    logs = [path for path, _ in files_under(run.home.path, run.dir)
                            if os.path.basename(path) == ENGINE_LOG]
                    printed = [name for name, text in (("stdout", "\n".join(run.lines())),
                                                       ("stderr", run.stderr()))
                               if secret in text]
                self.assertEqual(len(sent), 1, "the number never reached the server")
                self.assertEqual(written, [], "files holding the number")
                self.assertEqual(printed, [], "the program's output holds the number")
                self.assertEqual([t for t in titles if secret in t], [], titles)
                self.assertEqual(readable, [], "processes whose arguments hold the number")
                self.assertEqual((switches, logs), ([], []), "the engine's log is on")

    def test_renderer_runs_sandboxed_for_an_ordinary_user(self):
        with Run(self.stage, ["/serial=AB12CD"], user=ORDINARY_USER) as run:
            run.frame_once_painted()
            found = wait_until(lambda: renderers(run), "the engine's renderer")
            sandboxes = [(status_fields(pid)["Seccomp"].strip(),
                          status_fields(pid)["NoNewPrivs"].strip(),
                          [kind for kind in NAMESPACES
                           if namespace(pid, kind) != namespace(run.pid, kind)],
                          "--no-sandbox" in processes.command_line(pid))
                         for pid in found]
            self.assertEqual(sandboxes, [(SECCOMP_FILTER, "1", list(NAMESPACES), False)]
                             * len(found), run.stderr()[-2000:])


if __name__ == "__main__":
    unittest.main()
