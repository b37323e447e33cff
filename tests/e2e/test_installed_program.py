"""Quorvel installed under a prefix and started as a desktop menu starts it:
the command of its menu entry, found on PATH, with no launcher and no
number, shows the guide page and closes cleanly."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

from harness.billing_server import GUIDE_PATH
from harness.run import Run
from harness.stage import StageTestCase

ENTRY = os.path.join("share", "applications", "quorvel.desktop")


def menu_command(entry):
    """The entry's Exec= as argv, without the field codes (%f, %U, ...) that a
    menu fills in only for files it opens."""
    with open(entry, encoding="utf-8") as f:
        exec_line = next(line for line in f if line.startswith("Exec="))[len("Exec="):]
    return [word for word in shlex.split(exec_line) if not word.startswith("%")]


class InstalledProgramTest(StageTestCase):
    def setUp(self):
        self.prefix = tempfile.mkdtemp(prefix="quorvel-prefix-")
        self.addCleanup(shutil.rmtree, self.prefix, ignore_errors=True)
        subprocess.run(["cmake", "--install", os.environ["QUORVEL_BUILD_DIR"], "--prefix",
                        self.prefix], check=True, stdout=subprocess.DEVNULL)

    def test_menu_entry_starts_the_program(self):
        program, *options = menu_command(os.path.join(self.prefix, ENTRY))
        installed = shutil.which(program, path=os.path.join(self.prefix, "bin"))
        self.assertIsNotNone(installed, f"{program} is not in the prefix's bin")
        with Run(self.stage, options, own_handle=True, program=installed) as run:
            frame = run.frame_once_painted()
            self.assertEqual(run.page_requests(), [("GET", GUIDE_PATH, b"")])
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), ["exited status=0"])


if __name__ == "__main__":
    unittest.main()
