"""Quorvel's documents: the framework's open command (Ctrl+O and its file
dialog) and a document named on the command line, given files that cannot
be documents. The program runs as an ordinary user, as a launcher's user
would, so that a file without read permission is one. Each time, what could
not be opened is told in the framework's words and the program goes on: its
page stays, refresh is still refused and closing still notifies; on the
command line, it ends without asking for the page."""

import os
import unittest

from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

USER = "nobody"
REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
OPEN_DIALOG = "열기"
RECENT_FILE = b"File1="

# The framework's messages for a file it cannot open, "%1" the path.
ACCESS_DENIED = "%1 파일에 접근할 수 없습니다."
INVALID_FILE = "%1 파일에 잘못된 파일 핸들이 연결되었습니다."
BAD_PATH = "%1 파일의 경로가 올바르지 않습니다."
NOT_FOUND = "%1 파일을 찾을 수 없습니다."

# The files each run finds: one without read permission, a FIFO that nobody
# writes to, a folder holding a file, and a readable file whose name is not
# UTF-8; all the user's own.
LOCKED = b"locked.txt"
FIFO = b"pipe"
FOLDER = b"folder"
INSIDE = b"inside.txt"
NOT_UTF8 = b"receipt-\xff\xfe\xc0.txt"
MISSING_NOT_UTF8 = b"nothing-\xff.txt"

# A document named on the command line is relative to the working directory
# (a leading "/" would make it a flag); the files lie in the folder above it.
# (what, the name, the message with "%1" for the argument, or None: opened)
COMMAND_LINE = [
    ("a file without read permission", LOCKED, ACCESS_DENIED),
    ("a FIFO that nobody writes to", FIFO, INVALID_FILE),
    ("a folder", FOLDER, BAD_PATH),
    ("a missing file whose name is not UTF-8", MISSING_NOT_UTF8, NOT_FOUND),
    ("a readable file whose name is not UTF-8", NOT_UTF8, None),
]

# Through the open dialog: (what, the name in the documents folder, message).
DIALOG = [
    ("a file without read permission", LOCKED, ACCESS_DENIED),
    ("a FIFO that nobody writes to", FIFO, INVALID_FILE),
]


def lay_out(folder, ids):
    os.makedirs(os.path.join(folder, FOLDER), exist_ok=True)
    for name in (LOCKED, os.path.join(FOLDER, INSIDE), NOT_UTF8):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"whatever is in it")
    os.mkfifo(os.path.join(folder, FIFO))
    for name in (b"", FOLDER, LOCKED, os.path.join(FOLDER, INSIDE), NOT_UTF8, FIFO):
        os.chown(os.path.join(folder, name), *ids)
    os.chmod(os.path.join(folder, LOCKED), 0o200)


def documents(run):
    """The folder the open dialog is pointed at, in the user's HOME."""
    return os.path.join(os.fsencode(run.home.path), b"documents")


def lay_out_both(run):
    """The files, once in the run's folder and once in the documents folder."""
    lay_out(os.fsencode(run.dir), run.user_ids)
    lay_out(documents(run), run.user_ids)


def argument(name):
    return b"../" + name


def message(template, path):
    """A message as the box shows it: the path's bytes read as UTF-8."""
    return template.replace("%1", path.decode("utf-8", "replace"))


def as_bytes_value(path):
    """How the profile holds a path that is not UTF-8: as bytes, each one
    above ASCII escaped (none of the paths here has a hex digit after one)."""
    escaped = b"".join(bytes([b]) if b < 0x80 else b"\\x%02x" % b for b in path)
    return b"@ByteArray(" + escaped + b")"


def recent_file(run):
    """The first entry of the recent-file list as the profile holds it."""
    with open(run.profile, "rb") as f:
        lines = [line for line in f.read().splitlines() if line.startswith(RECENT_FILE)]
    return lines[0][len(RECENT_FILE):] if lines else None


def dismiss_box(run, besides):
    """The program's one message box, as message_boxes() gives it, then closed."""
    box = run.wait_window(besides, "a message box")
    texts = wait_until(run.message_boxes, "the message box's text")
    run.windows.send_keys(box, "Return")
    run.wait_window_gone(box, "the message box to go")
    return texts


class DocumentsTest(StageTestCase):
    def start(self, documents_named=()):
        # The serial number's value runs to the end of the line: a document
        # named after it would be part of it.
        return Run(self.stage, [*documents_named, SERIAL], accessible=True, user=USER,
                   prepare=lay_out_both)

    def assert_still_works(self, run, frame):
        """Refresh is still refused with its message, and closing notifies once."""
        run.windows.send_keys(frame, "F5")
        self.assertEqual(dismiss_box(run, {frame}), [("Quorvel", [REFRESH_REFUSED])])
        run.windows.send_keys(frame, "alt+F4")
        self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])

    def open_dialog(self, run, frame):
        """Ctrl+O in the frame: the framework's open dialog, once it is active."""
        run.windows.send_keys(frame, "ctrl+o")
        dialog = run.wait_window({frame}, "the open dialog")
        wait_until(lambda: run.windows.active_window() == dialog, "the open dialog to be active")
        self.assertEqual(run.windows.name(dialog), OPEN_DIALOG)
        return dialog

    @staticmethod
    def choose(run, path):
        """Types path into the dialog's name field and presses Return."""
        run.windows.type_text(os.fsdecode(path))
        run.windows.press("Return")

    @staticmethod
    def wait_in_folder(run, path):
        """Until the dialog shows the folder at path and its name field, empty,
        has the focus: the dialog empties the field as it changes folders,
        and a name typed before then is lost. A person waits as much."""
        shown = ("combo box", os.fsdecode(path))
        wait_until(lambda: any(shown in elements for _, _, elements in run.dialog_elements())
                   and run.focused_texts_in_dialogs() == [""],
                   "the open dialog in the folder, its name field empty")

    def test_command_line_document_that_cannot_be_opened_ends_the_start(self):
        for what, name, template in (case for case in COMMAND_LINE if case[2]):
            with self.subTest(what), self.start([argument(name)]) as run:
                self.assertEqual(dismiss_box(run, set()),
                                 [("Quorvel", [message(template, argument(name))])])
                lines = run.wait_end()
                self.assertEqual(len(lines), 1, lines)
                self.assertRegex(lines[0], r"^exited status=[1-9]\d*$")
                self.assertEqual(run.requests(), [])

    def test_command_line_document_whose_name_is_not_utf8_opens(self):
        with self.start([argument(NOT_UTF8)]) as run:
            frame = run.frame_once_painted()
            self.assertEqual(run.page_requests(), [GUIDE_POST])
            self.assert_still_works(run, frame)
            self.assertEqual(recent_file(run),
                             as_bytes_value(os.path.join(os.fsencode(run.dir), NOT_UTF8)))

    def test_open_dialog_reports_a_file_it_cannot_open(self):
        for what, name, template in DIALOG:
            with self.subTest(what), self.start() as run:
                frame = run.frame_once_painted()
                dialog = self.open_dialog(run, frame)
                path = os.path.join(documents(run), name)
                self.choose(run, path)
                self.assertEqual(dismiss_box(run, {frame, dialog}),
                                 [("Quorvel", [message(template, path)])])
                self.assertEqual(run.top_levels(), [frame], "the dialog stayed")
                self.assertEqual(run.page_requests(), [GUIDE_POST])
                self.assert_still_works(run, frame)

    def test_open_dialog_goes_into_a_folder_and_opens_a_file_there(self):
        with self.start() as run:
            frame = run.frame_once_painted()
            dialog = self.open_dialog(run, frame)
            folder = os.path.join(documents(run), FOLDER)
            self.choose(run, folder)
            self.wait_in_folder(run, folder)
            self.choose(run, INSIDE)
            wait_until(lambda: run.painted("guide") == 2
                       or set(run.top_levels()) - {frame, dialog},
                       "the page again, or a message box")
            self.assertEqual(run.top_levels(), [frame])
            self.assertEqual(run.page_requests(), [GUIDE_POST, GUIDE_POST])
            self.assert_still_works(run, frame)
            self.assertEqual(recent_file(run), os.path.join(documents(run), FOLDER, INSIDE))


if __name__ == "__main__":
    unittest.main()
