"""Window messages of the protocol's type from another client: closes that
arrive together, and floods of 10,000 random messages to the frame and the
view. Quorvel must ignore each or act as its message maps say, never crash,
and never tell the launcher more than once.

What a flood must do is worked out from its messages alone (quorvel_send_message
--dry-run prints them): a sent message is handled as it arrives, a posted one
when the queue is drained, so a sent message may overtake posted ones that
came just before it. A flood's outcome is certain when its first message
that ends the program is a sent one and nothing before it opens a dialog."""

import subprocess
import unittest

from harness.programs import built_tool
from harness.run import SERIAL, Run
from harness.stage import StageTestCase

FLOOD = 10_000
SEEDS_TO_SEARCH = range(1, 500)
ANY_SEEDS = (1, 2, 3)

WM_CLOSE = 0x0010
WM_QUIT = 0x0012
WM_KEYDOWN = 0x0100
WM_COMMAND = 0x0111
VK_F5 = 0x74
ID_FILE_OPEN = 57601
ID_APP_EXIT = 57665

FRAME, VIEW = 1, 2  # the dry run's stand-ins, in the order the windows are given


def flood_messages(seed, windows=(FRAME, VIEW)):
    done = subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), "--flood", str(FLOOD), "--seed",
                           str(seed), "--dry-run", *map(str, windows)],
                          capture_output=True, text=True, check=True, timeout=60)
    return [{k: int(v) for k, v in (field.split("=") for field in line.split())}
            for line in done.stdout.splitlines()]


def effect(m):
    """What one message does by the message maps: ("reason", N) when it
    notifies and ends the program, ("quit",) when it ends it silently,
    ("dialog",) when it opens a modal dialog, else None."""
    frame, sent, message = m["window"] == FRAME, m["sent"] == 1, m["message"]
    command = m["wparam"] & 0xFFFF
    if message == WM_CLOSE and frame:
        return ("reason", 2)  # the frame's close handler
    if message == WM_CLOSE:
        return ("reason", 0)  # the view's close: pre-translated when posted, its map's when sent
    if message == WM_COMMAND and frame and command == ID_APP_EXIT:
        return ("reason", 1)  # the frame's exit command
    if message == WM_QUIT and not sent:
        return ("quit",)      # the message loop's end
    if message == WM_COMMAND and frame and command == ID_FILE_OPEN:
        return ("dialog",)    # the framework's file dialog
    if message == WM_KEYDOWN and not frame and not sent and m["wparam"] == VK_F5:
        return ("dialog",)    # the view's refusal of the refresh key
    return None


def certain_reason(messages):
    """The one notification the flood must give, or None when its outcome
    depends on how the messages are batched."""
    for m in messages:
        found = effect(m)
        if found is None:
            continue
        if found[0] == "reason" and m["sent"] == 1:
            return found[1]
        return None
    return None


def possible_reasons(messages):
    """Every reason some message of the flood could give."""
    return {found[1] for found in map(effect, messages) if found and found[0] == "reason"}


def seed_for(reason):
    return next(seed for seed in SEEDS_TO_SEARCH if certain_reason(flood_messages(seed)) == reason)


# (what, the messages sent together: (window, message, wparam, sent), launcher's output)
TOGETHER = [
    ("a posted close of the view, then of the frame",
     [(VIEW, WM_CLOSE, 0, False), (FRAME, WM_CLOSE, 0, False)],
     ["closing reason=0", "exited status=0"]),
    ("the exit command, then a close of the frame, posted",
     [(FRAME, WM_COMMAND, ID_APP_EXIT, False), (FRAME, WM_CLOSE, 0, False)],
     ["closing reason=1", "exited status=0"]),
    ("the exit command, then a close of the frame, sent",
     [(FRAME, WM_COMMAND, ID_APP_EXIT, True), (FRAME, WM_CLOSE, 0, True)],
     ["closing reason=1", "exited status=0"]),
]


class FloodModelTest(unittest.TestCase):
    def test_effects_follow_the_message_maps(self):
        cases = [
            ({"window": FRAME, "message": WM_CLOSE, "wparam": 0, "sent": 1}, ("reason", 2)),
            ({"window": VIEW, "message": WM_CLOSE, "wparam": 0, "sent": 0}, ("reason", 0)),
            ({"window": VIEW, "message": WM_CLOSE, "wparam": 0, "sent": 1}, ("reason", 0)),
            ({"window": FRAME, "message": WM_COMMAND, "wparam": 0x10000 | ID_APP_EXIT,
              "sent": 0}, ("reason", 1)),
            ({"window": VIEW, "message": WM_COMMAND, "wparam": ID_APP_EXIT, "sent": 1}, None),
            ({"window": VIEW, "message": WM_QUIT, "wparam": 7, "sent": 0}, ("quit",)),
            ({"window": VIEW, "message": WM_QUIT, "wparam": 7, "sent": 1}, None),
        ]
        for message, expected in cases:
            with self.subTest(message=message):
                self.assertEqual(effect(message), expected)

    def test_the_searched_seeds_exist(self):
        self.assertEqual(certain_reason(flood_messages(seed_for(0))), 0)
        self.assertEqual(certain_reason(flood_messages(seed_for(1))), 1)
        self.assertEqual(certain_reason(flood_messages(seed_for(2))), 2)


class FloodTest(StageTestCase):
    def start(self, run):
        frame = run.frame_once_painted()
        children = run.windows.children(frame)
        view = max(children, key=lambda w: children[w][2] * children[w][3])
        return frame, view

    def send(self, run, args):
        return subprocess.run([built_tool("QUORVEL_SEND_MESSAGE"), *map(str, args)],
                              env=run.windows.env, capture_output=True, text=True,
                              check=False, timeout=120)

    def flood(self, run, seed):
        frame, view = self.start(run)
        done = self.send(run, ["--flood", FLOOD, "--seed", seed, frame, view])
        self.assertEqual(done.returncode, 0, done.stderr)
        return run.wait_end(60)

    def test_closes_that_arrive_together_notify_once(self):
        for what, messages, output in TOGETHER:
            with self.subTest(what), Run(self.stage, [SERIAL]) as run:
                windows = dict(zip((FRAME, VIEW), self.start(run)))
                args = []
                for window, message, wparam, sent in messages:
                    args += ["+"] if args else []
                    args += [windows[window], message, wparam, 0] + (["--sent"] if sent else [])
                self.assertEqual(self.send(run, args).returncode, 0)
                self.assertEqual(run.wait_end(), output)

    def test_a_flood_ends_the_program_as_its_first_certain_message_says(self):
        for reason in (0, 1, 2):
            seed = seed_for(reason)
            with self.subTest(reason=reason, seed=seed), Run(self.stage, [SERIAL]) as run:
                self.assertEqual(self.flood(run, seed),
                                 [f"closing reason={reason}", "exited status=0"])

    def test_any_flood_ends_with_at_most_one_allowed_notification(self):
        for seed in ANY_SEEDS:
            messages = flood_messages(seed)
            quits = {m["wparam"] & 0xFF for m in messages
                     if effect(m) == ("quit",)} | {0}
            with self.subTest(seed=seed), Run(self.stage, [SERIAL]) as run:
                lines = self.flood(run, seed)
                closings = [line for line in lines if line.startswith("closing reason=")]
                self.assertLessEqual(len(closings), 1, lines)
                for line in closings:
                    self.assertIn(int(line.split("=")[1]), possible_reasons(messages))
                status = int(lines[-1].removeprefix("exited status="))
                self.assertIn(status, quits, lines)


if __name__ == "__main__":
    unittest.main()
