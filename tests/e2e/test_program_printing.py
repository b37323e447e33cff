"""Printing and saving the receipt as a payer does: the page printed to a
PDF file from the main window and from a pop-up, through Qt's print dialog,
keeps its text (pdftotext reads it back); a print the engine cannot write
is told in the program's own words; a close as printing starts notifies
once, and the receipt asked for is still written, as it is when a pop-up
that prints it closes; a download is offered in the XDG download folder,
else in HOME, never in the working directory the launcher started the
program in."""

import os
import subprocess
import unittest

from harness.billing_server import RECEIPT, WORD
from harness.run import LOAD_SECONDS, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

PRINT_TITLE = "인쇄"  # Qt's own print dialog, in Qt's Korean
PRINT_FAILED = ("페이지를 인쇄하지 못했습니다. "
                "프린터와 저장할 파일의 위치를 확인한 뒤 다시 인쇄해 주십시오.")
# The print dialog's output file field, by its label's mnemonic ("출력
# 파일(F):"), the printer already being the dialog's one file printer,
# "파일로 인쇄(PDF)"; Return presses 인쇄(P).
# How long the dialog may take to go once answered and the program to end
# once it has printed: the engine's rendering of the PDF is heavy, and under
# the sanitizers with every other module running beside it, a close's usual
# wait is too short.
PRINTING_SECONDS = LOAD_SECONDS
OUTPUT_FILE_KEYS = ["alt+f", "ctrl+a"]
# The dialog asks before it overwrites a file; alt+y answers 예(Y).
OVERWRITE_KEYS = ["alt+y"]
# A file that takes no byte: the disk full, as the engine writes the PDF.
FULL_DISK = "/dev/full"
CLOSED_BY_USER = ["closing reason=2", "exited status=0"]
GUIDE_TEXTS = ["수수료 납부 안내", f"납부 번호: {WORD}"]
POPUP_TEXTS = ["납부 내역", "내역 인쇄"]


def click(element):
    """An action: a click on the element with that id in the last page painted."""
    return lambda run, window: run.windows.click(window, *run.places()[element])


def keys(*names):
    return lambda run, window: run.windows.send_keys(window, *names)


def the_frame(run, frame):
    return frame


def a_popup(run, frame):
    """The pop-up the guide page opens, opened the first time, once its page
    is painted."""
    opened = [window for window in run.top_levels() if window != frame]
    if opened:
        return opened[0]
    return run.open_window(frame, "popup", "popup", "the pop-up")


# (what, the window that prints given the frame, how it is asked to print,
# the texts the PDF must hold)
PRINTS = [
    ("the page's print button (window.print())", the_frame, click("print"), GUIDE_TEXTS),
    ("the print command (Ctrl+P)", the_frame, keys("ctrl+p"), GUIDE_TEXTS),
    ("a pop-up's print button", a_popup, click("print"), POPUP_TEXTS),
    ("a pop-up's Ctrl+P", a_popup, keys("ctrl+p"), POPUP_TEXTS),
]

# (what, how the program is closed as soon as printing starts, the launcher's output)
CLOSES_WHILE_PRINTING = [
    ("a close posted to the view", lambda run, frame: run.command("close-view"),
     ["closing reason=0", "exited status=0"]),
    ("the exit command", lambda run, frame: run.command("exit"),
     ["closing reason=1", "exited status=0"]),
    ("Alt+F4 on the frame", keys("alt+F4"), CLOSED_BY_USER),
]


def print_to_file(run, window, action, path, besides):
    """Asks window to print with action and answers the print dialog as a
    person would: the file's name typed into the output file field, then
    Return. The dialog's title. The run must be accessible."""
    action(run, window)
    dialog = run.wait_window(besides, "the print dialog")
    title = run.windows.name(dialog)
    run.windows.send_keys(dialog, *OUTPUT_FILE_KEYS)
    run.windows.type_text(path)
    # While the field's completion list is up it holds the keyboard, and a
    # key the X server hands it as it closes is lost: a person presses Return
    # once the field shows the name and the list has gone.
    wait_until(lambda: run.focused_texts_in_dialogs() == [path] and not run.popups(),
               "the file's name in the print dialog's field, and no completion list")
    run.windows.send_keys(dialog, "Return")
    return dialog, title


def pdf_text(path):
    """The text pdftotext reads from the PDF at path, once it is a whole PDF."""
    def read():
        if not os.path.isfile(path):
            return None
        done = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True)
        return done.stdout.decode() if done.returncode == 0 else None
    return wait_until(read, f"a whole PDF at {path}")


def holds_receipt(path):
    """Whether path is a file that holds the saved receipt; the engine's
    temporary files come and go as it saves."""
    try:
        with open(path, "rb") as f:
            return f.read() == RECEIPT.encode()
    except FileNotFoundError:
        return False


def receipt_copies(*folders):
    """The files under folders that hold the saved receipt."""
    return sorted(path for folder in folders for parent, _, names in os.walk(folder)
                  for path in (os.path.join(parent, name) for name in names)
                  if holds_receipt(path))


def user_dirs(line):
    """A Run's prepare: the HOME's user-dirs.dirs holding line, {home} the
    HOME's path (None: no file)."""
    def prepare(run):
        if line is not None:
            path = os.path.join(run.home.env["XDG_CONFIG_HOME"], "user-dirs.dirs")
            with open(path, "w", encoding="utf-8") as f:
                f.write("# the user's folders\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                        f"{line.format(home=run.home.path)}\n")
    return prepare


# (what, the line of user-dirs.dirs (None: no file), the folder the
# download lands in, given the Run)
DOWNLOAD_FOLDERS = [
    ("a download folder named under $HOME, not there yet",
     'XDG_DOWNLOAD_DIR="$HOME/받은 파일"', lambda run: os.path.join(run.home.path, "받은 파일")),
    ("a download folder named by its absolute path",
     'XDG_DOWNLOAD_DIR="{home}/내려받기"', lambda run: os.path.join(run.home.path, "내려받기")),
    ("user-dirs.dirs naming no download folder", "", lambda run: run.home.path),
    ("no user-dirs.dirs", None, lambda run: run.home.path),
]


class PrintingTest(StageTestCase):
    def test_a_page_printed_to_a_file_keeps_its_text(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            for row, (what, printer, action, texts) in enumerate(PRINTS):
                with self.subTest(what):
                    window = printer(run, frame)
                    path = run.path(f"receipt-{row}.pdf")
                    dialog, title = print_to_file(run, window, action, path,
                                                  run.shown_windows())
                    run.wait_window_gone(dialog, "the print dialog to close", PRINTING_SECONDS)
                    text = pdf_text(path)
                    self.assertEqual((title, [t for t in texts if t not in text]),
                                     (PRINT_TITLE, []), text)
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(PRINTING_SECONDS), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_a_print_the_engine_cannot_write_is_told_in_korean(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            dialog, _ = print_to_file(run, frame, click("print"), FULL_DISK, [frame])
            question = run.wait_window([frame, dialog], "the question to overwrite")
            run.windows.send_keys(question, *OVERWRITE_KEYS)
            boxes = wait_until(lambda: [b for b in run.message_boxes() if b[0] == "Quorvel"],
                               "the program's box saying printing failed")
            box = run.wait_window([frame], "the failure's box")
            run.windows.send_keys(box, "Return")
            run.wait_window_gone(box, "the failure's box to close")
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(boxes, [("Quorvel", [PRINT_FAILED])])
            self.assertEqual(run.wait_end(PRINTING_SECONDS), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_a_close_as_printing_starts_notifies_once_and_the_receipt_is_written(self):
        for what, close, expected in CLOSES_WHILE_PRINTING:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                path = run.path("receipt.pdf")
                dialog, _ = print_to_file(run, frame, click("print"), path, [frame])
                run.wait_window_gone(dialog, "the print dialog to close", PRINTING_SECONDS)
                close(run, frame)
                self.assertEqual(run.wait_end(PRINTING_SECONDS), expected, run.stderr()[-2000:])
                text = pdf_text(path)
                self.assertEqual([t for t in GUIDE_TEXTS if t not in text], [], text)

    def test_a_popup_closed_as_its_receipt_prints_still_writes_it(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            popup = a_popup(run, frame)
            path = run.path("popup-receipt.pdf")
            dialog, _ = print_to_file(run, popup, click("print"), path, run.shown_windows())
            run.wait_window_gone(dialog, "the print dialog to close", PRINTING_SECONDS)
            run.windows.send_keys(popup, "alt+F4")
            run.wait_window_gone(popup, "the pop-up to close")
            text = pdf_text(path)
            self.assertEqual(([t for t in POPUP_TEXTS if t not in text], run.top_levels()),
                             ([], [frame]), text)
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(PRINTING_SECONDS), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_a_download_lands_in_the_download_folder_never_the_working_directory(self):
        for what, line, folder in DOWNLOAD_FOLDERS:
            with self.subTest(what), Run(self.stage, [SERIAL], prepare=user_dirs(line)) as run:
                frame = run.frame_once_painted()
                run.windows.click(frame, *run.places()["download"])
                saving = run.wait_window([frame], "the save dialog")
                run.windows.send_keys(saving, "Return")
                run.wait_window_gone(saving, "the save dialog to close")
                # The engine saves into a temporary file, then renames it.
                target = os.path.join(folder(run), "receipt.txt")
                wait_until(lambda: holds_receipt(target), f"the receipt to be saved as {target}")
                self.assertEqual(receipt_copies(run.home.path, run.dir), [target])


if __name__ == "__main__":
    unittest.main()
