"""Faulty and crowded surroundings: two instances at once, each with its own
launcher, and an X server that goes away under the program."""

import configparser
import os
import signal
import time
import unittest

from harness import processes
from harness.billing_server import GUIDE_PATH
from harness.run import SERIAL, Run
from harness.stage import Stage, StageTestCase
from harness.waiting import wait_until

GONE_SECONDS = 60  # generous: the program is expected to end well within a second
# What the profile holds before the two start, as the INI file spells its
# sections; each reads it and writes it back.
PROFILE = {"Recent%20File%20List": {"File1": "/tmp/receipt.html"}, "Settings": {"PreviewPages": "2"}}


def write_profile(run):
    os.makedirs(os.path.dirname(run.profile), exist_ok=True)
    profile = configparser.ConfigParser(interpolation=None)
    profile.optionxform = str
    profile.read_dict(PROFILE)
    with open(run.profile, "w", encoding="utf-8") as f:
        profile.write(f)


def read_profile(run):
    profile = configparser.ConfigParser(interpolation=None)
    profile.optionxform = str
    with open(run.profile, encoding="utf-8") as f:
        profile.read_file(f)
    return {name: dict(profile[name]) for name in profile.sections()}


class TwoInstancesTest(StageTestCase):
    def test_each_notifies_its_own_launcher_once_and_the_profile_stays_valid(self):
        # The second run shares the first one's HOME, so both write one
        # profile, and its server: only one can listen on the billing port.
        with Run(self.stage, [SERIAL], prepare=write_profile) as first, \
                Run(self.stage, ["/serial=EF34GH"], home=first.home, server=None) as second:
            frames = [run.frame() for run in (first, second)]
            first.wait_painted(count=2)
            self.assertNotEqual(frames[0], frames[1])
            self.assertCountEqual(first.page_requests(), [("POST", GUIDE_PATH, b"serial=AB12CD"),
                                                          ("POST", GUIDE_PATH, b"serial=EF34GH")])
            second.command("exit")
            self.assertEqual(second.wait_end(), ["closing reason=1", "exited status=0"])
            first.windows.send_keys(frames[0], "alt+F4")  # openbox's close key
            self.assertEqual(first.wait_end(), ["closing reason=2", "exited status=0"])
            self.assertEqual(read_profile(first), PROFILE)


class XServerGoneTest(StageTestCase):
    """On a display of its own, which the test kills."""

    def test_the_program_ends_when_the_x_server_is_killed(self):
        with Stage() as stage, Run(stage, [SERIAL]) as run:
            run.frame_once_painted()
            xvfb = stage.display.pids[0]
            killed = time.monotonic()
            os.kill(xvfb, signal.SIGKILL)
            # The launcher, an X client too, may go first: watch the program.
            wait_until(lambda: not processes.alive(run.pid), "the program to end",
                       GONE_SECONDS)
            print(f"the program ended {time.monotonic() - killed:.3f} s after Xvfb was killed")
            self.assertNotIn("closing reason=", "\n".join(run.lines()))


if __name__ == "__main__":
    unittest.main()
