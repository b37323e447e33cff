"""Quorvel's browser view: it keeps the user on the payment guide page
(refresh and back are refused with a message, while the page's own back and
the ways forward work), asks for the page again on the new-document key,
opens the page's pop-up in a window of its own, and refuses a server whose
certificate does not check out."""

import unittest

from harness.billing_server import GUIDE_PATH, SECOND_PATH
from harness.run import GUIDE_POST, SERIAL, Run, Server
from harness.stage import StageTestCase
from harness.tls import ISSUES
from harness.waiting import wait_until

SECOND_GET = ("GET", SECOND_PATH, b"")
SECOND_TITLE = "다음 안내"
FORM = "application/x-www-form-urlencoded"
REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
BACK_REFUSED = "현재 창에서는 뒤로가기 기능을 이용 하실수 없습니다..."

# (what the user does before the new-document key: an xdotool key, or a
# pointer button by its X11 number, or nothing; the text of the one message
# box it brings)
BEFORE_NEW_DOCUMENT = [
    (None, None),
    ("F5", REFRESH_REFUSED),
    ("shift+F5", REFRESH_REFUSED),
    ("ctrl+F5", REFRESH_REFUSED),
    ("alt+F5", REFRESH_REFUSED),
    ("ctrl+r", REFRESH_REFUSED),
    ("XF86Refresh", REFRESH_REFUSED),
    ("XF86Reload", REFRESH_REFUSED),
    ("alt+Left", BACK_REFUSED),
]
# The notice in place of the engine's question whether to send the form
# again, back on the posted page.
RESUBMISSION = ("이 페이지는 입력한 정보를 보내어 받은 페이지라서 다시 표시할 수 없습니다. "
                "페이지를 다시 요청해 주십시오.")
RESUBMISSION_NOTICE = [RESUBMISSION, "페이지 다시 요청하기", "보던 페이지로 돌아가기"]
# (the notice's link, the keys that follow it, the page it brings, the page
# requests then)
RESUBMISSION_WAYS_ON = [
    ("request again", ["Tab", "Return"], "guide", [GUIDE_POST, SECOND_GET, GUIDE_POST]),
    ("forward", ["Tab", "Tab", "Return"], "second", [GUIDE_POST, SECOND_GET, SECOND_GET]),
]
# Every way back, and a way forward to try after it: the keys, the
# keyboard's Back and Forward keys, the mouse's back and forward buttons.
BACK_AND_FORWARD = [("alt+Left", "alt+Right"), ("XF86Back", "XF86Forward"), (8, 9)]


def one_box(text):
    """What refuse() gives for one message box with text (none for None): its
    window's title, then what the accessibility bus shows of it."""
    return [("Quorvel", [("Quorvel", [text])])] if text else []


def other_window(run, frame):
    return next((w for w in run.top_levels() if w != frame), None)


def box_or_frame(run, frame):
    """("box", window) when another window of the program is up, ("frame",
    None) once the frame is active again, else None."""
    box = other_window(run, frame)
    if box:
        return ("box", box)
    return ("frame", None) if run.windows.active_window() == frame else None


def refuse(run, frame, route):
    """Gives the frame route (see Windows.give) and dismisses each message box
    it brings, as (the box window's title, the program's message boxes then);
    with route None, nothing."""
    if route is None:
        return []
    run.windows.give(frame, route)
    box = wait_until(lambda: other_window(run, frame), f"a message box after {route}")
    boxes = []
    while box:
        boxes.append((run.windows.name(box),
                      wait_until(run.message_boxes, "the message box's text")))
        run.windows.send_keys(box, "Return")
        wait_until(lambda: box not in run.top_levels(), "the message box to go")
        box = wait_until(lambda: box_or_frame(run, frame), "the frame to be active again")[1]
    return boxes


def renew_page(run, frame):
    """Ctrl+N, the frame's new-document key, with the frame active: the guide
    page comes again. Once it is painted, whatever earlier keys set going
    has happened; a window coming up instead ends the wait too."""
    painted = run.painted("guide")
    run.windows.send_keys(frame, "ctrl+n")
    wait_until(lambda: run.painted("guide") > painted or other_window(run, frame),
               "the guide page again after Ctrl+N")


def content_types(request):
    return [value for name, value in request["headers"] if name.lower() == "content-type"]


class BrowserViewTest(StageTestCase):
    def test_refresh_and_back_keys_are_refused_once_each_and_ctrl_n_posts_again(self):
        for key, text in BEFORE_NEW_DOCUMENT:
            with self.subTest(key), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                boxes = refuse(run, frame, key)
                renew_page(run, frame)
                guide = [r for r in run.requests() if r["path"] == GUIDE_PATH]
                self.assertEqual((boxes, run.page_requests(), [content_types(r) for r in guide]),
                                 (one_box(text), [GUIDE_POST, GUIDE_POST], [[FORM], [FORM]]))

    def test_back_is_refused_on_the_second_page_and_the_page_own_back_and_forward_work(self):
        for back, forward in BACK_AND_FORWARD:
            with self.subTest(back=back, forward=forward), \
                    Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                run.windows.send_keys(frame, "Tab", "Return")  # the link, first in tab order
                run.wait_painted("second")
                boxes = refuse(run, frame, back)
                # The second page's button reports before it goes back: a
                # report means the page was still there after the way back.
                # Back on the posted page, the engine asks before posting
                # again, so the server sees nothing until the way forward.
                run.windows.click(frame, *run.places()["history-back"])
                run.wait_reports("history-back")
                run.wait_page_other_than(SECOND_TITLE)
                run.windows.give(frame, forward)
                run.wait_painted("second", 2)
                self.assertEqual((boxes, run.page_requests()),
                                 (one_box(BACK_REFUSED), [GUIDE_POST, SECOND_GET, SECOND_GET]))

    def test_the_page_own_back_to_the_posted_page_gets_a_notice_whose_links_lead_on(self):
        for way, key_names, page, expected in RESUBMISSION_WAYS_ON:
            with self.subTest(way), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                run.windows.send_keys(frame, "Tab", "Return")  # the link, first in tab order
                run.wait_painted("second")
                run.windows.click(frame, *run.places()["history-back"])
                notice = wait_until(lambda: next((texts for _, texts in run.pages()
                                                  if RESUBMISSION in texts), None),
                                    "the notice back on the posted page")
                boxes = refuse(run, frame, "F5")
                run.windows.send_keys(frame, *key_names)
                run.wait_painted(page, 2)
                guide = [r for r in run.requests() if r["path"] == GUIDE_PATH]
                self.assertEqual((notice, boxes, run.page_requests()),
                                 (RESUBMISSION_NOTICE, one_box(REFRESH_REFUSED), expected))
                self.assertEqual([r["headers"] for r in guide], [guide[0]["headers"]] * len(guide))

    def test_popup_opens_a_window_of_its_own_that_closes_alone(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            run.windows.send_keys(frame, "Tab", "Tab", "Return")  # the pop-up button
            popup = wait_until(lambda: other_window(run, frame), "the pop-up window")
            run.wait_painted("popup")
            run.windows.send_keys(popup, "Tab", "Return")  # its close button
            wait_until(lambda: popup not in run.top_levels(), "the pop-up to close")
            self.assertEqual(run.top_levels(), [frame])
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])

    def test_bad_certificate_gets_no_request(self):
        for kind in (k for k in ISSUES if k != "good"):
            with self.subTest(kind), \
                    Run(self.stage, [SERIAL], server=Server(certificate=kind)) as run:
                frame = run.frame()
                wait_until(lambda: run.server.refused_handshakes() or run.requests(),
                           "the engine to answer the certificate")
                run.command("exit")
                self.assertEqual(run.wait_end(), ["closing reason=1", "exited status=0"])
                self.assertEqual(run.requests(), [], "a request got through")
                self.assertEqual(run.shown_windows(), [frame], "something offered to proceed")


if __name__ == "__main__":
    unittest.main()
