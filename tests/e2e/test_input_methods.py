"""Quorvel under the Korean input methods that payers' desktops run: ibus
with ibus-hangul (which hands the keys it does not compose back to the
program) and fcitx5 with fcitx5-hangul. Hangul composed into the page's
field arrives as typed, Latin typing still works, and every way to refresh
or go back gets its one box, in Hangul mode and in Latin mode, with the
focus in the field and on the page; a syllable half typed in the field is
committed before the box."""

import unittest

from harness.input_method import KEY_HANGUL_MODE
from harness.run import Run
from harness.stage import StageTestCase
from harness.waiting import wait_until
from test_program_view import BACK_AND_FORWARD, BACK_REFUSED, BEFORE_NEW_DOCUMENT, one_box, refuse

# Every refusal route of the view's tests, with the text of its box.
REFUSAL_ROUTES = [(key, text) for key, text in BEFORE_NEW_DOCUMENT if key] + \
    [(back, BACK_REFUSED) for back, _ in BACK_AND_FORWARD]

# The 2-set keyboard's keys for 한 and for a syllable left half typed, 하,
# and the key that follows it once it has been committed: a new syllable
# ㄴ, where the uncommitted 하 would have become 한.
HAN_KEYS, HAN = "gks", "한"
HALF_KEYS, AFTER_HALF = "gk", "s"
HALF_COMMITTED = "하ㄴ"
# Each mode: whether the Hangul key turns it on, and what those keys type.
MODES = {"hangul": (True, HAN, HALF_COMMITTED), "latin": (False, HAN_KEYS, "gks")}
FOCUS = ("field", "page")


class InputMethodCase:
    """The tests, for the input method kind of the class (harness.input_method.KINDS)."""

    kind = None

    def start(self, run, mode):
        """The frame, once the page is painted and the field has the focus in mode."""
        frame = run.frame_once_painted()
        run.windows.click(frame, *run.places()["field"])
        if MODES[mode][0]:
            run.windows.send_keys(frame, KEY_HANGUL_MODE)
        return frame

    def type_and_wait(self, run, frame, keys, value):
        """Types keys into the field, one at a time, until the field holds value."""
        run.windows.send_keys(frame, *keys)
        wait_until(lambda: run.reports("field")[-1:] == [value],
                   f"the field to hold {value!r} after {keys!r}, not {run.reports('field')[-1:]}")

    def test_hangul_and_latin_arrive_in_the_field_as_typed(self):
        with Run(self.stage, ["/serial=AB12CD"], input_method=self.kind) as run:
            frame = self.start(run, "hangul")
            self.type_and_wait(run, frame, "gksrmf", "한글")
            run.windows.send_keys(frame, KEY_HANGUL_MODE)
            self.type_and_wait(run, frame, "qv7", "한글qv7")

    def test_every_refusal_route_gives_one_box(self):
        for mode in MODES:
            for focus in FOCUS:
                with self.subTest(mode=mode, focus=focus), \
                        Run(self.stage, ["/serial=AB12CD"], accessible=True,
                            input_method=self.kind) as run:
                    self._refuse_every_route(run, mode, focus)

    def _refuse_every_route(self, run, mode, focus):
        _, han, half_committed = MODES[mode]
        frame = self.start(run, mode)
        # The mode is on when its keys type what it types.
        self.type_and_wait(run, frame, HAN_KEYS, han)
        value = han
        if focus == "page":
            run.windows.click(frame, *run.places()["word"])
            run.wait_reports("field-left")
        for route, text in REFUSAL_ROUTES:
            # A pointer's button clicks on the page, outside the field: a
            # syllable is typed across keys only.
            typing = focus == "field" and isinstance(route, str)
            with self.subTest(route=route):
                if typing:
                    run.windows.send_keys(frame, *HALF_KEYS)
                    focused = len(run.reports("field-focus"))
                self.assertEqual(refuse(run, frame, route), one_box(text))
                if typing:
                    # The box took the focus; the next key is for the field
                    # once the field has it again.
                    run.wait_reports("field-focus", focused + 1)
                    value += half_committed
                    self.type_and_wait(run, frame, AFTER_HALF, value)


class IbusHangulTest(InputMethodCase, StageTestCase):
    kind = "ibus"


class Fcitx5HangulTest(InputMethodCase, StageTestCase):
    kind = "fcitx5"


if __name__ == "__main__":
    unittest.main()
