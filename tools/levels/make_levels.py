#!/usr/bin/env python3
"""Writes the enemy counts of the 95 campaign levels: assets/Level/lv1_<n>.json.

Run by hand after retuning the tables below:
    python3 tools/levels/make_levels.py          # rewrite the files
    python3 tools/levels/make_levels.py --check  # exit 1 when a file differs from the tables

Each file is one JSON object with "Easy", "Normal" and "Hard" arrays of four counts, for enemy types
1 plain, 2 fast, 3 rapid-firing and 4 armoured.

The curve is anchored where the battle's spawn rhythm changes (levels 15, 30 and 50): the map holds
10 enemies at once up to level 29, 15 up to 49 and 20 from 50 on, so totals climb faster once the
map can take more of them.
"""

import json
import pathlib
import sys

LEVELS = 95
DIFFICULTIES = ("Easy", "Normal", "Hard")

# Total enemies of a level at Easy, Normal, Hard; straight lines between the anchor levels.
TOTALS = {
    1: (6, 9, 12),
    14: (12, 16, 20),
    30: (16, 22, 32),
    50: (19, 26, 46),
    95: (26, 33, 68),
}

# Mix of enemy types 1..4 in percent, by "pressure" = level + the difficulty's shift below, so a
# harder difficulty sends the mix of a later level. Straight lines between the anchors.
MIX = {
    1: (100, 0, 0, 0),
    14: (65, 20, 10, 5),
    30: (45, 25, 18, 12),
    50: (30, 25, 22, 23),
    95: (12, 22, 26, 40),
    111: (8, 20, 27, 45),
}
PRESSURE_SHIFT = {"Easy": 0, "Normal": 8, "Hard": 16}


def interpolate(table, x):
    """Piecewise-linear value of a table of tuples at x (clamped to its ends)."""
    keys = sorted(table)
    if x <= keys[0]:
        return table[keys[0]]
    for lo, hi in zip(keys, keys[1:]):
        if x <= hi:
            f = (x - lo) / (hi - lo)
            return tuple(a + (b - a) * f for a, b in zip(table[lo], table[hi]))
    return table[keys[-1]]


def split(total, weights):
    """Splits total into four counts by weight; largest remainder, so they sum to total exactly."""
    whole = sum(weights)
    shares = [total * w / whole for w in weights]
    counts = [int(s) for s in shares]
    order = sorted(range(4), key=lambda i: (-(shares[i] - counts[i]), i))
    for i in order[: total - sum(counts)]:
        counts[i] += 1
    return counts


def level_counts(level):
    totals = interpolate(TOTALS, level)
    counts = {}
    for d, name in enumerate(DIFFICULTIES):
        total = round(totals[d])
        counts[name] = split(total, interpolate(MIX, level + PRESSURE_SHIFT[name]))
    return counts


def check_curve(all_counts):
    """The promises of the curve: harder sends more, later sends at least as many."""
    previous = None
    for level, counts in enumerate(all_counts, start=1):
        sums = [sum(counts[name]) for name in DIFFICULTIES]
        assert sums[0] < sums[1] < sums[2], f"level {level}: {sums} not Easy < Normal < Hard"
        if previous:
            assert all(a <= b for a, b in zip(previous, sums)), f"level {level}: total falls"
        previous = sums


def render(counts):
    body = ", ".join(f'"{name}": {json.dumps(counts[name])}' for name in DIFFICULTIES)
    return "{" + body + "}\n"


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Level"
    all_counts = [level_counts(n) for n in range(1, LEVELS + 1)]
    check_curve(all_counts)
    checking = "--check" in sys.argv[1:]
    stale = []
    out.mkdir(parents=True, exist_ok=True)
    for n, counts in enumerate(all_counts, start=1):
        path = out / f"lv1_{n}.json"
        text = render(counts)
        if checking:
            if not path.is_file() or path.read_text(encoding="utf-8") != text:
                stale.append(path.name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + " ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
