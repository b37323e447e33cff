"""Everything a payer reads is Korean, whatever the desktop's locale: the
program's own texts, Qt's standard texts in its message boxes and dialogs,
and the browser engine's own pages; and the page is asked for in Korean
first, as the same engine on a Korean desktop asks for it."""

import unittest

from harness.billing_server import GUIDE_PATH
from harness.run import SERIAL, Run, Server
from harness.stage import StageTestCase
from harness.waiting import wait_until

MISSING = "missing.txt"  # a document on the command line that is not there
REFRESH_REFUSED = "현재 창에서는 새로고침을 하실수 없습니다.."
OPEN_DIALOG = "열기"
SHOWN_ROLES = ("push button", "label")

# (what, the locale's variables: None unsets one)
LOCALES = [
    ("a C.UTF-8 desktop", dict(LANG="C.UTF-8", LC_ALL=None, LC_MESSAGES=None, LANGUAGE=None)),
    ("a Korean desktop", dict(LANG="ko_KR.UTF-8", LC_ALL=None, LC_MESSAGES=None,
                              LANGUAGE=None)),
]

# Qt's texts as its Korean catalogue gives them, around the program's own.
REFUSAL_BOX = ("alert message", "Quorvel", [("label", REFRESH_REFUSED), ("push button", "확인")])
FILE_ERROR_BOX = ("alert message", "Quorvel", [("label", f"{MISSING} 파일을 찾을 수 없습니다."),
                                               ("push button", "확인")])
OPEN_DIALOG_TEXTS = ("dialog", OPEN_DIALOG, [
    ("label", "다음에서 찾기:"),
    ("push button", "뒤로"),
    ("push button", "앞으로"),
    ("push button", "부모 디렉터리"),
    ("push button", "새 폴더 만들기"),
    ("push button", "목록으로 보기"),
    ("push button", "자세히 보기"),
    ("label", "파일 이름(N):"),
    ("push button", "열기(O)"),
    ("push button", "취소"),
    ("label", "파일 형식:"),
])
ACCEPT_LANGUAGE = "ko-KR,ko;q=0.9"
# The engine's own page for a server whose certificate has expired (where
# nothing listens, the program's notice takes the engine's page's place).
EXPIRED_CERTIFICATE_PAGE = [
    "사이트에 연결할 수 없음",
    f"https://localhost{GUIDE_PATH}",
    "의 웹페이지가 일시적으로 다운되었거나 새 웹 주소로 완전히 이동했을 수 있습니다.",
    "ERR_CERT_DATE_INVALID",
]


def shown(elements):
    """The labels and buttons among a dialog's elements, in their order."""
    return [(role, name) for role, name in elements if role in SHOWN_ROLES and name]


def dialog_texts(run, what):
    """What the accessibility bus shows of the program's dialogs, once it
    shows a button."""
    def with_buttons():
        dialogs = [(role, title, shown(elements)) for role, title, elements
                   in run.dialog_elements()]
        buttons = [name for _, _, elements in dialogs for role, name in elements
                   if role == "push button"]
        return dialogs if buttons else None
    return wait_until(with_buttons, f"{what} on the accessibility bus")


def dialog_over(run, frame, key, what):
    """Presses key in the frame; the window that comes over it and
    dialog_texts() then."""
    run.windows.send_keys(frame, key)
    window = run.wait_window({frame}, what)
    return window, dialog_texts(run, what)


def close(run, window, key):
    run.windows.send_keys(window, key)
    run.wait_window_gone(window, "the dialog to close")


def accept_languages(run):
    return [value for request in run.requests() if request["path"] == GUIDE_PATH
            for name, value in request["headers"] if name.lower() == "accept-language"]


class KoreanTest(StageTestCase):
    maxDiff = None

    def test_qt_texts_and_the_request_are_korean(self):
        for what, locale in LOCALES:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True,
                                         environment=locale) as run:
                frame = run.frame_once_painted()
                box, refusal = dialog_over(run, frame, "F5", "the refusal of F5")
                close(run, box, "Return")
                dialog, opening = dialog_over(run, frame, "ctrl+o", "the open dialog")
                title = run.windows.name(dialog)
                close(run, dialog, "Escape")
                self.assertEqual(
                    (refusal, title, opening, accept_languages(run)),
                    ([REFUSAL_BOX], OPEN_DIALOG, [OPEN_DIALOG_TEXTS], [ACCEPT_LANGUAGE]))

    def test_the_start_up_file_error_box_is_korean(self):
        for what, locale in LOCALES:
            with self.subTest(what), Run(self.stage, [MISSING, SERIAL], accessible=True,
                                         environment=locale) as run:
                box = run.wait_window(set(), "the file error box")
                error = dialog_texts(run, "the file error box")
                close(run, box, "Return")
                self.assertEqual((error, run.wait_end()), ([FILE_ERROR_BOX], ["exited status=1"]))

    def test_the_engine_error_page_is_korean(self):
        for what, locale in LOCALES:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True,
                                         server=Server(certificate="expired"),
                                         environment=locale) as run:
                run.frame()
                texts = wait_until(lambda: next((t for _, t in run.pages() if t), None),
                                   "the engine's error page")
                self.assertEqual(texts, EXPIRED_CERTIFICATE_PAGE)


if __name__ == "__main__":
    unittest.main()
