"""quorvel_send_message, the fixture that sends window messages from outside
Quorvel: its command line, a target that is gone, and the flood's mix.
Delivery to a real window is checked through the launcher (test_launcher)."""

import re
import subprocess
import unittest

from harness.display import Display
from harness.programs import built_tool

USAGE = 1
WINDOW_GONE = 2

BAD_COMMAND_LINES = {
    "too few numbers": ["1", "2", "3"],
    "not a number": ["x", "16", "0", "0"],
    "an empty hexadecimal number": ["1", "0x", "0", "0"],
    "more than 32 bits": ["1", "4294967296", "0", "0"],
    "an unknown flag": ["1", "16", "0", "0", "--posted"],
    "a flood without windows": ["--flood", "5", "--seed", "1"],
    "a flood without a seed": ["--flood", "5", "1", "2", "3"],
}


class SendMessageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = cls.enterClassContext(Display())
        cls.tool = built_tool("QUORVEL_SEND_MESSAGE")
        out = subprocess.run(["xwininfo", "-root"], env=cls.display.env, capture_output=True,
                             text=True, check=True, timeout=30).stdout
        # Messages to the root window reach no client: a harmless target.
        cls.root = int(re.search(r"Window id: (0x[0-9a-f]+)", out).group(1), 16)

    def run_tool(self, *args):
        return subprocess.run([self.tool, *args], env=self.display.env, capture_output=True,
                              text=True, check=False, timeout=60)

    def flood(self, count, seed):
        done = self.run_tool("--flood", str(count), "--seed", str(seed), str(self.root))
        self.assertEqual(done.returncode, 0, done.stderr)
        return [dict(f.split("=") for f in line.split()) for line in done.stdout.splitlines()]

    def test_bad_command_lines_print_usage(self):
        for what, args in BAD_COMMAND_LINES.items():
            with self.subTest(what):
                done = self.run_tool(*args)
                self.assertEqual(done.returncode, USAGE)
                self.assertIn("usage:", done.stderr)

    def test_a_window_that_is_gone_is_reported(self):
        # In the range of the X server's last client slot, which no test fills.
        done = self.run_tool("0x1FFFFFFF", "0x10", "0", "0")
        self.assertEqual(done.returncode, WINDOW_GONE)
        self.assertIn("window 536870911 does not exist", done.stderr)
        self.assertEqual(self.run_tool(str(self.root), "0x10", "0", "0", "--sent").returncode, 0)

    def test_flood_repeats_for_a_seed(self):
        self.assertEqual(self.flood(500, 5), self.flood(500, 5))
        self.assertNotEqual(self.flood(500, 5), self.flood(500, 6))

    def test_flood_mixes_the_messages_quorvel_must_survive(self):
        messages = self.flood(2000, 1)
        self.assertEqual(len(messages), 2000)
        numbers = {int(m["message"]) for m in messages}
        self.assertTrue({0x12, 0x10, 0x111, 0x100, 1025} < numbers, "a kind is missing")
        commands = {int(m["wparam"]) for m in messages if m["message"] == str(0x111)}
        self.assertTrue({57665, 57600, 57601} <= commands)
        reasons = {int(m["lparam"]) for m in messages if m["message"] == "1025"}
        self.assertTrue({0, 1, 2} <= reasons)
        self.assertEqual({m["sent"] for m in messages}, {"0", "1"})
        self.assertEqual({m["window"] for m in messages}, {str(self.root)})


if __name__ == "__main__":
    unittest.main()
