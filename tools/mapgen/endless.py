"""The endless battle's own map: an arena that keeps the fight open for a long while.

Enemies pour in from five spawns; the player needs cover that wears away and lanes that stay open.
Bunkers in the upper field break up the first approach, a broken front line of brick with rock posts
runs across the middle, two ponds narrow the flanks, and woods hide the lanes that lead to the base.
"""
import math

from grid import BRICK, EMPTY, FOREST, ROCK, WATER
from shapes import blob, capped_segment, outline
from themes import MID, defences

NAME = "endless"
SEED = 20261224
STYLE_LEVEL = 45  # how much rock and water, as a campaign level of the middle of the game


def front_line(g, s, row):
    """Brick across the map with rock posts, broken by five openings a tank can take."""
    gaps = (8, 22, 32, 48, 58, 70)  # none on the base's column, which the shield below guards
    for c in range(3, 79, 2):
        if any(gp <= c < gp + 4 for gp in gaps):
            continue
        kind = ROCK if c % 12 == 1 else BRICK
        g.rect(c, row, 2, 2, kind)


def bunkers(g, s, top, bottom):
    rng = s.rng
    for y in range(top, bottom, 9):
        for x in range(6, 72, 13):
            c, r = x + rng.randint(0, 3), y + rng.randint(0, 2)
            outline(g, c, r, c + 5, r + 4, BRICK)
            g.rect(c + 2, r + (0 if rng.random() < 0.5 else 3), 2, 2, EMPTY)
            if s.chance(s.rock):
                g.rect(c + 2, r + 2, 2, 1, ROCK)


def ponds(g, s):
    for c in (14, 67):
        blob(g, c, 48, 3.5, WATER, s.rng, lumps=2)


def woods(g, s):
    for c, r in ((MID - 14, 66), (MID + 14, 66), (8, 30), (73, 30), (MID, 22), (MID - 26, 56), (MID + 26, 56)):
        blob(g, c, r, 3, FOREST, s.rng, lumps=2)


def cover(g, s):
    """Short walls between the front line and the base: somewhere to duck behind."""
    rng = s.rng
    for top in (44, 56):
        for c in range(5 + (top % 10), 76, 9):
            r = top + rng.randint(0, 6)
            if abs(c + 2 - MID) < 8 and r > 60:
                continue
            capped_segment(g, c, r, 2 * rng.randint(2, 4), rng.random() < 0.6, s)


def shield(g):
    """Rock across the base's column: an enemy that comes straight down from the top spawn would see
    the base from afar and shoot its ring away before the player could do anything about it."""
    g.rect(MID - 6, 64, 12, 2, ROCK)
    g.rect(MID - 6, 62, 2, 2, BRICK)
    g.rect(MID + 4, 62, 2, 2, BRICK)


def arena(g, s):
    bunkers(g, s, 8, 30)
    front_line(g, s, 38)
    ponds(g, s)
    cover(g, s)
    woods(g, s)
    defences(g, s)
    shield(g)
