"""Quorvel on small and scaled screens: the main window keeps its fixed
place and size wherever they fit in the screen's work area, and is fitted
into it where they do not, so that the whole page, the end of a long one
included, and the refusal boxes stay within reach."""

import re
import subprocess
import unittest

from harness import billing_server, processes
from harness.programs import built_tool
from harness.run import SERIAL, Run, Server
from harness.stage import Stage, StageTestCase
from harness.waiting import wait_until
from harness.x11_windows import Windows

OUTER = (10, 10, 527, 685)  # the frame's own place and size, its frame included
PANEL_HEIGHT = 48  # a desktop panel's, in device pixels

# (screen, Xft.dpi or None, a panel along the bottom, whether the frame
# keeps OUTER exactly)
SCREENS = [
    ("800x600x24", None, False, False),
    ("1024x600x24", None, False, False),
    ("1366x768x24", None, False, True),
    ("1920x1080x24", 144, True, False),
]


def work_area(windows):
    """The current desktop's _NET_WORKAREA as (x, y, width, height)."""
    out = windows._run("xprop", "-root", "_NET_WORKAREA").stdout
    numbers = [int(n) for n in re.findall(r"\d+", out.partition("=")[2])]
    return tuple(numbers[:4]) if len(numbers) >= 4 else None


def within(rect, area):
    x, y, width, height = rect
    left, top, area_width, area_height = area
    return left <= x and top <= y and x + width <= left + area_width \
        and y + height <= top + area_height


def start_panel(stage, windows, started):
    """Starts a dock along the bottom of the screen; returns once the window
    manager has left it out of the work area."""
    screen_height = int(stage.screen.split("x")[1])
    process = started.start([built_tool("QUORVEL_PANEL"), str(PANEL_HEIGHT)],
                            env=stage.display.env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, text=True)
    processes.first_line(process, 30)
    wait_until(lambda: (work_area(windows) or (0, 0, 0, 0))[3] == screen_height - PANEL_HEIGHT,
               "the work area to leave the panel out")


def set_dpi(stage, dpi):
    subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n", text=True,
                   env=stage.display.env, check=True, timeout=30)


class ScreensTest(unittest.TestCase):
    def test_the_window_page_and_boxes_stay_on_the_work_area(self):
        for screen, dpi, with_panel, keeps in SCREENS:
            with self.subTest(screen=screen, dpi=dpi, panel=with_panel), \
                    Stage(screen) as stage, processes.Processes() as started:
                if dpi:
                    set_dpi(stage, dpi)
                if with_panel:
                    start_panel(stage, Windows(stage.display.env), started)
                with Run(stage, [SERIAL], server=Server(mode="tall")) as run:
                    self.check(run, stage, keeps)

    def check(self, run, stage, keeps):
        frame = run.frame_once_painted()
        windows = run.windows
        area = work_area(windows)
        outer = windows.outer_geometry(frame)
        self.assertTrue(within(outer, area), (outer, area))
        if keeps:
            self.assertEqual(outer, OUTER)
        # The page's end, far below, scrolled wholly into the view, which is
        # wholly on the work area.
        windows.send_keys(frame, "ctrl+End")
        run.wait_reports("end-seen")
        windows.send_keys(frame, "F5")
        box = run.wait_window([frame], "the refusal's message box")
        width, height = (int(n) for n in stage.screen.split("x")[:2])
        box_outer = windows.outer_geometry(box)
        self.assertTrue(within(box_outer, (0, 0, width, height)), box_outer)
        windows.send_keys(box, "Return")


# (what, the guide page's button that opens the pop-up, where its frame's
# corner must be, when the page's own place must be kept)
POPUPS = [
    ("no place asked for", "popup", None),
    ("a place that fits", "popup-placed", billing_server.POPUP_PLACES["popup-placed"]),
    ("the screen's corner", "popup-origin", billing_server.POPUP_PLACES["popup-origin"]),
    ("a place that reaches past the screen", "popup-beyond", None),
]


class PopupPlacementTest(StageTestCase):
    def test_every_popup_has_its_whole_frame_on_the_work_area(self):
        for what, button, corner in POPUPS:
            with self.subTest(what), Run(self.stage, [SERIAL],
                                         server=Server(mode="placed-popups")) as run:
                frame = run.frame_once_painted()
                popup = run.open_window(frame, button, "popup", "the pop-up window")
                area = work_area(run.windows)

                def placed():
                    outer = run.windows.outer_geometry(popup)
                    return within(outer, area) and (corner is None or outer[:2] == corner)

                try:
                    wait_until(placed, "the pop-up's whole frame on the work area", 20)
                except AssertionError:
                    self.fail((run.windows.outer_geometry(popup), area, corner))


if __name__ == "__main__":
    unittest.main()
