#!/usr/bin/env python3
"""Brickfort's whole-process figures, each measured side by side with its baseline in one run.

  headless   a level-95 Hard battle run headless: simulated seconds per wall second (the frame loop
             alone: a run of N frames less a run of one frame; the whole process beside it)
  start      process start to the first battle frame in a 1280 x 720 window, against a bare SDL
             program (init, window, renderer, one present); both include their exit. Once on a
             new data folder (a first start, which makes the stores) and once on the folder of an
             earlier run (every later start)
  memory     peak memory of a level-95 battle in that window, against a bare process with SDL, the
             same atlas and a Box2D world of the same map's tiles

Medians of --runs runs (at least 5), the game's and the baseline's runs interleaved so that a busy
machine weighs on both alike. The window figures need an X display: $DISPLAY, or an Xvfb of its
own when Xvfb is installed.

  python3 tools/perf/measure.py [--build build] [--runs 5] [--only headless,start,memory]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOALS = {"headless": (">=", 500.0), "start": ("<=", 1.5), "memory": ("<=", 2.0)}


def run(cmd, env):
    """Wall seconds and peak resident kilobytes of one child process; fails loudly on a bad exit."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace") if proc.stderr else ""
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"measure: {' '.join(cmd)} exited {proc.returncode}: {err.strip()[-300:]}")
    return seconds, usage.ru_maxrss


def medians(pairs, runs, env):
    """Runs each (name, cmd) once per round, `runs` rounds; the median seconds and kilobytes of each.

    Each round starts one further along the list, so that no run always follows the same one: a
    window start right after the bare program's took ~10 ms longer, whichever of the game's starts
    it was (216 against 205 ms, and 211 against 203 ms with the two swapped), which a fixed order
    charged to the first start's figure every round."""
    seen = {name: [] for name, _ in pairs}
    for r in range(runs):
        shift = r % len(pairs)
        for name, cmd in pairs[shift:] + pairs[:shift]:
            seen[name].append(run(cmd(), env))
    return {name: (statistics.median(s for s, _ in v), statistics.median(k for _, k in v)) for name, v in seen.items()}


def report(what, label, value, unit_note):
    rule, goal = GOALS[what]
    met = value >= goal if rule == ">=" else value <= goal
    print(f"{what:9s} {label:58s} {value:8.2f}x  (goal {rule} {goal}x: {'met' if met else 'not met'}) {unit_note}")


GAME = None  # the brickfort binary: --game, else the build's


def game(build, data, *args):
    return [GAME or os.path.join(build, "brickfort"), "--data-dir", tempfile.mkdtemp(dir=data), *args]


def headless(build, data, runs, env):
    frames = 3600
    battle = ["--headless", "--level", "95", "--difficulty", "hard", "--seed", "1"]
    m = medians([("one", lambda: game(build, data, *battle, "--frames", "1")),
                 ("long", lambda: game(build, data, *battle, "--frames", str(frames)))], runs, env)
    one, long = m["one"][0], m["long"][0]
    loop = (frames - 1) / 60.0 / max(long - one, 1e-6)
    report("headless", f"frame loop, {frames} frames of level 95 Hard", loop,
           f"[{(long - one) * 1e3:.0f} ms for {(frames - 1) / 60:.0f} s]")
    whole = frames / 60.0 / long
    print(f"{'':9s} {'whole process (start-up and exit included)':58s} {whole:8.2f}x  [{long * 1e3:.0f} ms]")


def start(build, data, runs, env):
    bare = os.path.join(build, "tools", "perf_bare_start")
    battle = ["--level", "95", "--difficulty", "hard", "--frames", "1", "--window", "1280x720"]
    # A player's later starts find the stores of the earlier ones: one unmeasured run makes them.
    # The new-folder and the earlier-folder starts run in the same rounds as the bare program, so
    # that a change of load between two separate series cannot pass for a difference between them.
    kept = game(build, data, *battle)
    run(kept, env)
    m = medians([("bare", lambda: [bare, "1280", "720"]), ("fresh", lambda: game(build, data, *battle)),
                 ("kept", lambda: kept)], runs, env)
    report("start", "first battle frame in a window / bare SDL window", m["fresh"][0] / m["bare"][0],
           f"[{m['fresh'][0] * 1e3:.0f} ms / {m['bare'][0] * 1e3:.0f} ms]")
    report("start", "the same on the data folder of an earlier run", m["kept"][0] / m["bare"][0],
           f"[{m['kept'][0] * 1e3:.0f} ms / {m['bare'][0] * 1e3:.0f} ms]")


def memory(build, data, runs, env):
    frames = "600"
    assets = os.path.join(build, "assets")
    bare = [os.path.join(build, "tools", "perf_bare_battle"), os.path.join(assets, "atlas", "atlas.png"),
            os.path.join(assets, "maps", "map_95.tmj"), frames]
    m = medians([("bare", lambda: bare),
                 ("game", lambda: game(build, data, "--level", "95", "--difficulty", "hard", "--frames", frames,
                                       "--window", "1280x720"))], runs, env)
    report("memory", "level-95 battle in a window / bare SDL + atlas + Box2D", m["game"][1] / m["bare"][1],
           f"[{m['game'][1] / 1024:.1f} MB / {m['bare'][1] / 1024:.1f} MB]")
    # Headless, drawing one picture at the end (the renderer, the atlas and the tile cache all made),
    # against the same baseline drawing offscreen.
    shot = os.path.join(data, "memory.png")
    m = medians([("bare", lambda: bare + ["--offscreen"]),
                 ("game", lambda: game(build, data, "--headless", "--level", "95", "--difficulty", "hard",
                                       "--frames", frames, "--screenshot", shot))], runs, env)
    report("memory", "headless level-95 battle with a picture / bare offscreen", m["game"][1] / m["bare"][1],
           f"[{m['game'][1] / 1024:.1f} MB / {m['bare'][1] / 1024:.1f} MB]")


def with_display(env):
    """The caller's X display, or an Xvfb of our own (returned so it can be stopped)."""
    if env.get("DISPLAY"):
        return None
    if not shutil.which("Xvfb"):
        sys.exit("measure: the window figures need $DISPLAY or Xvfb")
    for n in range(90, 120):
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            env["DISPLAY"] = f":{n}"
            return xvfb
    sys.exit("measure: no free X display number for Xvfb")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default="build")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--only", default="headless,start,memory")
    ap.add_argument("--game", help="a brickfort binary other than the build's (e.g. an older one)")
    a = ap.parse_args()
    global GAME
    GAME = a.game
    runs = max(5, a.runs)
    env = dict(os.environ)
    env.pop("SDL_VIDEODRIVER", None)
    wanted = [w for w in a.only.split(",") if w]
    xvfb = with_display(env) if any(w in ("start", "memory") for w in wanted) else None
    data = tempfile.mkdtemp(prefix="brickfort-measure-")
    try:
        for what in wanted:
            {"headless": headless, "start": start, "memory": memory}[what](a.build, data, runs, env)
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
