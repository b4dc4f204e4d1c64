#!/usr/bin/env python3
"""Plays every level at every difficulty headless with the computer player, in parallel, for a list
of seeds, and writes one table row per battle.

    python3 tools/soak/soak.py --binary build/brickfort --jobs 6 --seeds 1 2 3 --out soak.tsv
    python3 tools/soak/soak.py --levels 1-10 --difficulties easy --seeds 1   # a quick look

Each battle runs in a data folder of its own (a new player's store), so no run sees another's
progress. A run that crashes, hangs past --timeout, or prints a sanitizer report is a row with the
outcome "crash", "hang" or "sanitizer", and the soak exits non-zero.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

COLUMNS = ["level", "difficulty", "seed", "outcome", "cause", "seconds", "kills1", "kills2", "kills3",
           "kills4", "score", "lives", "frames", "wall"]
RESULT = re.compile(r"^autoplay-result (.*)$", re.M)
SANITIZER = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|UndefinedBehaviorSanitizer")
LAST_LEVEL = 95


def parse_levels(text):
    levels = set()
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            levels.update(range(int(a), int(b) + 1))
        elif part:
            levels.add(int(part))
    bad = [n for n in levels if n < 1 or n > LAST_LEVEL]
    if bad:
        raise argparse.ArgumentTypeError(f"levels run from 1 to {LAST_LEVEL}, not {bad[0]}")
    return sorted(levels)


def play(binary, assets, level, difficulty, seed, frames, timeout):
    folder = tempfile.mkdtemp(prefix="brickfort-soak-")
    row = {"level": level, "difficulty": difficulty, "seed": seed, "outcome": "crash", "cause": "-",
           "seconds": 0.0, "kills1": 0, "kills2": 0, "kills3": 0, "kills4": 0, "score": 0, "lives": 0,
           "frames": 0, "wall": 0.0}
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    try:
        done = subprocess.run([binary, "--headless", "--autoplay", "--level", str(level), "--difficulty",
                               difficulty, "--seed", str(seed), "--frames", str(frames), "--data-dir", folder]
                              + (["--assets", assets] if assets else []),
                              capture_output=True, text=True, timeout=timeout, env=env)
        row["wall"] = round(time.monotonic() - start, 2)
        found = RESULT.findall(done.stdout)
        if found:
            fields = dict(item.split("=", 1) for item in found[-1].split())
            kills = [int(k) for k in fields.get("kills", "0,0,0,0").split(",")]
            row.update(outcome=fields.get("outcome", "crash"), cause=fields.get("cause", "-"),
                       seconds=float(fields.get("time", 0)), score=int(fields.get("score", 0)),
                       lives=int(fields.get("lives", 0)), frames=int(fields.get("frames", 0)))
            for i, k in enumerate(kills[:4]):
                row[f"kills{i + 1}"] = k
        if done.returncode != 0 or not found:
            row["outcome"] = "crash"
            row["cause"] = f"exit {done.returncode}"
        if SANITIZER.search(done.stderr):
            row["outcome"] = "sanitizer"
            first = SANITIZER.search(done.stderr)
            row["cause"] = done.stderr[first.start():].splitlines()[0][:80].replace("\t", " ")
    except subprocess.TimeoutExpired:
        row["wall"] = round(time.monotonic() - start, 2)
        row["outcome"] = "hang"
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return row


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/brickfort")
    ap.add_argument("--assets", help="the game's assets, when not beside the binary")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    ap.add_argument("--levels", type=parse_levels, default=list(range(1, LAST_LEVEL + 1)), help="e.g. 1-95 or 3,7")
    ap.add_argument("--difficulties", nargs="+", default=["easy", "normal", "hard"],
                    choices=["easy", "normal", "hard"])
    ap.add_argument("--frames", type=int, default=60 * 60 * 15, help="frames a battle may last (60 a second)")
    ap.add_argument("--timeout", type=float, default=600.0, help="wall seconds before a run counts as hung")
    ap.add_argument("--out", default="soak.tsv")
    args = ap.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"soak: no game binary at {args.binary}")
    if args.jobs < 1:
        sys.exit("soak: --jobs must be 1 or more")

    runs = [(lv, d, s) for lv in args.levels for d in args.difficulties for s in args.seeds]
    start = time.monotonic()
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, args.binary, args.assets, lv, d, s, args.frames, args.timeout) for lv, d, s in runs]
        for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
            row = future.result()
            rows.append(row)
            print(f"[{n}/{len(runs)}] level {row['level']} {row['difficulty']} seed {row['seed']}: "
                  f"{row['outcome']} {row['cause']} {row['seconds']:.0f} s", flush=True)
    wall = time.monotonic() - start
    order = {"easy": 0, "normal": 1, "hard": 2}
    rows.sort(key=lambda r: (r["level"], order[r["difficulty"]], r["seed"]))
    with open(args.out, "w") as out:
        out.write("\t".join(COLUMNS) + "\n")
        for r in rows:
            out.write("\t".join(str(r[c]) for c in COLUMNS) + "\n")
        out.write(f"# {len(rows)} battles, {args.jobs} jobs, {wall:.1f} s wall time\n")
    bad = [r for r in rows if r["outcome"] in ("crash", "hang", "sanitizer")]
    print(f"soak: {len(rows)} battles in {wall:.1f} s wall time with {args.jobs} jobs; "
          f"{len(bad)} crashed, hung or reported by a sanitizer; table in {args.out}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
