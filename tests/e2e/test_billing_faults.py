"""A billing server that fails Quorvel: it never answers, breaks off its
answer, is slow with a part of its page, or cannot be trusted (a bad
certificate, an outdated TLS version, no TLS at all). The window stays
working and closable and says what went wrong, but never replaces a page
that has come; an untrusted server never gets the body, and nothing offers
to go on regardless. A server that refuses connections is in
test_program_browser."""

import os
import subprocess
import sys
import tempfile
import unittest

import test_program_browser as browser
from harness import billing_server, netns, processes
from harness.run import SERIAL, Run, Server
from harness.stage import StageTestCase
from harness.waiting import wait_until

NO_ANSWER = "서버가 제시간에 응답하지 않아 페이지를 표시할 수 없습니다. 잠시 뒤 다시 요청해 주십시오."
BROKEN_OFF = "서버의 응답이 도중에 끊겨 페이지를 표시할 수 없습니다. 잠시 뒤 다시 요청해 주십시오."
# The browser control's load watchdog gives up on a page that has not come
# within its limit; the runs that watch the limit pass set it this short,
# through the program's variable for it, and wait for what the program does
# then. The limit must leave room for the guide page to arrive on a loaded
# machine, and the waits allow for one on top.
LOAD_LIMIT_SECONDS = 10
LOAD_LIMITED = {"QUORVEL_LOAD_LIMIT_SECONDS": str(LOAD_LIMIT_SECONDS)}
PAST_THE_LIMIT_SECONDS = LOAD_LIMIT_SECONDS + 90
# What the program says on standard error (diagnostics on) when the limit
# has passed over a page that shows something, which it keeps.
PAGE_STAYS = "quorvel.load: the page shows something and stays"
# (where the server breaks off its answer, its mode)
BROKEN_OFF_ANSWERS = [
    ("halfway through the page", "close-mid"),
    # Where the engine, racing with the half page, now and then lost: it
    # committed the page and dropped all that had come in of it (before the
    # program saw to it, 2 to 7 copies in 96 left a blank window). Broken off
    # before anything of the page shows, it is there every time.
    ("before anything of the page shows", "close-in-head"),
]
# This many copies of the broken-off answers' test in all, each its own
# program, server, display and network, this many at once, each started as
# soon as another has ended: the program's answer under load.
COPIES = 12
AT_ONCE = 12
COPY_SECONDS = 300
BROKEN_OFF_TEST = "test_a_server_that_breaks_off_its_answer_leaves_what_came_in_a_working_window"
# What a user could follow or press on a page.
CONTROL_ROLES = ("link", "push button", "check box", "toggle button", "entry")
EXITED = ["closing reason=1", "exited status=0"]

DETAILS = [("push button", "세부정보")]  # "Details": the engine's page explains itself further

# (what, the server's kind, the error the engine's page names, the page's controls)
UNTRUSTED = [
    ("an expired certificate", Server(certificate="expired"), "ERR_CERT_DATE_INVALID", []),
    ("a self-signed certificate", Server(certificate="self_signed"), "ERR_CERT_AUTHORITY_INVALID",
     []),
    ("another host's certificate", Server(certificate="wrong_host"),
     "ERR_CERT_COMMON_NAME_INVALID", []),
    ("only TLS 1.0 and 1.1", Server(protocol="legacy-tls"), "ERR_SSL_VERSION_OR_CIPHER_MISMATCH",
     DETAILS),
    ("plain HTTP on the https port", Server(protocol="plain"), "ERR_SSL_PROTOCOL_ERROR", []),
]


def refuse_refresh(run, frame):
    """Presses F5 and dismisses the program's refusal: the window answers
    its keys. The refusal's texts."""
    box = browser.window_over_frame(run, frame, browser.keys("F5"), "the refusal of F5")
    refusal = browser.read_dialog(run, "the refusal of F5")
    browser.answer(run, box, ["Return"])
    return refusal


def controls(run):
    """(role, name) of what a user could follow or press on the pages shown."""
    return [(role, name) for _, elements in run.page_elements() for role, name in elements
            if role in CONTROL_ROLES]


def shown_page(run, besides=None):
    """The texts of the page shown, once it has some and they are not besides."""
    return wait_until(lambda: next((texts for _, texts in run.pages()
                                    if texts and texts != besides), None),
                      "a page with text")


def broken_off_outcome(texts):
    """What a broken-off answer left shown, by the page's texts (its title
    may reach the accessibility bus after them), or None for anything else."""
    outcomes = [("what came in", texts[:2] == [browser.GUIDE_TITLE, "요청 방식"]),
                ("the program's notice", texts == [BROKEN_OFF, browser.REQUEST_AGAIN]),
                ("the engine's error page", any(t.startswith("ERR_") for t in texts))]
    return next((what for what, shown in outcomes if shown), None)


def guide_stays(run, count):
    """Waits until the limit has passed over the guide page count times in
    all; the texts of any other page shown then."""
    wait_until(lambda: run.stderr().count(PAGE_STAYS) >= count,
               f"the load limit to pass over the guide page ({count})", PAST_THE_LIMIT_SECONDS)
    return [texts for title, texts in run.pages() if title != browser.GUIDE_TITLE] or None


def press_each_control(run, frame, count):
    """Tabs to each of the page's count controls and presses it; the page's
    texts then, once they changed after each press."""
    texts = shown_page(run)
    for _ in range(count):
        run.windows.send_keys(frame, "Tab", "Return")
        texts = shown_page(run, besides=texts)
    return texts


class BillingFaultTest(StageTestCase):
    def test_a_server_that_never_answers_gets_the_program_notice_in_a_working_window(self):
        with Run(self.stage, [SERIAL], accessible=True, server=Server(mode="hang"),
                 environment=LOAD_LIMITED) as run:
            frame = run.frame()
            wait_until(run.page_requests, "the request to reach the server")
            waiting_refusal = refuse_refresh(run, frame)
            _, notice = wait_until(
                lambda: next(((t, texts) for t, texts in run.pages() if texts), None),
                "the notice that the page did not come", PAST_THE_LIMIT_SECONDS)
            run.windows.send_keys(frame, *browser.REQUEST_AGAIN_KEYS)
            wait_until(lambda: len(run.page_requests()) == 2, "the request made again")
            # Closed while the server holds the second request.
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), browser.CLOSED_BY_USER, run.stderr()[-2000:])
            self.assertEqual(waiting_refusal, [("alert message", "Quorvel",
                                                [browser.REFRESH_REFUSED])])
            self.assertEqual(notice, [NO_ANSWER, browser.REQUEST_AGAIN])
            self.assertEqual(run.page_requests(), [browser.GUIDE_POST, browser.GUIDE_POST])

    def test_a_server_that_breaks_off_its_answer_leaves_what_came_in_a_working_window(self):
        for where, mode in BROKEN_OFF_ANSWERS:
            with self.subTest(where), Run(self.stage, [SERIAL], accessible=True,
                                          server=Server(mode=mode)) as run:
                frame = run.frame()
                title, texts = wait_until(
                    lambda: next(((t, texts) for t, texts in run.pages() if texts), None),
                    "the page the server broke off")
                refusal = refuse_refresh(run, frame)
                run.windows.send_keys(frame, "alt+F4")
                self.assertEqual(run.wait_end(), browser.CLOSED_BY_USER, run.stderr()[-2000:])
                # The engine shows the part of the page it got, or when it
                # lost that, the program says so; the body it already sent is
                # never sent again behind the user's back.
                self.assertIsNotNone(broken_off_outcome(texts), (title, texts))
                self.assertEqual(refusal,
                                 [("alert message", "Quorvel", [browser.REFRESH_REFUSED])])
                self.assertEqual(run.page_requests(), [browser.GUIDE_POST])

    def test_a_page_whose_image_never_comes_stays_past_the_limit_also_when_requested_again(self):
        with Run(self.stage, [SERIAL], accessible=True, server=Server(mode="slow-image"),
                 environment=LOAD_LIMITED) as run:
            frame = run.frame_once_painted()
            first = guide_stays(run, 1)
            refusal = refuse_refresh(run, frame)
            # Ctrl+N asks for the page again, in the place of the one shown.
            painted = run.painted("guide")
            run.windows.send_keys(frame, "ctrl+n")
            wait_until(lambda: run.painted("guide") > painted, "the guide page again")
            again = guide_stays(run, 2)
            run.windows.send_keys(frame, "alt+F4")
            self.assertEqual(run.wait_end(), browser.CLOSED_BY_USER, run.stderr()[-2000:])
            self.assertEqual((first, again), (None, None), "a page replaced the guide page")
            self.assertEqual(refusal, [("alert message", "Quorvel", [browser.REFRESH_REFUSED])])
            self.assertEqual(run.page_requests(), [browser.GUIDE_POST, browser.GUIDE_POST])
            self.assertEqual(len([r for r in run.requests()
                                  if r["path"] == billing_server.SLOW_IMAGE_PATH]), 2)

    def test_an_untrusted_server_never_gets_the_body_and_nothing_offers_to_go_on(self):
        for what, server, error, controls_expected in UNTRUSTED:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True,
                                         server=server) as run:
                frame = run.frame()
                texts = shown_page(run)
                offered = controls(run)
                # What the engine's own controls show must not offer a way on either.
                explained = press_each_control(run, frame, len(offered))
                after = controls(run)
                run.command("exit")
                self.assertEqual(run.wait_end(), EXITED, run.stderr()[-2000:])
                self.assertIn(error, texts)
                self.assertGreater(run.server.accepted_connections(), 0, "the engine never came")
                self.assertEqual(run.requests(), [], "a request got through")
                self.assertEqual(offered, controls_expected, "the error page's controls")
                self.assertEqual([role for role, _ in after], [r for r, _ in controls_expected],
                                 explained)
                self.assertEqual(run.shown_windows(), [frame], "a window offered a way on")


class ManyBrokenOffAnswersTest(unittest.TestCase):
    def test_no_copy_of_many_broken_off_answers_at_once_leaves_a_blank_window(self):
        argv = [sys.executable, os.path.join(os.path.dirname(__file__), "run_e2e.py"), __file__,
                f"{BillingFaultTest.__name__}.{BROKEN_OFF_TEST}"]
        # Each copy makes a private network of its own, as a module does.
        env = {name: value for name, value in os.environ.items() if name != netns.MARKER}
        failed = []
        with tempfile.TemporaryDirectory(prefix="quorvel-copies-") as outputs, \
                processes.Processes() as started:
            running = []

            def end_one():
                """Waits for a copy to end; keeps its output if it failed."""
                path, process = wait_until(
                    lambda: next((c for c in running if c[1].poll() is not None), None),
                    "a copy of the test to end", COPY_SECONDS)
                running.remove((path, process))
                if process.returncode != 0:
                    with open(path, encoding="utf-8", errors="replace") as f:
                        failed.append(f.read())

            for copy in range(COPIES):
                if len(running) == AT_ONCE:
                    end_one()
                path = os.path.join(outputs, f"{copy}.log")
                with open(path, "wb") as out:
                    running.append((path, started.start(argv, env=env, stdin=subprocess.DEVNULL,
                                                        stdout=out, stderr=subprocess.STDOUT)))
            while running:
                end_one()
        self.assertFalse(failed, f"{len(failed)} of {COPIES} copies failed:\n" +
                         "\n".join(failed))


if __name__ == "__main__":
    unittest.main()
