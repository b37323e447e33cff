"""Quorvel on the Wayland sessions of desktops that are not GNOME (weston's
headless backend, sway's headless backend and KWin's virtual one, each with
XWayland, Qt's Wayland plugin installed): it is an X11 client there all the
same, so that its launcher, an X11 client too, finds its frame and hears from
it, and each compositor's own close ends it as a closed frame; without any X
display it says so and ends."""

import os
import tempfile
import unittest

from harness import processes
from harness.billing_server import GUIDE_PATH
from harness.display import WestonDisplay, lock_owner, server_files
from harness.programs import built_tool, program_env, start, wait_exit
from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.wayland import KWinDisplay, SwayDisplay

TITLE = "인증서 발급비용 납부 "
END_SECONDS = 30
# The guide page's controls in tab order: the link, the pop-up, alert,
# confirm and print buttons, the download link, then the close button.
TABS_TO_CLOSE_BUTTON = 7

PLATFORM_NOT_FOLLOWED = ("Quorvel: QT_QPA_PLATFORM=wayland 설정은 따르지 않습니다. 이 프로그램은 "
                         "자신을 실행한 프로그램과 X11 창 메시지를 주고받으므로 언제나 "
                         "X11(xcb)로 실행되며, Wayland 세션에서는 XWayland를 거칩니다.")
NO_DISPLAY_NAMED = ("Quorvel: DISPLAY 환경 변수가 없거나 비어 있어 X11 디스플레이에 연결할 수 "
                    "없습니다. Wayland 세션에서는 XWayland가 켜져 있어야 합니다.")


def unreachable(display):
    return f"Quorvel: DISPLAY 환경 변수가 가리키는 X11 디스플레이 {display}에 연결할 수 없습니다."


# Typed as the user types on that session, into whichever window has the
# focus: sway and KWin focus the frame as it is shown; weston, with no input
# device, activates no window, so X's focus follows XWayland's pointer, which
# stays in the screen's centre (moving it ends XWayland), and weston's screen
# is smaller than the frame so that its centre is inside. The keys reach the
# program through XWayland, never the compositor: the program's own Alt+F4
# closes the frame.
def close_frame(run, frame):
    run.windows.press("alt+F4")


def click_close_button(run, frame):
    run.windows.press(*["Tab"] * TABS_TO_CLOSE_BUTTON, "Return")


def command(name):
    return lambda run, frame: run.command(name)


# (what, the program's environment besides the session's, action, launcher's output)
CLOSES = [
    ("the exit command", {}, command("exit"), ["closing reason=1", "exited status=0"]),
    ("the page's close button (window.close())", {}, click_close_button,
     ["closing reason=0", "exited status=0"]),
    ("Alt+F4", {}, close_frame, ["closing reason=2", "exited status=0"]),
    ("the exit command, with QT_QPA_PLATFORM=wayland", {"QT_QPA_PLATFORM": "wayland"},
     command("exit"), ["closing reason=1", "exited status=0"]),
]


def unused_display_number():
    """A display number that no X server serves now."""
    return next(n for n in range(900, 1000)
                if lock_owner(n) is None and not any(map(os.path.exists, server_files(n))))


def compositor_close(run, frame):
    run.stage.display.close(frame)


OWN_CLOSE = ("the compositor's own close", {}, compositor_close,
             ["closing reason=2", "exited status=0"])

# (the session, its display, its screen, the closes tested there): weston's
# own close is its frame's button, which only the pointer reaches. sway runs
# as nobody (it will not run as root); KWin, in a container that refuses
# kwin_wayland's file capability, runs from a copy of the program without it
# (see harness/wayland.py).
SESSIONS = [
    ("Weston", WestonDisplay, "640x480x24", CLOSES),
    ("Sway", SwayDisplay, "1024x768x24", [*CLOSES, OWN_CLOSE]),
    ("KWin", KWinDisplay, "1024x768x24", [*CLOSES, OWN_CLOSE]),
]


class _WaylandSessionTests:
    """The tests of one session; SESSIONS makes a test class of each row."""

    def test_frame_is_an_x11_window_of_the_program(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = run.frame_once_painted()
            self.assertEqual(run.page_requests(), [("POST", GUIDE_PATH, b"serial=AB12CD")])
            self.assertEqual(run.windows.name(frame), TITLE)
            self.assertEqual(run.windows.wm_class(frame), ("quorvel", "quorvel"))
            self.assertNotIn("QT_QPA_PLATFORM", run.stderr())

    def test_launcher_learns_why_the_window_went(self):
        for what, environment, action, expected in self.closes:
            with self.subTest(what), Run(self.stage, [SERIAL], environment=environment) as run:
                frame = run.frame_once_painted()
                action(run, frame)
                self.assertEqual(run.wait_end(), expected, run.stderr()[-2000:])

    def test_another_platform_asked_for_is_said_once_and_not_followed(self):
        with Run(self.stage, [SERIAL], environment={"QT_QPA_PLATFORM": "wayland"}) as run:
            run.frame_once_painted()
            self.assertEqual(run.stderr().count(PLATFORM_NOT_FOLLOWED), 1, run.stderr())

    def test_without_an_x_display_it_says_so_and_ends(self):
        absent = f":{unused_display_number()}"
        cases = [
            ("XWayland off: DISPLAY unset", {"DISPLAY": None}, NO_DISPLAY_NAMED),
            ("DISPLAY empty", {"DISPLAY": ""}, NO_DISPLAY_NAMED),
            ("DISPLAY names a display that is not there", {"DISPLAY": absent},
             unreachable(absent)),
        ]
        for what, environment, message in cases:
            with self.subTest(what), processes.Processes() as started, \
                    tempfile.TemporaryDirectory(prefix="quorvel-nodisplay-") as workdir:
                home = _Home(workdir)
                env = program_env(self.stage.display, home, **environment)
                program = start(started, [built_tool("QUORVEL_PROGRAM"), SERIAL], env, workdir,
                                "program")
                # 1, not Qt's abort (-6, with a core dump where they are kept).
                status = wait_exit(program, "the program", END_SECONDS)
                with open(os.path.join(workdir, "program.err"), encoding="utf-8") as err:
                    said = err.read()
                self.assertEqual(status, 1, said)
                self.assertEqual(said, message + "\n")


for _name, _display_type, _screen, _closes in SESSIONS:
    globals()[f"{_name}SessionTest"] = type(
        f"{_name}SessionTest", (_WaylandSessionTests, StageTestCase),
        {"display_type": _display_type, "screen": _screen, "closes": _closes})


class _Home:
    """A HOME for a program that never gets as far as a page."""

    def __init__(self, path):
        self.path = path
        self.env = {"HOME": path, "XDG_CONFIG_HOME": os.path.join(path, "config")}


if __name__ == "__main__":
    unittest.main()
