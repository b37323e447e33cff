"""Command lines no launcher should write, given to the real program through
the example launcher: a megabyte of them, 100,000 slashes, every byte value
but NUL. Each must start the program, reach the billing server byte for byte
and close cleanly.

The body the server must receive is what the tests' model of the launch
rules (quorvel_launch_rules, checked against the rules' own examples) gives
the very text the program reads: the launcher's /hwnd= and the options
joined by single spaces."""

import subprocess
import unittest

from harness.billing_server import GUIDE_PATH
from harness.programs import built_tool
from harness.run import Run
from harness.stage import StageTestCase

# Linux takes at most 128 KiB (131,072 bytes with its NUL) in one argument,
# and about 2 MiB in all (a quarter of the default 8 MiB stack limit): a
# megabyte of command line needs several arguments.
LARGEST_ARGUMENT = 131_071
MEGABYTE = 1 << 20


def launch_rules(line, *what):
    """What the launch rules give the raw text `line`: ("body",) or
    ("option", name)."""
    return subprocess.run([built_tool("QUORVEL_LAUNCH_RULES"), *what], input=line,
                          stdout=subprocess.PIPE, check=True, timeout=60).stdout


def megabyte_serial():
    """Arguments whose joined text gives a serial value of over a megabyte:
    the first holds /serial= and as much as one argument may, each further
    one starts with "-" so that the framework takes it for a flag."""
    first = b"/serial=" + b"S" * (LARGEST_ARGUMENT - len(b"/serial="))
    more = [b"-" + bytes([ord("a") + i]) * (LARGEST_ARGUMENT - 1) for i in range(8)]
    return [first, *more]


def every_byte():
    """Every byte 0x01 to 0xFF, in order, in the serial value. The
    framework's splitter cuts the same text at blanks (0x09, 0x20): the word
    after each starts with "-", so that no word names a document to open
    (the double quote at 0x22 then groups the rest into one word)."""
    value = bytearray()
    for byte in range(0x01, 0x100):
        value.append(byte)
        if byte in (0x09, 0x20):
            value += b"-"
    return bytes(value)


EVERY_BYTE = every_byte()
SPLIT_AT = EVERY_BYTE.index(b" ")

# (what, the program's options)
HOSTILE_COMMAND_LINES = [
    ("a serial number of over a megabyte, in nine arguments", megabyte_serial()),
    ("100,000 slashes and no number", [b"/" * 100_000]),
    ("a serial number of 100,000 slashes", [b"/serial=" + b"/" * 100_000]),
    ("every byte value in the serial number, one argument", [b"/serial=" + EVERY_BYTE]),
    # The same text, with the launcher's argument vector cut at the blank.
    ("every byte value in the serial number, cut at its blank",
     [b"/serial=" + EVERY_BYTE[:SPLIT_AT], EVERY_BYTE[SPLIT_AT + 1:]]),
]


class HostileCasesTest(unittest.TestCase):
    def test_the_cases_are_what_they_say(self):
        serial = launch_rules(b" ".join(megabyte_serial()), "option", "serial")
        self.assertGreater(len(serial), MEGABYTE)
        self.assertTrue(all(len(arg) <= LARGEST_ARGUMENT for arg in megabyte_serial()))
        every_byte_serial = launch_rules(b"/serial=" + EVERY_BYTE, "option", "serial")
        self.assertEqual(set(every_byte_serial), set(range(1, 0x100)))


class HostileCommandLineTest(StageTestCase):
    def test_each_starts_reaches_the_server_and_closes(self):
        for what, options in HOSTILE_COMMAND_LINES:
            with self.subTest(what), Run(self.stage, options) as run:
                line = b" ".join([b"/hwnd=%d" % run.launcher_window, *options])
                body = launch_rules(line, "body")
                frame = run.frame_once_painted()
                self.assertEqual(run.page_requests(),
                                 [("POST" if body else "GET", GUIDE_PATH, body)])
                run.windows.send_keys(frame, "alt+F4")  # openbox's close key
                self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])


if __name__ == "__main__":
    unittest.main()
