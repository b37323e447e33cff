"""The start-up benchmark's targets, each weighed round by round: a program
against its reference in the same round shares that round's noise, so the
ratio of the two says more than the ratio of their medians. A round that
one of the two did not finish has no figure."""

import collections
import statistics

# What a target compares: subject and reference are programs' labels, where
# None stands for the Quorvel program under test; combine makes one round's
# figure of the subject's and the reference's; holds says whether a figure
# meets the target; form and unit show a figure.
Target = collections.namedtuple("Target", "text metric subject reference combine holds form unit")


def ratio(subject, reference):
    return subject / reference


def difference(subject, reference):
    return subject - reference


TARGETS = (
    Target("t_request ≤ 1.00 x floor-sw", "t_request", None, "floor-sw", ratio,
           lambda figure: figure <= 1.0, "{:.2f}", ""),
    Target("t_paint ≤ 1.00 x floor-sw", "t_paint", None, "floor-sw", ratio,
           lambda figure: figure <= 1.0, "{:.2f}", ""),
    Target("peak RSS ≤ floor-sw + 10 MiB", "rss", None, "floor-sw", difference,
           lambda figure: figure <= 10.0, "{:+.1f}", " MiB"),
    Target("chromium's t_request ≥ 2 x quorvel's", "t_request", "chromium", None, ratio,
           lambda figure: figure >= 2.0, "{:.2f}", ""),
)

# The middle half of a round's figures: the spread that one slow round
# (another program's burst on a shared machine) does not widen.
Spread = collections.namedtuple("Spread", "median low high")


def per_round(subject_runs, reference_runs, metric, combine):
    """One figure per round that both programs finished, in round order."""
    reference = {run["round"]: run[metric] for run in reference_runs}
    return [combine(run[metric], reference[run["round"]])
            for run in sorted(subject_runs, key=lambda run: run["round"])
            if run["round"] in reference]


def spread(figures):
    """The median and the interquartile range of figures (the inclusive
    quartiles, which lie within the figures)."""
    if len(figures) < 2:
        return Spread(figures[0], figures[0], figures[0])
    low, _, high = statistics.quantiles(figures, n=4, method="inclusive")
    return Spread(statistics.median(figures), low, high)


def target_spreads(runs_by_label, ours):
    """{target: Spread} for each target whose two programs both finished a
    round, ours standing for the Quorvel program under test."""
    spreads = {}
    for target in TARGETS:
        subject = runs_by_label.get(target.subject or ours)
        reference = runs_by_label.get(target.reference or ours)
        if not subject or not reference:
            continue
        figures = per_round(subject, reference, target.metric, target.combine)
        if figures:
            spreads[target] = spread(figures)
    return spreads


def median_of_runs(spreads_of_runs, target):
    """The median over whole runs of a target's per-round median, or None
    when no run has it."""
    medians = [spreads[target].median for spreads in spreads_of_runs if target in spreads]
    return statistics.median(medians) if medians else None
