"""Quorvel's browser as a user meets it on the payment guide page: the page's
JavaScript dialogs and its leave-page question, printing, saving the
receipt, copying and pasting and the editing keys, and what the window
shows when the engine's renderer dies (with the offer to ask for the page
again) or the billing server cannot be reached."""

import os
import signal
import unittest

from harness import processes
from harness.billing_server import (ALERT_TEXT, CONFIRM_TEXT, GUIDE_PATH, PROMPT_DEFAULT,
                                    PROMPT_TEXT, RECEIPT, WORD)
from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

GUIDE_TITLE = "수수료 납부 안내"
REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
# The program's own title over the boxes a page's script shows, never its address.
SCRIPT_BOX_TITLE = "웹 페이지 메시지"
# What the engine asks when the page's close would leave a page that asks first.
LEAVE_QUESTION = "이 페이지를 떠나시겠습니까? 변경한 내용이 저장되지 않을 수 있습니다."
SAVE_TITLE = "다른 이름으로 저장"
PRINT_TITLE = "인쇄"  # Qt's own print dialog, in Qt's Korean
RENDERER_GONE = ("페이지를 표시하던 브라우저 프로세스가 종료되었습니다. "
                 "창을 닫은 뒤 다시 시도해 주십시오.")
REQUEST_AGAIN = "페이지 다시 요청하기"
RENDERER_NOTICE = [RENDERER_GONE, REQUEST_AGAIN]
# The notice's one link is first in tab order.
REQUEST_AGAIN_KEYS = ["Tab", "Return"]
NO_CONNECTION = ("결제 서버에 연결할 수 없습니다. 네트워크 연결을 확인한 뒤 "
                 "페이지를 다시 요청해 주십시오.")
CLOSED_BY_USER = ["closing reason=2", "exited status=0"]

# (the guide page's button, the keys that answer its dialog, the text the
# dialog must show, the name the page reports the answer under, the answer)
DIALOG_ANSWERS = [
    ("alert", ["Return"], ALERT_TEXT, "alert", True),
    ("confirm", ["Return"], CONFIRM_TEXT, "confirm", True),
    ("confirm", ["Escape"], CONFIRM_TEXT, "confirm", False),
    ("prompt", ["Return"], PROMPT_TEXT, "prompt", PROMPT_DEFAULT),
    ("prompt", ["ctrl+a", "k", "i", "m", "Return"], PROMPT_TEXT, "prompt", "kim"),
    ("prompt", ["Escape"], PROMPT_TEXT, "prompt", None),
]

# The frame's editing keys that have no command behind them: undo, both
# ways, and the panes the view does not have. In a text field they must
# change nothing.
IDLE_EDITING_KEYS = ["ctrl+z", "alt+BackSpace", "F6", "shift+F6"]
TYPED = "ab"
# The key a user presses next, as for a capital letter: it must do nothing
# more than itself, whatever key came before.
NEXT_KEY = "shift"


def click(element):
    """An action: a click on the element with that id in the page shown."""
    return lambda run, frame: run.windows.click(frame, *run.places()[element])


def keys(*names):
    return lambda run, frame: run.windows.send_keys(frame, *names)


# (what, how the window is closed once the renderer has died, the launcher's output)
CLOSES_AFTER_DEATH = [
    ("Alt+F4 on the frame", keys("alt+F4"), CLOSED_BY_USER),
    ("the exit command", lambda run, frame: run.command("exit"),
     ["closing reason=1", "exited status=0"]),
    ("a close request posted to the view", lambda run, frame: run.command("close-view"),
     ["closing reason=0", "exited status=0"]),
]

PRINT_WAYS = [("the page's print button (window.print())", click("print")),
              ("Ctrl+P", keys("ctrl+p"))]


def window_over_frame(run, frame, action, what):
    """Does action; the window of the program that then comes over the frame."""
    action(run, frame)
    return run.wait_window([frame], what)


def answer(run, window, key_names):
    run.windows.send_keys(window, *key_names)
    run.wait_window_gone(window, "the dialog to close")


def read_dialog(run, what):
    """The program's dialogs, once the accessibility bus shows one with text."""
    def with_text():
        dialogs = run.dialogs()
        return dialogs if any(texts for _, _, texts in dialogs) else None
    return wait_until(with_text, f"{what} on the accessibility bus")


def kill_renderers(run, before=()):
    """Kills the engine's renderers, once there are any not in before; their pids."""
    renderers = wait_until(lambda: [p for p in processes.engine_renderers(run.pid)
                                    if p not in before], "the engine's renderer")
    for pid in renderers:
        os.kill(pid, signal.SIGKILL)
    return [*before, *renderers]


def holds(path, data):
    """Whether path is a file whose bytes are data."""
    if not os.path.isfile(path):
        return False
    with open(path, "rb") as f:
        return f.read() == data


def files_holding(data, *folders):
    """The files under folders whose bytes are data."""
    return sorted(path for folder in folders for parent, _, names in os.walk(folder)
                  for path in (os.path.join(parent, name) for name in names)
                  if holds(path, data))


class BrowserTest(StageTestCase):
    def test_page_dialogs_show_the_page_text_under_the_program_title_and_give_the_answer_back(
            self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            for button, key_names, text, name, expected in DIALOG_ANSWERS:
                with self.subTest(f"{button}, answered with {' '.join(key_names)}"):
                    before = len(run.reports(name))
                    dialog = window_over_frame(run, frame, click(button), f"the {button} dialog")
                    shown = read_dialog(run, f"the {button} dialog")
                    hints = run.windows.normal_hints(dialog)
                    answer(run, dialog, key_names)
                    answers = run.wait_reports(name, before + 1)[before:]
                    self.assertEqual(([(title, texts) for _, title, texts in shown], answers),
                                     ([(SCRIPT_BOX_TITLE, [text])], [expected]))
                    self.assertEqual(hints.get("program specified minimum size"),
                                     hints.get("program specified maximum size"), hints)

    def test_the_page_close_asks_the_page_leave_question_under_the_program_title(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            click("guard-leave")(run, frame)
            asked = []
            for key in ("Escape", "Return"):  # stay, then leave
                box = window_over_frame(run, frame, click("close"), "the leave-page question")
                asked += [(title, texts) for _, title, texts in
                          read_dialog(run, "the leave-page question")]
                run.windows.send_keys(box, key)
                if key == "Escape":
                    run.wait_window_gone(box, "the leave-page question to close")
            self.assertEqual(run.wait_end(), ["closing reason=0", "exited status=0"],
                             run.stderr()[-2000:])
            self.assertEqual(asked, [(SCRIPT_BOX_TITLE, [LEAVE_QUESTION])] * 2)

    def test_print_dialog_comes_and_cancelling_it_leaves_the_program_working(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            for what, action in PRINT_WAYS:
                with self.subTest(what):
                    dialog = window_over_frame(run, frame, action, f"a print dialog after {what}")
                    title = run.windows.name(dialog)
                    answer(run, dialog, ["Escape"])
                    self.assertEqual(title, PRINT_TITLE)
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])

    def test_receipt_is_saved_where_the_user_says_and_nowhere_when_cancelled(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            os.mkdir(run.path("saved"))
            target = os.path.join(run.path("saved"), "receipt-copy.txt")
            receipt = RECEIPT.encode()
            cancelled = window_over_frame(run, frame, click("download"), "the save dialog")
            titles = [run.windows.name(cancelled)]
            answer(run, cancelled, ["Escape"])
            saving = window_over_frame(run, frame, click("download"), "the save dialog again")
            titles.append(run.windows.name(saving))
            run.windows.send_keys(saving, "ctrl+a")  # the file name field has the focus
            run.windows.type_text(target)
            answer(run, saving, ["Return"])
            # The cancelled download came first: once the saved one is
            # complete, any file the cancelled one made would be there too.
            wait_until(lambda: holds(target, receipt), "the receipt to be saved")
            self.assertEqual(titles, [SAVE_TITLE, SAVE_TITLE])
            self.assertEqual(files_holding(receipt, run.home.path, run.dir), [target])

    def test_a_copied_word_is_pasted_once(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            places = run.places()
            run.windows.click(frame, *places["word"], count=2)
            run.windows.press("ctrl+c")
            run.windows.click(frame, *places["field"])
            run.windows.press("ctrl+v", NEXT_KEY)
            run.windows.click(frame, *places["received"])
            left = run.wait_reports("field-left")
            self.assertEqual((run.reports("field"), left), ([WORD], [WORD]))

    def test_idle_editing_keys_change_nothing_in_a_field(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            places = run.places()
            run.windows.click(frame, *places["field"])
            run.windows.type_text(TYPED)
            value = run.wait_reports("field", len(TYPED))[-1]
            for count, key in enumerate(IDLE_EDITING_KEYS, 1):
                with self.subTest(key):
                    changes = len(run.reports("field"))
                    run.windows.click(frame, *places["field"])
                    # End is an editing key of the engine's own: whatever an
                    # earlier key left in the engine ends there, so that each
                    # key is judged alone.
                    run.windows.press("End", key, NEXT_KEY)
                    run.windows.click(frame, *places["received"])
                    before, value = value, run.wait_reports("field-left", count)[-1]
                    self.assertEqual((run.reports("field")[changes:], value), ([], before))
            self.assertEqual(run.shown_windows(), [frame])

    def test_a_dead_renderer_leaves_the_program_text_and_the_page_comes_again_on_request(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = run.frame_once_painted()
            killed = kill_renderers(run)
            _, first_notice = run.wait_page_other_than(GUIDE_TITLE)
            run.windows.send_keys(frame, *REQUEST_AGAIN_KEYS)
            run.wait_painted("guide", 2)
            kill_renderers(run, killed)
            _, second_notice = run.wait_page_other_than(GUIDE_TITLE)
            # A renderer that dies again leaves the notice and waits for the
            # user: once the frame has closed, nothing more was asked for.
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])
            self.assertEqual((first_notice, second_notice), (RENDERER_NOTICE, RENDERER_NOTICE))
            guide = [r for r in run.requests() if r["path"] == GUIDE_PATH]
            self.assertEqual(run.page_requests(), [GUIDE_POST, GUIDE_POST])
            self.assertEqual(guide[1]["headers"], guide[0]["headers"])

    def test_after_a_dead_renderer_every_way_of_closing_notifies_once(self):
        for what, action, expected in CLOSES_AFTER_DEATH:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = run.frame_once_painted()
                kill_renderers(run)
                run.wait_page_other_than(GUIDE_TITLE)
                action(run, frame)
                self.assertEqual(run.wait_end(), expected, run.stderr()[-2000:])

    def test_a_launch_without_a_server_gets_the_notice_and_the_page_once_the_server_is_up(self):
        with Run(self.stage, [SERIAL], accessible=True, server=None) as run:
            frame = run.frame()
            notice = wait_until(lambda: next((texts for _, texts in run.pages()
                                              if NO_CONNECTION in texts), None),
                                "the notice that the server cannot be reached")
            box = window_over_frame(run, frame, keys("F5"), "the refusal of F5")
            refusal = read_dialog(run, "the refusal of F5")
            answer(run, box, ["Return"])
            run.serve()
            run.windows.send_keys(frame, *REQUEST_AGAIN_KEYS)
            run.wait_painted()
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(notice, [NO_CONNECTION, REQUEST_AGAIN])
            self.assertEqual(refusal, [("alert message", "Quorvel", [REFRESH_REFUSED])])
            self.assertEqual(run.wait_end(), CLOSED_BY_USER, run.stderr()[-2000:])
            self.assertEqual(run.page_requests(), [GUIDE_POST])

if __name__ == "__main__":
    unittest.main()
