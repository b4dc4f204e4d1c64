#!/usr/bin/env python3
"""Writes the 95 level maps: python3 tools/mapgen/mapgen.py [--out assets/maps] [--only N ...]

Each level has a theme and a seed (below); the same table always gives the same maps. To rework an
ugly map, give its level another seed in SEEDS and run again.
"""
import argparse
import os
import random
import sys

import cover
import endless
import paths
import tutorial
from grid import BASE_AREA, BASE_PIXEL, EMPTY, FOREST, Grid, PLAYER_CELL, ROCK, WATER, BRICK
from shapes import Style
from themes import THEMES, defences
from tmj import dumps

LEVELS = 95
CYCLE = ("field", "checker", "forest", "fortress", "river", "zigzag", "pillars", "maze", "city",
         "bunkers", "islands", "lanes", "rings", "quad", "spiral")
# level -> seed, for maps rerolled by hand. 55, 61, 66, 67, 70, 74, 75, 81, 82, 83, 87 and 91 were
# rerolled because the computer player lost them at Easy or Normal for every seed of the soak
# (docs/balance.md); it wins each new map at both.
SEEDS = {55: 155, 61: 1061, 66: 166, 67: 1067, 70: 170, 74: 274, 75: 175, 81: 1081, 82: 182, 83: 183, 87: 187,
         91: 1091}

# Enemy spawn rows: all along the top, or three on top and two high on the sides.
SPAWN_LAYOUTS = (
    ((4, 2), (21, 2), (40, 2), (60, 2), (77, 2)),
    ((2, 18), (14, 2), (40, 2), (67, 2), (79, 18)),
    ((2, 8), (22, 2), (41, 2), (59, 2), (79, 8)),
    ((2, 24), (12, 2), (40, 4), (69, 2), (79, 24)),
)


def theme_of(level):
    if level == endless.NAME:
        return "arena"
    if level in tutorial.GUIDES:
        return "tutorial"
    return CYCLE[(level - 3) % len(CYCLE)]


def seed_of(level):
    if level == endless.NAME:
        return endless.SEED
    return SEEDS.get(level, 7919 * level + 17)


def spawns_of(level):
    if level == endless.NAME:
        return SPAWN_LAYOUTS[1]
    if level in cover.FAIR_LEVELS:
        return cover.NEAR_SPAWNS
    return SPAWN_LAYOUTS[0] if level <= 2 else SPAWN_LAYOUTS[level % len(SPAWN_LAYOUTS)]


def clear_around(g, cell, radius=2):
    c, r = cell
    g.clear(c - radius, r - radius, c + radius, r + radius)


def keep_free(g, spawns):
    for cell in spawns:
        clear_around(g, cell)
    clear_around(g, PLAYER_CELL)
    c0, r0, c1, r1 = BASE_AREA
    g.clear(c0, r0, c1, r1)
    g.frame()


BASE_COLS = (40, 41)  # the base's two columns: a gun in them sees it down a clear line
SHADE = (38, 6, 2)  # a rock slab cols 38..43, two rows high, just below a spawn in those columns


def shade_spawns(g, spawns):
    """An enemy that appears looks down its column first: where a spawn stands in the base's columns
    with no wall at all between it and the base, a rock slab below the spawn's free area hides the
    base from it (a gun that sees the base fires at it ten times a second)."""
    shaded = 0
    c0, r0, c1, r1 = BASE_AREA
    for c, r in spawns:
        if c not in BASE_COLS:
            continue
        below = range(r + 3, r0)
        if all(g.get(col, row) in (EMPTY, WATER, FOREST) for col in BASE_COLS for row in below):
            col, w, h = SHADE
            g.rect(col, r + 3, w, h, ROCK)
            shaded += 1
    return shaded


def connect(g, spawns):
    opened = 0
    for cell in list(spawns) + [PLAYER_CELL]:
        start = paths.cell_pos(*cell)
        if not paths.reaches_base(g, start):
            opened += paths.open_way(g, start)
    return opened


def build(level):
    rng = random.Random(seed_of(level))
    style = Style(rng, endless.STYLE_LEVEL if level == endless.NAME else level)
    g = Grid()
    theme = theme_of(level)
    spawns = spawns_of(level)
    if level == endless.NAME:
        endless.arena(g, style)
    elif theme == "tutorial":
        draw, kind, prefix, tag = tutorial.GUIDES[level]
        draw(g, style)
    else:
        THEMES[theme](g, style)
        defences(g, style)
    if level in cover.FAIR_LEVELS:
        # Level 1 names its bricks for the guide and level 2 its rocks: the cover takes the other kind.
        cover.cover(g, BRICK if level == 2 else ROCK)
    keep_free(g, spawns)
    if level != endless.NAME:
        shade_spawns(g, spawns)
    opened = connect(g, spawns)
    objects = [("player", "player", PLAYER_CELL)]
    objects += [(f"bot{i + 1}", "bot", cell) for i, cell in enumerate(spawns)]
    if theme == "tutorial":
        objects += tutorial.named_walls(g, kind, prefix, tag)
    pixels = [(name, kind, (c * 16 + 8, r * 16 + 8)) for name, kind, (c, r) in objects]
    pixels.insert(6, ("base", "base", BASE_PIXEL))
    number = 0 if level == endless.NAME else level
    props = [("level", "int", number), ("theme", "string", theme), ("seed", "int", seed_of(level))]
    return g, pixels, props, opened


def stats(g):
    inner = 80 * 80
    walls = g.count(BRICK) + g.count(ROCK) + g.count(WATER)
    hard = g.count(ROCK) + g.count(WATER)
    return walls / inner, (hard / walls if walls else 0.0), g.count(FOREST) / inner


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "assets", "maps"))
    ap.add_argument("--only", type=int, nargs="*")
    ap.add_argument("--endless", action="store_true", help="only the endless battle's map")
    args = ap.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    maps = [endless.NAME] if args.endless else (args.only or list(range(1, LEVELS + 1)) + [endless.NAME])
    for level in maps:
        g, objects, props, opened = build(level)
        for cell in spawns_of(level) + (PLAYER_CELL,):
            assert paths.reaches_base(g, paths.cell_pos(*cell)), (level, cell)
        with open(os.path.join(args.out, f"map_{level}.tmj"), "w") as f:
            f.write(dumps(g, objects, props))
        walls, hard, woods = stats(g)
        print(f"map_{level!s:<3} {theme_of(level):9} walls {walls:4.0%} hard {hard:4.0%} "
              f"forest {woods:4.0%} opened {opened}")


if __name__ == "__main__":
    main(sys.argv[1:])
