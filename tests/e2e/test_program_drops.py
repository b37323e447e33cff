"""What Quorvel does with things dropped on the payment guide page and its
pop-up: a link or a file, from another program or a link of the page
itself, is refused and the page stays; text may still be dropped into a
field of the page."""

import subprocess
import unittest

from harness import processes
from harness.billing_server import SECOND_PATH
from harness.programs import built_tool
from harness.run import GUIDE_POST, SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

GUIDE_TITLE = "수수료 납부 안내"
POPUP_TITLE = "납부 내역"
SECOND_ADDRESS = f"https://localhost{SECOND_PATH}"  # the tests' billing host
DROPPED_TEXT = "QV-DROP-5521"
# A page of its own that the engine would show if it took the file.
DROPPED_FILE = "<!DOCTYPE html><title>dropped</title><p>dropped file</p>"
# Where the drag source's window goes: beside the frame, clear of it.
SOURCE_PLACE = (800, 100)
POPUP_PLACE = (700, 500)
# The pointer goes from the source to the page in steps, as a hand moves it.
STEPS = 8
BESIDE = 20  # how far right of the frame the pointer comes before it goes on to the page
TYPED = "x"  # typed into the field after a drop, to see what else is in it


def line_values(lines, prefix):
    return [line[len(prefix):] for line in lines if line.startswith(prefix)]


class DragSource:
    """quorvel_drag_source, beside the frame, carrying what (kind, value)
    gives it; a context manager."""

    def __init__(self, run, kind, value):
        self._run = run
        self._argv = [built_tool("QUORVEL_DRAG_SOURCE"), kind, value]
        self._out = run.path(f"drag-source-{kind}.out")
        self._started = processes.Processes()
        self.window = None

    def __enter__(self):
        with open(self._out, "wb") as out:
            self._started.start(self._argv, env=self._run.windows.env,
                                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        self.window = int(wait_until(lambda: line_values(self.lines(), "window="),
                                     "the drag source's window")[0])
        wait_until(lambda: self.window in self._run.windows.client_windows(),
                   "the window manager to take the drag source")
        self._run.windows.move(self.window, *SOURCE_PLACE)
        return self

    def __exit__(self, *exc):
        self._started.stop_all()

    def lines(self):
        with open(self._out, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()

    def statuses(self):
        """The answers the drag has had from the windows under the pointer."""
        return line_values(self.lines(), "status accepted=")

    def centre(self):
        x, y, width, height = self._run.windows.geometry(self.window)
        return x + width // 2, y + height // 2


def on_screen(run, frame, element):
    """Where the element with that id in the page shown is, on the screen."""
    left, top, _, _ = run.windows.geometry(frame)
    x, y = run.places()[element]
    return left + x, top + y


def steps(start, end):
    return [(start[0] + (end[0] - start[0]) * i // STEPS,
             start[1] + (end[1] - start[1]) * i // STEPS) for i in range(1, STEPS + 1)]


def drop(run, frame, source, element):
    """Drags from the source over the desktop to beside the frame, then onto
    the element of the page, and lets go once the page's window has
    answered the drag there; (that answer, the action the drop carried
    out: 0 for none). Only the page's window answers, and one place at a
    time: its first answer is the one for the element."""
    target = on_screen(run, frame, element)
    left, _, width, _ = run.windows.outer_geometry(frame)
    run.windows.mouse_down(*source.centre())
    wait_until(lambda: "dragging" in source.lines(), "the drag to begin")
    for place in steps(source.centre(), (left + width + BESIDE, target[1])):
        run.windows.mouse_to(*place)
    answered = len(source.statuses())
    run.windows.mouse_to(*target)
    answer = wait_until(lambda: source.statuses()[answered:], "the page's window to answer")[0]
    run.windows.mouse_up()
    action = wait_until(lambda: line_values(source.lines(), "dropped action="), "the drop")[0]
    return answer, action


def field_after_typing(run, frame, places):
    """Types a letter into the guide page's field (places: where the page
    shows its elements) and leaves it; what the field then holds, as the
    page reports it. That report shows the guide page is still there after
    whatever came before."""
    reported = len(run.reports("field-left"))
    run.windows.click(frame, *places["field"])
    run.windows.press("End", TYPED)
    run.windows.click(frame, *places["received"])
    return run.wait_reports("field-left", reported + 1)[-1]


def drag_image(run):
    """Where the program shows the image of a drag under way (the one window
    of its own that the window manager does not manage), or None."""
    return next((run.windows.geometry(window)[:2] for window in run.windows.unmanaged_windows()
                 if run.windows.pid(window) == run.pid), None)


def drag_within(run, start, end):
    """Drags from start to end on the screen (a link of a page of the
    program's to a window of the program's) and lets go once the program's
    drag has followed the pointer to end; returns once the page reports
    that its drag has ended."""
    ended = len(run.reports("drag-end"))
    run.windows.mouse_down(*start)
    places = steps(start, end)
    run.windows.mouse_to(*places[0])
    run.wait_reports("drag-start", 1)
    image = wait_until(lambda: drag_image(run), "the drag's image")
    offset = (image[0] - places[0][0], image[1] - places[0][1])
    for place in places[1:]:
        run.windows.mouse_to(*place)
    wait_until(lambda: drag_image(run) == (end[0] + offset[0], end[1] + offset[1]),
               "the drag to follow the pointer")
    run.windows.mouse_up()
    return run.wait_reports("drag-end", ended + 1)[-1]


# (what is dropped where, the drag source's kind, its value: a function of
# the Run, the element of the guide page it is dropped on)
REFUSED_DROPS = [
    ("a link to another page on the page", "url", lambda run: SECOND_ADDRESS, "received"),
    ("a link into the text field", "url", lambda run: SECOND_ADDRESS, "field"),
    ("a file on the page", "file", lambda run: run.path("dropped.html"), "received"),
]


class DropTest(StageTestCase):
    def start(self, run):
        frame = run.frame_once_painted()
        with open(run.path("dropped.html"), "w", encoding="utf-8") as f:
            f.write(DROPPED_FILE)
        return frame

    def test_a_dropped_link_or_file_is_refused_and_the_page_stays(self):
        for what, kind, value, element in REFUSED_DROPS:
            with self.subTest(what), Run(self.stage, [SERIAL], accessible=True) as run:
                frame = self.start(run)
                places = run.places()
                with DragSource(run, kind, value(run)) as source:
                    answered = drop(run, frame, source, element)
                self.assertEqual(answered, ("0", "0"), "the drop was taken")
                self.assertEqual(field_after_typing(run, frame, places), TYPED)
                self.assertEqual(run.page_requests(), [GUIDE_POST])
                self.assertEqual([title for title, _ in run.pages()], [GUIDE_TITLE])

    def test_a_link_of_the_page_dragged_into_its_field_is_refused(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = self.start(run)
            places = run.places()
            effect = drag_within(run, on_screen(run, frame, "second"),
                                 on_screen(run, frame, "field"))
            self.assertEqual(effect, "none")
            self.assertEqual(field_after_typing(run, frame, places), TYPED)
            self.assertEqual(run.page_requests(), [GUIDE_POST])

    def test_a_link_of_the_page_dropped_on_the_popup_does_not_lead_it_away(self):
        with Run(self.stage, [SERIAL], accessible=True) as run:
            frame = self.start(run)
            places = run.places()
            link = on_screen(run, frame, "second")
            popup = run.open_window(frame, "popup", "popup", "the pop-up window")
            run.windows.move(popup, *POPUP_PLACE)
            effect = drag_within(run, link, on_screen(run, popup, "close"))
            # Once the guide page has shown, by a report, that it is still
            # there, the pages are read.
            field_after_typing(run, frame, places)
            self.assertEqual(effect, "none")
            self.assertEqual(sorted(title for title, _ in run.pages()),
                             sorted([GUIDE_TITLE, POPUP_TITLE]))
            self.assertNotIn(SECOND_PATH, [path for _, path, _ in run.page_requests()])

    def test_dropped_text_goes_into_the_field(self):
        with Run(self.stage, [SERIAL]) as run:
            frame = self.start(run)
            with DragSource(run, "text", DROPPED_TEXT) as source:
                answered = drop(run, frame, source, "field")
            self.assertEqual(run.wait_reports("field")[-1], DROPPED_TEXT)
            self.assertEqual(answered[0], "1")
            self.assertNotEqual(answered[1], "0")
            self.assertEqual(run.page_requests(), [GUIDE_POST])


if __name__ == "__main__":
    unittest.main()
