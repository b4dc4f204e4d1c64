#!/usr/bin/env python3
"""Summarises a soak table (tools/soak/soak.py) into docs/balance.md and a plot of battle length and
win rate against the level.

    /usr/bin/python3 tools/soak/balance.py soak.tsv   # the system Python has python3-matplotlib --md docs/balance.md --png docs/balance.png
"""

import argparse
import csv
import statistics
import sys

DIFFICULTIES = ["easy", "normal", "hard"]
BAND = 10


def read(path):
    with open(path) as f:
        lines = [line for line in f if not line.startswith("#")]
        notes = []
    with open(path) as f:
        notes = [line[1:].strip() for line in f if line.startswith("#")]
    rows = list(csv.DictReader(lines, delimiter="\t"))
    for r in rows:
        r["level"] = int(r["level"])
        r["seconds"] = float(r["seconds"])
        r["wall"] = float(r["wall"])
    return rows, notes


def band_of(level):
    lo = (level - 1) // BAND * BAND + 1
    return lo, lo + BAND - 1


def rate(rows):
    return sum(r["outcome"] == "win" for r in rows) / len(rows) if rows else 0.0


def mean(values):
    return statistics.mean(values) if values else 0.0


def per_level(rows, difficulty):
    levels = sorted({r["level"] for r in rows})
    wins, lengths = [], []
    for lv in levels:
        rs = [r for r in rows if r["level"] == lv and r["difficulty"] == difficulty]
        wins.append(rate(rs) * 100)
        lengths.append(mean([r["seconds"] for r in rs]))
    return levels, wins, lengths


def band_means(levels, values):
    bands = sorted({band_of(lv) for lv in levels})
    out = []
    for lo, hi in bands:
        vs = [v for lv, v in zip(levels, values) if lo <= lv <= hi]
        out.append(((lo + min(hi, max(levels))) / 2, mean(vs)))
    return out


def plot(rows, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(10, 7), sharex=True)
    colours = {"easy": "tab:green", "normal": "tab:blue", "hard": "tab:red"}
    for d in DIFFICULTIES:
        levels, wins, lengths = per_level(rows, d)
        if not levels:
            continue
        top.plot(levels, wins, ".", color=colours[d], alpha=0.35)
        bottom.plot(levels, lengths, ".", color=colours[d], alpha=0.35)
        bw = band_means(levels, wins)
        bl = band_means(levels, lengths)
        top.plot([x for x, _ in bw], [y for _, y in bw], "-", color=colours[d], label=f"{d} (band mean)")
        bottom.plot([x for x, _ in bl], [y for _, y in bl], "-", color=colours[d], label=f"{d} (band mean)")
    top.set_ylabel("win rate, % of seeds")
    top.set_ylim(-5, 105)
    top.legend(loc="upper right")
    top.grid(alpha=0.3)
    bottom.set_ylabel("battle length, simulated s")
    bottom.set_xlabel("level")
    bottom.grid(alpha=0.3)
    fig.suptitle("Computer player over every level: win rate and battle length")
    fig.tight_layout()
    fig.savefig(path, dpi=90)


def summary(rows, notes):
    seeds = sorted({int(r["seed"]) for r in rows})
    levels = sorted({r["level"] for r in rows})
    out = ["# Balance: the computer player over every level", "",
           "Made by `tools/soak/soak.py` (every level at every difficulty, headless, with `--autoplay`, "
           "a fresh store per battle) and `tools/soak/balance.py`; the continue offers are refused, so a "
           "first fall of the base or of the last life ends the battle.", "",
           f"- battles: {len(rows)} (levels {levels[0]}–{levels[-1]}, seeds {', '.join(map(str, seeds))})"]
    for n in notes:
        out.append(f"- {n}")
    bad = [r for r in rows if r["outcome"] in ("crash", "hang", "sanitizer", "unfinished")]
    out.append(f"- crashed, hung, unfinished or reported by a sanitizer: {len(bad)}")
    out.append(f"- wall time of one battle: mean {mean([r['wall'] for r in rows]):.2f} s, "
               f"longest {max(r['wall'] for r in rows):.2f} s")
    out += ["", "![win rate and battle length against the level](balance.png)", "",
            "## Win rate and battle length by band of levels", "",
            "Battle length is the mean simulated time of all battles of the band (won or lost); "
            "losses are split by cause (lives: the last tank fell; base: the base fell).", "",
            "| levels | difficulty | win rate | mean length (s) | mean length of wins (s) | lost: lives | lost: base |",
            "| --- | --- | --- | --- | --- | --- | --- |"]
    for lo, hi in sorted({band_of(lv) for lv in levels}):
        for d in DIFFICULTIES:
            rs = [r for r in rows if lo <= r["level"] <= hi and r["difficulty"] == d]
            if not rs:
                continue
            wins = [r for r in rs if r["outcome"] == "win"]
            lives = sum(r["cause"] == "lives" for r in rs if r["outcome"] == "loss")
            base = sum(r["cause"] == "base" for r in rs if r["outcome"] == "loss")
            out.append(f"| {lo}–{min(hi, levels[-1])} | {d} | {rate(rs) * 100:.0f}% | "
                       f"{mean([r['seconds'] for r in rs]):.0f} | {mean([r['seconds'] for r in wins]):.0f} | "
                       f"{lives} | {base} |")
    out += ["", "## By difficulty", "", "| difficulty | win rate | mean length (s) | kills per battle |",
            "| --- | --- | --- | --- |"]
    for d in DIFFICULTIES:
        rs = [r for r in rows if r["difficulty"] == d]
        if rs:
            kills = mean([sum(int(r[f"kills{i}"]) for i in range(1, 5)) for r in rs])
            out.append(f"| {d} | {rate(rs) * 100:.0f}% | {mean([r['seconds'] for r in rs]):.0f} | {kills:.1f} |")
    out += ["", "## Levels never won", ""]
    for d in ("easy", "normal"):
        never = [lv for lv in levels
                 if not any(r["outcome"] == "win" for r in rows if r["level"] == lv and r["difficulty"] == d)]
        out.append(f"- {d}: {len(never)} of {len(levels)} levels not won for any seed"
                   + (f": {', '.join(map(str, never))}" if never else ""))
    return "\n".join(out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("table")
    ap.add_argument("--md", default="docs/balance.md")
    ap.add_argument("--png", default="docs/balance.png")
    ap.add_argument("--notes", default="", help="a text file whose lines end the summary (findings)")
    args = ap.parse_args()
    rows, notes = read(args.table)
    if not rows:
        sys.exit(f"balance: no battles in {args.table}")
    text = summary(rows, notes)
    if args.notes:
        with open(args.notes) as f:
            text += "\n" + f.read()
    with open(args.md, "w") as f:
        f.write(text)
    plot(rows, args.png)
    print(f"balance: {len(rows)} battles -> {args.md}, {args.png}")


if __name__ == "__main__":
    main()
