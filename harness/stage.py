"""What the runs of one test module share: the display with its window
manager and the throw-away CA, started once for the module's test class."""

import unittest

from .display import SCREEN, Display
from .lifetime import Lifetime
from .tls import Pki


class Stage(Lifetime):
    """Context manager: what the runs of one test module share, the display
    (display_type: Xvfb with a window manager unless given, the window
    manager openbox unless given as one of display.WINDOW_MANAGERS, its
    screen as display.SCREEN unless given as "WIDTHxHEIGHTxDEPTH") and the
    throw-away CA."""

    def __init__(self, screen=None, window_manager="openbox", display_type=Display):
        self.screen = screen
        self.window_manager = window_manager
        self.display_type = display_type
        self.pki = None
        self.display = None

    def _start(self, ends):
        self.pki = ends.enter_context(Pki())
        self.display = ends.enter_context(self._make_display())

    def _make_display(self):
        screen = self.screen or SCREEN
        if self.display_type is Display:
            return Display(screen, self.window_manager)
        return self.display_type(screen)


class StageTestCase(unittest.TestCase):
    """A test class whose tests share one Stage, set up once for the class."""

    stage = None
    screen = None  # the display's screen, when the class needs another size
    window_manager = "openbox"  # the display's, when the class needs another
    display_type = Display  # the display's kind, when the class needs another

    @classmethod
    def setUpClass(cls):
        cls.stage = cls.enterClassContext(Stage(cls.screen, cls.window_manager, cls.display_type))
