"""Quorvel's start as a launcher makes it: the request for the payment guide
page that the command line gives, a document name that is not there, and
the framework's DDE start."""

import unittest

from harness.billing_server import GUIDE_PATH
from harness.run import Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

FORM = "application/x-www-form-urlencoded"
HIGH_BYTES = bytes(range(0x80, 0x100))

# (what, the program's options, method, body, its Content-Type headers)
REQUESTS = [
    ("a serial number is POSTed as a form", ["/serial=AB12CD"],
     "POST", b"serial=AB12CD", [FORM]),
    ("no number: the page is fetched plainly", [], "GET", b"", []),
    ("a reference number when there is no serial", ["/reference=R77"],
     "POST", b"reference=R77", [FORM]),
    ("the serial number wins over the reference", ["/reference=R77", "/serial=S1"],
     "POST", b"serial=S1", [FORM]),
    # Each word after a blank is a flag to the framework (it starts with
    # "-"): one that is not would name a document to open.
    ("the value goes into the body byte for byte",
     [b"/serial=A&B+C=D -" + HIGH_BYTES + b" -F"],
     "POST", b"serial=A&B+C=D -" + HIGH_BYTES + b" -F", [FORM]),
]

MISSING_DOCUMENT_TEXT = "CD 파일을 찾을 수 없습니다."


def content_types(request):
    return [value for name, value in request["headers"] if name.lower() == "content-type"]


class StartupTest(StageTestCase):
    def test_requests_the_guide_page_with_the_launch_number(self):
        for what, options, method, body, types in REQUESTS:
            with self.subTest(what), Run(self.stage, options) as run:
                run.wait_painted()
                self.assertEqual(run.page_requests(), [(method, GUIDE_PATH, body)])
                self.assertEqual(content_types(run.requests()[0]), types)

    def test_blank_in_a_value_names_a_document_that_is_not_there(self):
        # Unquoted, the blank splits the value: the framework takes "CD" for
        # a document to open, and the working directory holds no such file.
        with Run(self.stage, ["/serial=AB", "CD"], accessible=True) as run:
            box = wait_until(lambda: next(iter(run.top_levels()), None),
                             "the program's first window")
            self.assertEqual(run.windows.name(box), "Quorvel")
            self.assertEqual(wait_until(run.message_boxes, "the message box's text"),
                             [("Quorvel", [MISSING_DOCUMENT_TEXT])])
            run.windows.send_keys(box, "Return")
            lines = run.wait_end()
            self.assertEqual(len(lines), 1, lines)
            self.assertRegex(lines[0], r"^exited status=[1-9]\d*$")
            self.assertEqual(run.shown_windows(), [box], "the frame was shown")
            self.assertEqual(run.requests(), [])

    def test_dde_start_shows_nothing_and_ends(self):
        with Run(self.stage, ["/dde"]) as run:
            self.assertEqual(run.wait_end(), ["exited status=0"])
            self.assertEqual(run.shown_windows(), [])
            self.assertEqual(run.requests(), [])


if __name__ == "__main__":
    unittest.main()
