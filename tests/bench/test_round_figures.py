"""The start-up benchmark's targets, weighed round by round
(bench/round_figures.py)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))

from round_figures import TARGETS, Spread, median_of_runs, per_round, ratio, spread, target_spreads

T_REQUEST, T_PAINT, RSS, CHROMIUM = TARGETS


def runs(metric, figures):
    """One run per round: {round: figure}."""
    return [{"round": number, metric: figure} for number, figure in figures.items()]


class PerRound(unittest.TestCase):
    def test_each_round_is_weighed_against_the_same_round(self):
        # Quorvel is 0.9 of the floor in every round, though the rounds'
        # noise would make the medians' ratio 1.0.
        ours = runs("t_request", {1: 90, 2: 180, 3: 270})
        floor = runs("t_request", {1: 100, 2: 200, 3: 300})
        self.assertEqual(per_round(ours, floor, "t_request", ratio), [0.9, 0.9, 0.9])

    def test_a_round_only_one_of_the_two_finished_has_no_figure(self):
        ours = runs("t_request", {1: 90, 3: 270, 4: 400})
        floor = runs("t_request", {1: 100, 2: 200, 3: 300})
        self.assertEqual(per_round(ours, floor, "t_request", ratio), [0.9, 0.9])

    def test_rounds_pair_by_number_whatever_their_order(self):
        ours = runs("t_paint", {2: 150, 1: 100})
        floor = runs("t_paint", {1: 200, 2: 100})
        self.assertEqual(per_round(ours, floor, "t_paint", ratio), [0.5, 1.5])


class Spreads(unittest.TestCase):
    def test_median_and_interquartile_range(self):
        cases = [
            ([1.0], Spread(1.0, 1.0, 1.0)),
            ([1.0, 3.0], Spread(2.0, 1.5, 2.5)),
            ([5.0, 1.0, 3.0, 2.0, 4.0], Spread(3.0, 2.0, 4.0)),
            # one slow round widens min–max, not the middle half
            ([1.0, 1.0, 1.0, 1.0, 9.0], Spread(1.0, 1.0, 1.0)),
        ]
        for figures, expected in cases:
            with self.subTest(figures=figures):
                self.assertEqual(spread(figures), expected)


class Targets(unittest.TestCase):
    def measured(self):
        return {
            "quorvel": [{"round": 1, "t_request": 90, "t_paint": 210, "rss": 316},
                        {"round": 2, "t_request": 100, "t_paint": 190, "rss": 317}],
            "floor-sw": [{"round": 1, "t_request": 100, "t_paint": 200, "rss": 315},
                         {"round": 2, "t_request": 100, "t_paint": 200, "rss": 315}],
            "chromium": [{"round": 1, "t_request": 270}, {"round": 2, "t_request": 150}],
        }

    def test_each_target_compares_its_own_programs(self):
        spreads = target_spreads(self.measured(), "quorvel")
        self.assertAlmostEqual(spreads[T_REQUEST].median, 0.95)
        self.assertAlmostEqual(spreads[T_PAINT].median, 1.0)
        self.assertAlmostEqual(spreads[RSS].median, 1.5)
        # chromium against Quorvel, not the other way round
        self.assertAlmostEqual(spreads[CHROMIUM].median, 2.25)

    def test_a_program_under_another_label_is_weighed_as_quorvel(self):
        measured = self.measured()
        measured["before"] = measured.pop("quorvel")
        self.assertAlmostEqual(target_spreads(measured, "before")[T_REQUEST].median, 0.95)

    def test_a_target_without_its_reference_is_left_out(self):
        measured = self.measured()
        del measured["chromium"]
        self.assertNotIn(CHROMIUM, target_spreads(measured, "quorvel"))

    def test_limits_hold_at_the_limit(self):
        cases = [(T_REQUEST, 1.0, True), (T_REQUEST, 1.01, False), (T_PAINT, 1.0, True),
                 (RSS, 10.0, True), (RSS, 10.1, False), (CHROMIUM, 2.0, True),
                 (CHROMIUM, 1.99, False)]
        for target, figure, holds in cases:
            with self.subTest(target=target.text, figure=figure):
                self.assertEqual(target.holds(figure), holds)


class Runs(unittest.TestCase):
    def test_the_median_of_the_runs_medians(self):
        of_runs = [{T_REQUEST: Spread(1.04, 0.9, 1.1)}, {T_REQUEST: Spread(0.97, 0.9, 1.0)},
                   {T_REQUEST: Spread(0.99, 0.8, 1.2)}]
        self.assertEqual(median_of_runs(of_runs, T_REQUEST), 0.99)

    def test_runs_without_the_target_do_not_count(self):
        of_runs = [{T_REQUEST: Spread(1.04, 1.0, 1.1)}, {}, {T_REQUEST: Spread(0.96, 0.9, 1.0)}]
        self.assertEqual(median_of_runs(of_runs, T_REQUEST), 1.0)
        self.assertIsNone(median_of_runs([{}, {}], T_PAINT))


if __name__ == "__main__":
    unittest.main()
