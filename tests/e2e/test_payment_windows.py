"""The windows a payer reads while paying: the boxes a page's script shows,
in the main window and in a pop-up, under the program's own title; a
pop-up's title, its page's and its host's as it navigates; a pop-up opened
by the gateway's pop-up, which stays when that one closes; and the gateway,
another origin, which cannot close the billing window."""

import unittest

from harness.billing_server import ALERT_TEXT, GATEWAY_HOST
from harness.run import SERIAL, Run
from harness.stage import StageTestCase

BOX_TITLE = "웹 페이지 메시지"
CLOSED_BY_USER = ["closing reason=2", "exited status=0"]


def open_guide_popup(run, frame):
    return run.open_window(frame, "popup", "popup", "the guide page's pop-up")


def open_gateway(run, frame):
    run.windows.click(frame, *run.places()["pay"])
    run.wait_painted("pay")
    return run.open_window(frame, "pay-message", "card", "the gateway's pop-up")


def to_issuer(run, popup):
    run.windows.click(popup, *run.places()["issuer-here"])
    run.wait_painted("issuer")


# (what, how the pop-up is opened, what is done in it, the title it has then)
POPUP_TITLES = [
    ("the guide page's pop-up", open_guide_popup, None, "납부 내역 - localhost"),
    ("the gateway's pop-up", open_gateway, None, f"카드 결제 - {GATEWAY_HOST}"),
    ("the gateway's pop-up on its next page", open_gateway, to_issuer,
     f"카드사 안내 - {GATEWAY_HOST}"),
]


def gateway_closes_opener(run, frame):
    """The gateway's pop-up calls opener.close(), then closes itself: a
    close of the billing window it had asked for would have come by then."""
    gateway = open_gateway(run, frame)
    places = run.places()
    run.windows.click(gateway, *places["close-opener"])
    run.wait_reports("opener-close")
    run.windows.click(gateway, *places["close"])
    run.wait_window_gone(gateway, "the gateway's pop-up to close")


def frame_closes_top(run, frame):
    """A frame of the 3-D Secure origin on the billing page calls
    top.close(); the page then answers a click of its own."""
    run.windows.click(frame, *run.places()["pay"])
    run.wait_painted("pay")
    run.windows.click(frame, *run.places()["frame-close"])
    run.wait_reports("top-close")
    run.open_window(frame, "pay-message", "card", "the gateway's pop-up")


# (what, how another origin tries to close the billing window, which has
# more than one history entry by then)
CLOSE_ATTEMPTS = [
    ("the gateway's pop-up, by opener.close()", gateway_closes_opener),
    ("a frame of the 3-D Secure origin, by top.close()", frame_closes_top),
]


class PaymentWindowsTest(StageTestCase):
    def test_a_box_in_a_pop_up_has_the_program_title_and_a_fixed_size(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            popup = open_guide_popup(run, frame)
            run.windows.click(popup, *run.places()["alert"])
            box = run.wait_window([frame, popup], "the pop-up's alert")
            hints = run.windows.normal_hints(box)
            shown = [(title, texts) for _, title, texts in run.dialogs()]
            run.windows.send_keys(box, "Return")
            run.wait_reports("alert")
            self.assertEqual(shown, [(BOX_TITLE, [ALERT_TEXT])])
            self.assertEqual(hints.get("program specified minimum size"),
                             hints.get("program specified maximum size"), hints)

    def test_a_pop_up_is_titled_with_its_page_and_host(self):
        for what, open_popup, then, expected in POPUP_TITLES:
            with self.subTest(what), Run(self.stage, [SERIAL]) as run:
                popup = open_popup(run, run.frame_once_painted())
                if then:
                    then(run, popup)
                self.assertEqual(run.windows.name(popup), expected)

    def test_a_pop_up_of_the_gateway_stays_when_the_gateway_closes(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            gateway = open_gateway(run, frame)
            gateway_places = run.places()
            issuer = run.open_window(gateway, "issuer", "issuer", "the issuer's pop-up",
                                     besides=[frame, gateway])
            run.windows.click(gateway, *gateway_places["close"])
            run.wait_window_gone(gateway, "the gateway's pop-up to close")
            run.windows.click(issuer, *run.places()["ping"])
            run.wait_reports("issuer")
            self.assertIn(issuer, run.top_levels())
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_another_origin_cannot_close_the_billing_window(self):
        for what, attempt in CLOSE_ATTEMPTS:
            with self.subTest(what), Run(self.stage, [SERIAL]) as run:
                frame = run.frame_once_painted()
                attempt(run, frame)
                run.windows.send_keys(frame, "alt+F4")
                self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])

if __name__ == "__main__":
    unittest.main()
