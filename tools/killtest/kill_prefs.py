#!/usr/bin/env python3
"""The store's kill test: the game plays a scripted battle that writes its store all the way (items
spent, a level won) and is killed with SIGKILL at random moments, half of them right after a write
lands. After each kill the store must pass PRAGMA integrity_check and hold every write the game had
announced as committed (BRICKFORT_TRACE_PREFS), and the game must open it again without a word about
damage.

    kill_prefs.py --game build/brickfort --script tests/e2e/kill_writes.script --kills 100

Exit status 0 when no write was lost and every store was sound; the figures go to stdout.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

TRACE = "prefs-commit "


def game_command(args, data_dir, script=True):
    command = [args.game, "--headless", "--data-dir", data_dir, "--level", "1", "--seed", "1"]
    return command + (["--script", args.script] if script else ["--frames", "5"])


def game_env():
    env = dict(os.environ, BRICKFORT_TRACE_PREFS="1", SDL_AUDIODRIVER="dummy")
    return env


def parse_commit(line):
    key, value = json.loads(line[len(TRACE):])
    return key, value


def reference_run(args, work):
    """The whole battle once, unkilled: its writes in order and how long it takes."""
    data_dir = os.path.join(work, "reference")
    started = time.monotonic()
    done = subprocess.run(game_command(args, data_dir), env=game_env(), capture_output=True, text=True)
    seconds = time.monotonic() - started
    if done.returncode != 0:
        sys.exit("kill_prefs: the reference run failed:\n" + done.stderr)
    commits = [parse_commit(l) for l in done.stderr.splitlines() if l.startswith(TRACE)]
    if not commits:
        sys.exit("kill_prefs: the reference run wrote nothing (is BRICKFORT_TRACE_PREFS supported?)")
    return commits, seconds


def killed_run(args, data_dir, rng, reference_seconds, total_commits):
    """Starts the game, kills it at a random moment; the writes it had announced before the kill."""
    game = subprocess.Popen(game_command(args, data_dir), env=game_env(), stderr=subprocess.PIPE, text=True,
                            stdout=subprocess.DEVNULL)
    seen = []
    after_write = rng.random() < 0.5
    target = rng.randrange(1, total_commits + 1)
    delay = rng.uniform(0.0, 0.003)
    kill_at = time.monotonic() + rng.uniform(0.05, reference_seconds)
    killed = threading.Event()

    def kill():
        if not killed.is_set():
            killed.set()
            game.send_signal(signal.SIGKILL)

    timer = None if after_write else threading.Timer(max(0.0, kill_at - time.monotonic()), kill)
    if timer:
        timer.start()
    for line in game.stderr:
        # A line without its end was cut by the kill: its write never finished announcing.
        if line.startswith(TRACE) and line.endswith("\n"):
            seen.append(parse_commit(line))
            if after_write and len(seen) == target:
                time.sleep(delay)
                kill()
            elif not after_write and len(seen) >= total_commits - 1:
                # A run that goes faster than the reference (a loaded machine timed it) is killed
                # before its last write rather than let finish, so the asked number of kills lands.
                kill()
    game.wait()
    if timer:
        timer.cancel()
    return seen, game.returncode == -signal.SIGKILL


def stored(data_dir):
    """integrity_check's verdict and the rows of the store a killed run left."""
    path = os.path.join(data_dir, "prefs.sqlite3")
    if not os.path.exists(path):
        return "ok", {}
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        # A kill between the file's creation and its table's leaves a database without the table,
        # which the next open makes: no write was announced yet.
        has_table = db.execute("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'").fetchone()[0]
        rows = {key: value for key, value in db.execute("SELECT key, value FROM prefs")} if has_table else {}
    finally:
        db.close()
    return verdict, rows


# The most writes the game commits together before announcing them.
BATCH_MOST = 8


def state_after(commits):
    state = {}
    for key, value in commits:
        state[key] = value
    return state


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--kills", type=int, default=100, help="SIGKILLs that land mid-battle")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)

    with tempfile.TemporaryDirectory(prefix="brickfort-kill-") as work:
        reference, seconds = reference_run(args, work)
        killed = lost = unsound = reopen_faults = committed_total = runs = 0
        # A kill timed after the battle's end finds the game gone: runs go on until that many kills land.
        while killed < args.kills and runs < 3 * args.kills:
            n = runs
            runs += 1
            data_dir = os.path.join(work, "run%d" % n)
            seen, was_killed = killed_run(args, data_dir, rng, seconds, len(reference))
            killed += was_killed
            committed_total += len(seen)
            verdict, rows = stored(data_dir)
            if verdict != "ok":
                unsound += 1
                print("run %d: integrity_check says %r" % (n, verdict))
            # Writes may land before they are announced: one between its commit and its line, or a
            # batch of them (a battle's hand-over commits its keys together, then announces each).
            # The store holds what was announced, or that plus the battle's next few writes.
            announced = state_after(seen)
            ahead = reference[len(seen) : len(seen) + BATCH_MOST] if reference[: len(seen)] == seen else []
            missing = [k for k, v in announced.items() if rows.get(k) != v and (k, rows.get(k)) not in ahead]
            if missing:
                lost += len(missing)
                print("run %d: lost %s" % (n, missing))
            reopen = subprocess.run(game_command(args, data_dir, script=False), env=game_env(), capture_output=True,
                                    text=True)
            if reopen.returncode != 0 or "could not serve" in reopen.stderr or "cannot write" in reopen.stderr:
                reopen_faults += 1
                print("run %d: the game did not reopen its store cleanly:\n%s" % (n, reopen.stderr))
        print("kill_prefs: seed %d, %d runs, %d killed by SIGKILL mid-battle, %d writes announced before the "
              "kills, %d lost, %d stores unsound, %d reopen faults (reference: %d writes in %.2f s)"
              % (seed, runs, killed, committed_total, lost, unsound, reopen_faults, len(reference), seconds))
        return 0 if lost == 0 and unsound == 0 and reopen_faults == 0 and killed == args.kills else 1


if __name__ == "__main__":
    sys.exit(main())
