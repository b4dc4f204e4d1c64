"""Drawing helpers shared by the themes."""
import math

from grid import BRICK, ROCK, SIZE


class Style:
    """How hard a level is: wall density and the share of hard tiles both rise with the level."""

    def __init__(self, rng, level):
        self.rng = rng
        self.level = level
        self.t = (level - 1) / 94.0
        self.density = 0.16 + 0.30 * self.t
        self.rock = 0.0 if level <= 3 else 0.05 + 0.45 * self.t
        self.water = 0.0 if level <= 4 else 0.25 + 0.75 * self.t

    def wall(self):
        return ROCK if self.rng.random() < self.rock else BRICK

    def chance(self, p):
        return self.rng.random() < p


def blob(g, cx, cy, radius, kind, rng, lumps=4):
    """A rounded patch built from a few overlapping discs."""
    discs = [(cx, cy, radius)]
    for _ in range(lumps):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0.3, 0.9) * radius
        discs.append((cx + d * math.cos(a), cy + d * math.sin(a), radius * rng.uniform(0.4, 0.8)))
    lo = int(cx - 2 * radius) - 1
    hi = int(cx + 2 * radius) + 2
    for r in range(int(cy - 2 * radius) - 1, int(cy + 2 * radius) + 2):
        for c in range(lo, hi):
            if any((c + 0.5 - x) ** 2 + (r + 0.5 - y) ** 2 <= rr * rr for x, y, rr in discs):
                g.set(c, r, kind)


def segment(g, c, r, length, horizontal, kind, thick=2):
    if horizontal:
        g.rect(c, r, length, thick, kind)
    else:
        g.rect(c, r, thick, length, kind)


def capped_segment(g, c, r, length, horizontal, style, thick=2):
    """A brick wall whose ends may be rock posts, the harder the level the likelier."""
    segment(g, c, r, length, horizontal, style.wall(), thick)
    for end in (0, length - thick):
        if style.chance(style.rock):
            if horizontal:
                g.rect(c + end, r, thick, thick, ROCK)
            else:
                g.rect(c, r + end, thick, thick, ROCK)


def outline(g, c0, r0, c1, r1, kind, thick=2):
    g.rect(c0, r0, c1 - c0 + 1, thick, kind)
    g.rect(c0, r1 - thick + 1, c1 - c0 + 1, thick, kind)
    g.rect(c0, r0, thick, r1 - r0 + 1, kind)
    g.rect(c1 - thick + 1, r0, thick, r1 - r0 + 1, kind)


def random_cell(rng, margin=2, top=1, bottom=SIZE - 2):
    return rng.randint(1 + margin, SIZE - 2 - margin), rng.randint(top + margin, bottom - margin)


def replace(g, c0, r0, c1, r1, old, new):
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            if g.get(c, r) == old:
                g.set(c, r, new)
