"""Quorvel on a high-density screen: with Qt's scale factor the window keeps
its outer size in logical pixels, the page is laid out to fit the view at
the screen's own density, and message boxes grow with the scale instead of
staying small."""

import math
import unittest

from harness.run import SERIAL, Run
from harness.stage import StageTestCase
from harness.waiting import wait_until

OUTER = (10, 10, 527, 685)  # logical pixels, the window manager's frame included
SCALES = [1.25, 2]
# Text is laid out again at each size, so a box may differ from the exact
# multiple by a little: far less than the factor it would be off if the box
# were not scaled at all.
BOX_TOLERANCE = 0.05


def other_window(run, frame):
    return next((w for w in run.top_levels() if w != frame), None)


def scaled(run):
    """What one run shows: the frame's outer geometry and inside, the page's
    viewport report, and the size of the F5 refusal's message box, all in
    device pixels except the page's own CSS pixels."""
    frame = run.frame_once_painted()
    outer = run.windows.outer_geometry(frame)
    inside = run.windows.geometry(frame)[2:]
    viewport = run.reports("viewport")[-1]
    run.windows.send_keys(frame, "F5")
    box = wait_until(lambda: other_window(run, frame), "the refusal's message box")
    box_size = wait_until(lambda: run.windows.geometry(box)[2:], "the box's size")
    run.windows.send_keys(box, "Return")
    return outer, inside, viewport, box_size


class ScalingTest(StageTestCase):
    # Room for the window at twice the scale.
    screen = "2560x1600x24"

    def run_at(self, scale):
        with Run(self.stage, [SERIAL], environment={"QT_SCALE_FACTOR": str(scale)}) as run:
            return scaled(run)

    def test_window_page_and_boxes_follow_the_scale(self):
        *_, unscaled_box = self.run_at(1)
        for scale in SCALES:
            with self.subTest(scale=scale):
                outer, inside, viewport, box = self.run_at(scale)
                # Qt gives the window whole logical pixels: within half a
                # device step of the exact multiple.
                half_step = math.ceil(scale) / 2
                for actual, logical in zip(outer, OUTER):
                    self.assertLessEqual(abs(actual - logical * scale), half_step, outer)
                _, _, ratio, content_width, _ = viewport
                self.assertEqual(ratio, scale, "the page is drawn at the screen's density")
                # The view has whole logical pixels and the page whole CSS
                # pixels: each may round its own way.
                for css, device in zip(viewport[:2], inside):
                    self.assertLessEqual(abs(css * scale - device), 2 * scale, (viewport, inside))
                self.assertLessEqual(content_width, viewport[0], "the page fits across the view")
                for actual, unscaled in zip(box, unscaled_box):
                    self.assertLessEqual(abs(actual / (unscaled * scale) - 1), BOX_TOLERANCE,
                                         (box, unscaled_box))


if __name__ == "__main__":
    unittest.main()
