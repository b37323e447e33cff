"""Quorvel's context menu, as a user meets it on the payment guide page and
in its pop-up: the program's own menu in Korean, with editing commands only
(on a link also the copy of its address), whose commands work and never
send a request, reload, save or open a window."""

import unittest

from harness.billing_server import SECOND_PATH, WORD
from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

POPUP_TITLE = "납부 내역"
SECOND_ADDRESS = f"https://localhost{SECOND_PATH}"  # the tests' billing host

# The menu's commands as a screen reader reads them (the mnemonic's & left
# out), each with whether it can be chosen.
CUT, COPY, PASTE, SELECT_ALL, COPY_LINK = (
    "잘라내기(T)", "복사(C)", "붙여넣기(P)", "모두 선택(A)", "링크 주소 복사(E)")
ON_TEXT = [(CUT, False), (COPY, False), (PASTE, False), (SELECT_ALL, True)]
ON_SELECTION = [(CUT, False), (COPY, True), (PASTE, False), (SELECT_ALL, True)]
ON_LINK = ON_TEXT + [(COPY_LINK, True)]
# Their mnemonics, to choose them with the keyboard.
COPY_KEY, PASTE_KEY, COPY_LINK_KEY = "c", "p", "e"


def right_click(element):
    """An action: a right-click on the element with that id in the page shown."""
    return lambda run, window: run.windows.click(window, *run.places()[element], button=3)


def select_word_and_right_click(run, window):
    run.windows.click(window, *run.places()["word"], count=2)
    right_click("word")(run, window)


def keys(*names):
    return lambda run, window: run.windows.send_keys(window, *names)


# Plain text of the page, far enough apart that two clicks on them are never
# one double click.
CLEARING_SPOTS = ("received", "method")

# (where or how the menu is asked for, the action, the commands it must hold)
MENU_REQUESTS = [
    ("a right-click on the page's text", right_click("received"), ON_TEXT),
    ("a right-click on a selected word", select_word_and_right_click, ON_SELECTION),
    ("a right-click on a link", right_click("second"), ON_LINK),
    ("the Menu key", keys("Menu"), ON_TEXT),
    ("Shift+F10", keys("shift+F10"), ON_TEXT),
]


def open_menu(run, window, action, what):
    """Does action in window; the one menu it brings, once it is up."""
    action(run, window)
    menus = wait_until(run.menus, f"the context menu after {what}")
    return menus[0] if len(menus) == 1 else menus


def close_menu(run):
    run.windows.press("Escape")
    wait_until(lambda: not run.menus(), "the context menu to close")


def choose(run, window, action, key, what):
    """Opens the menu with action and chooses the command with mnemonic key."""
    open_menu(run, window, action, what)
    run.windows.press(key)
    wait_until(lambda: not run.menus(), f"the context menu to close after {key}")


def field_value(run, frame, count):
    """What the page's text field holds, once it has been left count times."""
    run.windows.click(frame, *run.places()["received"])
    return run.wait_reports("field-left", count)[-1]


class ContextMenuTest(StageTestCase):
    def start(self, run):
        frame = run.frame_once_painted()
        run.watch_menus()
        return frame

    def test_menu_holds_only_the_editing_commands_in_korean(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = self.start(run)
            for index, (what, action, expected) in enumerate(MENU_REQUESTS):
                with self.subTest(what):
                    # A click on the text leaves nothing selected or focused
                    # from the case before. Two keyboard cases can follow
                    # each other within a double click's time: their clicks
                    # land apart, or the second would select a word.
                    spot = CLEARING_SPOTS[index % len(CLEARING_SPOTS)]
                    run.windows.click(frame, *run.places()[spot])
                    menu = open_menu(run, frame, action, what)
                    close_menu(run)
                    self.assertEqual(menu, expected)
            self.assertEqual(run.page_requests(), [GUIDE_POST])
            self.assertEqual(run.shown_windows(), [frame])

    def test_popup_gets_the_same_menu(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = self.start(run)
            popup = run.open_window(frame, "popup", "popup", "the pop-up window")
            menu = open_menu(run, popup, right_click("close"), "a right-click in the pop-up")
            close_menu(run)
            self.assertEqual(menu, ON_TEXT)
            self.assertEqual(run.shown_windows(), [frame, popup])

    def test_copy_and_paste_from_the_menu_put_a_selected_word_in_the_field(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = self.start(run)
            choose(run, frame, select_word_and_right_click, COPY_KEY, "selecting a word")
            run.windows.click(frame, *run.places()["field"])
            choose(run, frame, right_click("field"), PASTE_KEY, "a right-click in the field")
            self.assertEqual(field_value(run, frame, 1), WORD)
            self.assertEqual(run.page_requests(), [GUIDE_POST])

    def test_copy_of_a_link_address_copies_it_and_does_not_follow_it(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = self.start(run)
            choose(run, frame, right_click("second"), COPY_LINK_KEY, "a right-click on the link")
            run.windows.click(frame, *run.places()["field"])
            run.windows.press("ctrl+v")
            self.assertEqual(field_value(run, frame, 1), SECOND_ADDRESS)
            self.assertEqual(run.page_requests(), [GUIDE_POST])


if __name__ == "__main__":
    unittest.main()
