"""How Quorvel draws on a display without a hardware GPU (Xvfb): all in
software unless told otherwise, with no GL context that only Mesa's
software rasteriser would back; forced to hardware, Qt keeps its default
GL integration. Either way the page is painted."""

import unittest

from harness.run import SERIAL, Run
from harness.stage import StageTestCase

QT_GLX_INTEGRATION = "libqxcb-glx-integration.so"
MESA_SOFTWARE_RASTERISER = "swrast_dri.so"

# (QUORVEL_RENDERING, whether Qt loads its GLX integration and Mesa's
# software rasteriser)
CHOICES = [
    (None, False),
    ("auto", False),
    ("software", False),
    ("hardware", True),
]


def mapped_files(pid):
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps:
        return {line.split()[-1] for line in maps if "/" in line}


def loaded(files, library):
    return any(path.endswith("/" + library) for path in files)


class RenderingTest(StageTestCase):
    def test_software_on_a_display_without_a_gpu_unless_hardware_is_forced(self):
        for value, with_gl in CHOICES:
            environment = {"QUORVEL_RENDERING": value} if value is not None else {}
            with self.subTest(QUORVEL_RENDERING=value), \
                    Run(self.stage, [SERIAL], environment=environment) as run:
                run.wait_painted()
                files = mapped_files(run.pid)
                self.assertEqual(loaded(files, QT_GLX_INTEGRATION), with_gl)
                self.assertEqual(loaded(files, MESA_SOFTWARE_RASTERISER), with_gl)


if __name__ == "__main__":
    unittest.main()
