"""Quorvel's framework profile (the recent-file list, an INI file in the
user's configuration folder) when it is damaged, unreadable, not a file, or
in a folder that cannot be written. The program runs as an ordinary user,
so that permissions count, and opens a document, so that it has a new
recent-file list to save. Each time it starts and works (the page is asked
for, refresh is refused, closing notifies), and a profile it could not read
or could not replace whole is left exactly as it was."""

import contextlib
import os
import stat
import unittest

from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

USER = "nobody"
REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
# The document each run opens from the command line: in the run's folder,
# above the working directory.
DOCUMENT = b"paid.txt"
GOOD = b"[Recent%20File%20List]\nFile1=/old/one.txt\nFile2=/old/two.txt\n"
DAMAGED = b"\x01\x02\xff noise\n[Recent File List\nFile1=/old/one.txt\n"


def own(run, *paths):
    for path in paths:
        os.chown(path, *run.user_ids)


def folder_of(run):
    folder = os.path.dirname(run.profile)
    os.makedirs(folder)
    own(run, folder)
    return folder


def profile_file(content, mode=0o600):
    def make(run):
        folder_of(run)
        with open(run.profile, "wb") as f:
            f.write(content)
        own(run, run.profile)
        os.chmod(run.profile, mode)
    return make


def profile_folder(run):
    folder_of(run)
    os.mkdir(run.profile)
    own(run, run.profile)


def profile_fifo(run):
    folder_of(run)
    os.mkfifo(run.profile)
    own(run, run.profile)


def read_only_config(then):
    """then(run), and the configuration folders made read-only for the user."""
    def make(run):
        then(run)
        config = run.home.env["XDG_CONFIG_HOME"]
        for folder in (os.path.dirname(run.profile), config):
            if os.path.isdir(folder):
                os.chown(folder, 0, 0)
                os.chmod(folder, 0o555)
    return make


def no_profile(run):
    """Nothing at the profile's place."""


def describe(path):
    """What is at path: ("file", its bytes, its permissions), ("folder",),
    ("fifo",) or ("nothing",)."""
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        return ("nothing",)
    if stat.S_ISDIR(info.st_mode):
        return ("folder",)
    if stat.S_ISFIFO(info.st_mode):
        return ("fifo",)
    with open(path, "rb") as f:
        return ("file", f.read(), stat.S_IMODE(info.st_mode))


# (what, how the profile is laid out): each is left exactly as it was.
LEFT_ALONE = [
    ("damaged", profile_file(DAMAGED)),
    ("without read permission", profile_file(GOOD, 0o200)),
    ("a folder", profile_folder),
    ("a FIFO", profile_fifo),
    ("missing, in a read-only configuration folder", read_only_config(no_profile)),
    ("good, in a read-only configuration folder", read_only_config(profile_file(GOOD))),
]


def recent_files(run):
    """The profile's recent-file list, File1 first."""
    with open(run.profile, "rb") as f:
        lines = f.read().splitlines()
    entries = dict(line.split(b"=", 1) for line in lines if line.startswith(b"File"))
    return [entries[key] for key in sorted(entries)]


class ProfileTest(StageTestCase):
    @contextlib.contextmanager
    def worked_run(self, layout):
        """One run that opens DOCUMENT with the profile laid out by layout,
        and works: (the Run once the program has ended, what was at the
        profile's place before)."""
        before = []

        def prepare(run):
            document = os.path.join(run.dir, os.fsdecode(DOCUMENT))
            with open(document, "wb") as f:
                f.write(b"receipt")
            own(run, document)
            layout(run)
            before.append(describe(run.profile))

        with Run(self.stage, [b"../" + DOCUMENT, SERIAL], accessible=True, user=USER,
                 prepare=prepare) as run:
            frame = run.frame_once_painted()
            self.assertEqual(run.page_requests(), [GUIDE_POST])
            run.windows.send_keys(frame, "F5")
            box = run.wait_window({frame}, "the refusal's message box")
            self.assertEqual(wait_until(run.message_boxes, "the message box's text"),
                             [("Quorvel", [REFRESH_REFUSED])])
            run.windows.send_keys(box, "Return")
            run.wait_window_gone(box, "the message box to go")
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])
            yield run, before[0]

    def test_a_good_profile_gets_the_new_document_on_top(self):
        with self.worked_run(profile_file(GOOD)) as (run, _):
            self.assertEqual(recent_files(run), [os.path.join(os.fsencode(run.dir), DOCUMENT),
                                                 b"/old/one.txt", b"/old/two.txt"])

    def test_a_profile_that_cannot_be_read_or_replaced_is_left_as_it_was(self):
        for what, layout in LEFT_ALONE:
            with self.subTest(what), self.worked_run(layout) as (run, before):
                self.assertEqual(describe(run.profile), before)


if __name__ == "__main__":
    unittest.main()
