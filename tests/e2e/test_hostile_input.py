"""Command lines no launcher should write, given to the real program through
the example launcher: a megabyte of them, 100,000 slashes, every byte value
but NUL. Each must start the program, reach the billing server byte for byte
and close cleanly.

The body the server must receive is worked out here from the launch rules
alone (see launch_rules below), over the very text the program reads: the
launcher's /hwnd= and the options joined by single spaces."""

import unittest

from harness.billing_server import GUIDE_PATH
from harness.session import Run, StageTestCase

# Linux takes at most 128 KiB (131,072 bytes with its NUL) in one argument,
# and about 2 MiB in all (a quarter of the default 8 MiB stack limit): a
# megabyte of command line needs several arguments.
LARGEST_ARGUMENT = 131_071
MEGABYTE = 1 << 20

MARKERS = (b"/x=", b"/y=", b"/cx=", b"/cy=", b"/url=", b"/lock=", b"/hwnd=", b"/title=",
           b"/serial=", b"/reference=")


def option(line, name):
    """The value of /<name>= in the raw text: from just after its first
    occurrence to the first option marker or the end, less one trailing
    space."""
    key = b"/" + name + b"="
    found = line.find(key)
    if found < 0:
        return b""
    start = found + len(key)
    end = line.find(b"/", start)
    while end >= 0 and not any(line.startswith(marker, end) for marker in MARKERS):
        end = line.find(b"/", end + 1)
    value = line[start:end if end >= 0 else len(line)]
    return value[:-1] if value.endswith(b" ") else value


def expected_body(line):
    """The form body the launch rules give: the serial number wins, then the
    reference number, else none."""
    for name in (b"serial", b"reference"):
        value = option(line, name)
        if value:
            return name + b"=" + value
    return b""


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


class LaunchRulesTest(unittest.TestCase):
    """The rules the expectations come from, on the launch rules' own cases."""

    RULES = [
        (b"/serial=ABC /hwnd=5", b"serial", b"ABC"),
        (b"/serial=ABC  /hwnd=5", b"serial", b"ABC "),
        (b"/serial=A B C", b"serial", b"A B C"),
        (b"/serial= /hwnd=5", b"serial", b""),
        (b"/serial=/hwnd=5", b"hwnd", b"5"),
        (b"/serial=a/b /hwnd=1", b"serial", b"a/b"),
        (b"/title=x/y=2", b"title", b"x"),
        (b"/serial=1 /serial=2", b"serial", b"1"),
        (b"/Serial=ABC", b"serial", b""),
        (b"/title=a/hwnd=7", b"hwnd", b"7"),
    ]

    def test_option_values(self):
        for line, name, value in self.RULES:
            with self.subTest(line=line):
                self.assertEqual(option(line, name), value)

    def test_the_serial_number_wins(self):
        self.assertEqual(expected_body(b"/reference=R1 /serial=S1"), b"serial=S1")
        self.assertEqual(expected_body(b"/serial= /reference=R1"), b"reference=R1")
        self.assertEqual(expected_body(b"/hwnd=1"), b"")

    def test_the_cases_are_what_they_say(self):
        serial = option(b" ".join(megabyte_serial()), b"serial")
        self.assertGreater(len(serial), MEGABYTE)
        self.assertTrue(all(len(arg) <= LARGEST_ARGUMENT for arg in megabyte_serial()))
        self.assertEqual(set(option(b"/serial=" + EVERY_BYTE, b"serial")), set(range(1, 0x100)))


class HostileCommandLineTest(StageTestCase):
    def test_each_starts_reaches_the_server_and_closes(self):
        for what, options in HOSTILE_COMMAND_LINES:
            with self.subTest(what), Run(self.stage, options) as run:
                line = b" ".join([b"/hwnd=%d" % run.launcher_window, *options])
                body = expected_body(line)
                frame = run.frame()
                run.wait_painted()
                self.assertEqual(run.page_requests(),
                                 [("POST" if body else "GET", GUIDE_PATH, body)])
                run.windows.send_keys(frame, "alt+F4")  # openbox's close key
                self.assertEqual(run.wait_end(), ["closing reason=2", "exited status=0"])


if __name__ == "__main__":
    unittest.main()
