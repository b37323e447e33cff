"""The page request's steps inside the engine, read from its network log
(bench/network_steps.py)."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))

from network_steps import first_steps, read_events, steps_of_log

TYPES = {"REQUEST_ALIVE": 1, "TCP_CONNECT": 2, "CERT_VERIFY_PROC": 3, "SSL_CONNECT": 4,
         "HTTP_TRANSACTION_SEND_REQUEST": 5, "COOKIE_STORE_ALIVE": 6}
PHASES = {"PHASE_NONE": 0, "PHASE_BEGIN": 1, "PHASE_END": 2}


def event(ms, type_name, phase):
    return json.dumps({"phase": PHASES[phase], "source": {"id": 1, "type": 1},
                       "time": str(ms), "type": TYPES[type_name]})


def log_text(events, ended=True):
    """A log as the engine writes it: constants, then one event a line."""
    head = '{"constants":' + json.dumps({"logEventTypes": TYPES, "logEventPhase": PHASES}) + ","
    lines = [event(*e) for e in events]
    body = ",\n".join(lines) + ("]}" if ended else ",")
    return head + '\n"events": [\n' + body + "\n"


A_REQUEST = [
    (100, "COOKIE_STORE_ALIVE", "PHASE_BEGIN"),
    (120, "REQUEST_ALIVE", "PHASE_BEGIN"),
    (121, "TCP_CONNECT", "PHASE_BEGIN"),
    (122, "TCP_CONNECT", "PHASE_END"),
    (124, "CERT_VERIFY_PROC", "PHASE_BEGIN"),
    (134, "CERT_VERIFY_PROC", "PHASE_END"),
    (135, "SSL_CONNECT", "PHASE_END"),
    (136, "HTTP_TRANSACTION_SEND_REQUEST", "PHASE_BEGIN"),
    (150, "REQUEST_ALIVE", "PHASE_BEGIN"),
]


class Steps(unittest.TestCase):
    def test_each_step_is_its_first_event(self):
        self.assertEqual(first_steps(read_events(log_text(A_REQUEST))), {
            "request made": 120, "connected": 122, "certificate check begun": 124,
            "certificate checked": 134, "TLS handshake done": 135, "request sent": 136})

    def test_a_log_cut_short_keeps_what_came_before_the_cut(self):
        text = log_text(A_REQUEST[:6], ended=False)
        cut = text + event(135, "SSL_CONNECT", "PHASE_END")[:20]
        steps = first_steps(read_events(cut))
        self.assertEqual(steps["certificate checked"], 134)
        self.assertNotIn("TLS handshake done", steps)

    def test_a_log_with_nothing_in_it_has_no_steps(self):
        for text in ("", '{"constants":', log_text([])):
            with self.subTest(text=text[:30]):
                self.assertEqual(first_steps(read_events(text)), {})

    def test_a_missing_log_has_no_steps(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(steps_of_log(os.path.join(folder, "none.json")), {})


if __name__ == "__main__":
    unittest.main()
