"""A fee paid as payers pay it: from the guide page to the billing site's
payment page, the card typed in the payment gateway's pop-up on another
origin (a Hangul name too), the result handed back to the billing origin in
each of the gateway's ways, the receipt in the main window, and the
receipt's own close button ending the visit with one notification."""

import unittest

from harness import billing_server
from harness.billing_server import BILLING_ORIGIN, RESULT_PATH
from harness.run import SERIAL, Run
from harness.stage import StageTestCase

CARD = "4111111111111111"
HOLDER = "홍길동"
PAY_TITLE = "카드 납부"
RECEIPT_TITLE = "납부 영수증"
CLOSED_BY_THE_PAGE = ["closing reason=0", "exited status=0"]

# (the gateway's way of handing the result back, the pages the pop-up shows
# before the card can be paid with)
JOURNEYS = [
    ("message", ["card"]),
    ("form", ["card"]),
    ("location", ["card"]),
    ("secure3d", ["card", "challenge"]),
]


def header(record, name):
    return next((value for key, value in record["headers"] if key.lower() == name), None)


def results(run):
    """The results that reached the billing site: (host, fields) each."""
    return [(header(r, "host"), billing_server.form_fields(r["path"], billing_server.body_of(r)))
            for r in run.requests() if r["path"].split("?", 1)[0] == RESULT_PATH]


def type_into(run, window, element, text):
    run.windows.click(window, *run.places()[element])
    run.windows.type_text(text)


class PaymentJourneyTest(StageTestCase):
    def test_each_way_of_handing_back_ends_on_the_receipt_whose_button_closes(self):
        for way, gateway_pages in JOURNEYS:
            with self.subTest(way), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                run.windows.click(frame, *run.places()["pay"])
                run.wait_painted("pay")
                run.windows.click(frame, *run.places()[f"pay-{way}"])
                popup = run.wait_window([frame], "the gateway's pop-up")
                for page in gateway_pages:
                    run.wait_painted(page)
                type_into(run, popup, "card", CARD)
                type_into(run, popup, "holder", HOLDER)
                run.windows.click(popup, *run.places()["pay"])
                run.wait_window_gone(popup, "the gateway's pop-up to close")
                run.wait_painted("receipt")
                shown, _ = run.wait_page_other_than(PAY_TITLE)
                run.windows.click(frame, *run.places()["close"])
                self.assertEqual(run.wait_end(), CLOSED_BY_THE_PAGE, run.stderr()[-2000:])
                self.assertEqual(results(run), [(BILLING_ORIGIN.split("//")[1],
                                                 {"way": way, "card": CARD, "holder": HOLDER})])
                self.assertEqual(shown, RECEIPT_TITLE)


if __name__ == "__main__":
    unittest.main()
