"""One function per kind of layout. Each draws walls onto a framed grid; the generator clears the
spawns and the base afterwards and opens a way wherever water or rock would shut a spawn in."""
import math

from grid import BRICK, EMPTY, FOREST, ROCK, SIZE, WATER
from shapes import blob, capped_segment, outline, random_cell, replace, segment

MID = 41  # the map's vertical axis lies between cols 40 and 41
CENTRE_ROW = 38


def field(g, s):
    """Open ground with short walls and a few thickets."""
    rng = s.rng
    for _ in range(int(30 + 110 * s.density)):
        c, r = random_cell(rng, top=4, bottom=70)
        c, r = c & ~1 | 1, r & ~1 | 1
        capped_segment(g, c, r, 2 * rng.randint(2, 5), rng.random() < 0.5, s)
    for _ in range(rng.randint(3, 6)):
        c, r = random_cell(rng, margin=6, top=6, bottom=66)
        blob(g, c, r, rng.uniform(2.5, 4.5), FOREST, rng)
    if rng.random() < 0.5:
        g.mirror_x()


def fortress(g, s):
    """Concentric walls with gates around a keep, mirrored about the middle."""
    rng = s.rng
    rings = 2 + (s.t > 0.4)
    for i in range(rings):
        hx, hy = 9 + 9 * i, 8 + 8 * i
        c0, r0, c1, r1 = MID - hx, CENTRE_ROW - hy, MID - 1 + hx, CENTRE_ROW + hy
        kind = ROCK if (i == 0 and s.rock > 0.2) else BRICK
        outline(g, c0, r0, c1, r1, kind)
        for tc, tr in ((c0, r0), (c1 - 3, r0), (c0, r1 - 3), (c1 - 3, r1 - 3)):
            g.rect(tc, tr, 4, 4, ROCK if s.rock > 0 else BRICK)
        gate = 6
        g.clear(MID - gate // 2, r0, MID - 1 + gate // 2, r0 + 1)
        g.clear(MID - gate // 2, r1 - 1, MID - 1 + gate // 2, r1)
        side = rng.randint(r0 + 3, max(r0 + 3, r1 - 3 - gate))
        g.clear(c0, side, c0 + 1, side + gate - 1)
        g.clear(c1 - 1, side, c1, side + gate - 1)
    blob(g, MID, CENTRE_ROW, 3.0, FOREST, rng, lumps=2)
    for _ in range(int(24 + 60 * s.density)):
        c, r = random_cell(rng, margin=3, top=3, bottom=70)
        if abs(c - MID) > 9 + 9 * rings or abs(r - CENTRE_ROW) > 8 + 8 * rings:
            capped_segment(g, c, r, 2 * rng.randint(2, 4), rng.random() < 0.5, s)
    if s.water > 0.5:
        moat = 9 + 9 * rings + 2
        outline(g, MID - moat, CENTRE_ROW - moat + 4, MID - 1 + moat, CENTRE_ROW + moat - 6, WATER)
        replace(g, MID - 4, 1, MID + 3, 80, WATER, EMPTY)
        replace(g, 1, CENTRE_ROW - 2, 80, CENTRE_ROW + 3, WATER, EMPTY)
    g.mirror_x()


def forest(g, s):
    """Woods to hide in, hedges of brick and, later on, boulders and ponds."""
    rng = s.rng
    for _ in range(rng.randint(10, 16)):
        c, r = random_cell(rng, margin=4, top=4, bottom=72)
        blob(g, c, r, rng.uniform(3, 7), FOREST, rng)
    for _ in range(int(20 + 60 * s.density)):
        c, r = random_cell(rng, top=4, bottom=70)
        segment(g, c, r, 2 * rng.randint(2, 6), rng.random() < 0.5, BRICK)
    for _ in range(int(30 * s.rock)):
        c, r = random_cell(rng, top=4, bottom=70)
        g.rect(c, r, 2, 2, ROCK)
    for _ in range(int(4 * s.water)):
        c, r = random_cell(rng, margin=6, top=10, bottom=64)
        blob(g, c, r, rng.uniform(2, 4), WATER, rng, lumps=2)


def checker(g, s):
    """Squares on alternate cells of a board; hard cores appear in later levels."""
    rng = s.rng
    pitch = rng.choice((6, 8))
    size = pitch - 2
    shift = rng.randint(0, 1)
    shape = rng.choice(("square", "plus", "hollow", "diamond"))
    for j in range(80 // pitch):
        for i in range(80 // pitch):
            if (i + j + shift) % 2:
                continue
            c, r = 2 + i * pitch + (80 % pitch) // 2, 2 + j * pitch
            roll = rng.random()
            if roll < s.water * 0.25:
                g.rect(c, r, size, size, WATER)
            elif roll < 0.12 + s.water * 0.25:
                g.rect(c, r, size, size, FOREST)
            else:
                piece(g, shape, c, r, size)
                if s.chance(s.rock * 1.5):
                    g.rect(c + size // 2 - 1, r + size // 2 - 1, 2, 2, ROCK)
    if rng.random() < 0.5:
        g.mirror_x()


def piece(g, shape, c, r, size):
    """One square of the board, drawn as a solid square, a plus, a hollow square or a diamond."""
    half = size // 2
    if shape == "square":
        g.rect(c, r, size, size, BRICK)
    elif shape == "plus":
        g.rect(c + half - 1, r - 1, 2, size + 2, BRICK)
        g.rect(c - 1, r + half - 1, size + 2, 2, BRICK)
    elif shape == "hollow":
        outline(g, c, r, c + size - 1, r + size - 1, BRICK, thick=1)
    else:
        for i in range(half):
            g.rect(c + half - 1 - i, r + i, 2 * i + 2, 1, BRICK)
            g.rect(c + half - 1 - i, r + size - 1 - i, 2 * i + 2, 1, BRICK)


def river(g, s):
    """A winding river with bridges, woods on its banks, open ground either side."""
    rng = s.rng
    rivers = 1 + (s.water > 0.55 and rng.random() < 0.6)
    for k in range(rivers):
        y0 = rng.randint(24, 34) + k * 22
        amp, freq, phase = rng.uniform(2, 7), rng.uniform(0.05, 0.12), rng.uniform(0, 6.3)
        width = 3 + int(3 * s.water)
        bridges = sorted(rng.sample(range(6, 74), rng.randint(3, 4)))
        for c in range(1, 81):
            y = int(y0 + amp * math.sin(c * freq + phase))
            on_bridge = any(b <= c < b + 6 for b in bridges)
            for r in range(y, y + width):
                g.set(c, r, EMPTY if on_bridge else WATER)
            if on_bridge:
                continue
            if (c // 7 + k) % 3 == 0:
                g.rect(c, y - 3, 1, 3, FOREST)
            if (c // 9 + k) % 3 == 1:
                g.rect(c, y + width, 1, 3, FOREST)
        for b in bridges:
            y = int(y0 + amp * math.sin(b * freq + phase))
            kind = ROCK if s.rock > 0.15 else BRICK
            g.rect(b - 2, y - 3, 2, width + 6, kind)
            g.rect(b + 6, y - 3, 2, width + 6, kind)
    for _ in range(int(30 + 90 * s.density)):
        c, r = random_cell(rng, top=4, bottom=72)
        if g.get(c, r) == EMPTY and g.get(c + 3, r + 3) == EMPTY:
            capped_segment(g, c, r, 2 * rng.randint(2, 4), rng.random() < 0.5, s)


def zigzag(g, s):
    """Rows of saw-tooth walls with breaches."""
    rng = s.rng
    gap = rng.randint(12, 16)
    amp = rng.randint(2, 4)
    for k, y0 in enumerate(range(10, 66, gap)):
        phase = rng.randint(0, 2 * amp)
        breaches = set(rng.sample(range(40), rng.randint(3, 5)))
        for bc in range(40):
            if bc in breaches or bc - 1 in breaches:
                continue
            step = (bc + phase) % (2 * amp)
            br = y0 // 2 + (step if step < amp else 2 * amp - step)
            kind = ROCK if (bc % 5 == 0 and s.chance(s.rock * 2)) else BRICK
            g.block(bc, br, kind)
            if k % 2 and step in (0, amp):
                g.block(bc, br + 1, kind)
    for _ in range(rng.randint(3, 6)):
        c, r = random_cell(rng, margin=6, top=6, bottom=68)
        blob(g, c, r, rng.uniform(2, 4), FOREST if rng.random() > s.water * 0.4 else WATER, rng)


def maze(g, s):
    """A braided maze: many loops, few dead ends, walls with rock posts."""
    rng = s.rng
    pitch = rng.choice((6, 8)) if s.t < 0.5 else 6
    n = 78 // pitch
    off = 1 + (80 - n * pitch) // 2
    east = [[True] * n for _ in range(n)]
    south = [[True] * n for _ in range(n)]
    seen = [[False] * n for _ in range(n)]
    stack = [(rng.randrange(n), rng.randrange(n))]
    seen[stack[0][1]][stack[0][0]] = True
    while stack:
        x, y = stack[-1]
        options = [(x + dx, y + dy, dx, dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if 0 <= x + dx < n and 0 <= y + dy < n and not seen[y + dy][x + dx]]
        if not options:
            stack.pop()
            continue
        nx, ny, dx, dy = rng.choice(options)
        if dx:
            east[y][min(x, nx)] = False
        else:
            south[min(y, ny)][x] = False
        seen[ny][nx] = True
        stack.append((nx, ny))
    braid = 0.45 - 0.2 * s.t
    for y in range(n):
        for x in range(n):
            c, r = off + x * pitch, off + y * pitch
            if x < n - 1 and east[y][x] and rng.random() > braid:
                g.rect(c + pitch - 1, r - 1, 2, pitch + 2, s.wall())
            if y < n - 1 and south[y][x] and rng.random() > braid:
                g.rect(c - 1, r + pitch - 1, pitch + 2, 2, s.wall())
    for y in range(n - 1):
        for x in range(n - 1):
            c, r = off + (x + 1) * pitch - 1, off + (y + 1) * pitch - 1
            if g.get(c, r) != EMPTY and s.chance(0.3 + s.rock):
                g.rect(c, r, 2, 2, ROCK)
    for _ in range(rng.randint(2, 5)):
        x, y = rng.randrange(n), rng.randrange(n)
        g.rect(off + x * pitch + 1, off + y * pitch + 1, pitch - 3, pitch - 3, FOREST)


def islands(g, s):
    """Lakes with islands, crossed by causeways."""
    rng = s.rng
    spots = [(x, y) for x in (16, 41, 66) for y in (20, 48)]
    for x, y in rng.sample(spots, rng.randint(3, 5)):
        c, r = x + rng.randint(-6, 6), y + rng.randint(-5, 5)
        blob(g, c, r, rng.uniform(6, 8 + 4 * s.water), WATER, rng, lumps=5)
    for _ in range(rng.randint(4, 7)):
        c, r = random_cell(rng, margin=10, top=10, bottom=66)
        if g.get(c, r) == WATER:
            blob(g, c, r, rng.uniform(2, 3.5), FOREST if rng.random() < 0.5 else BRICK, rng, lumps=2)
    for x in sorted(rng.sample(range(6, 72), 3)):
        for r in range(1, 75):
            x = max(3, min(76, x + rng.choice((-1, 0, 0, 1))))
            for c in range(x, x + 4):
                if g.get(c, r) == WATER:
                    g.set(c, r, EMPTY)
    for _ in range(int(20 + 60 * s.density)):
        c, r = random_cell(rng, top=4, bottom=72)
        if g.get(c, r) == EMPTY:
            capped_segment(g, c, r, 2 * rng.randint(2, 3), rng.random() < 0.5, s)


def city(g, s):
    """Blocks of buildings along straight streets, a park here and there."""
    rng = s.rng
    street = rng.choice((4, 6))
    bw, bh = rng.randint(6, 10), rng.randint(6, 9)
    r = 4
    while r + bh < 74:
        c = 1 + street // 2
        while c + bw < 80:
            roll = rng.random()
            if roll < 0.15:
                blob(g, c + bw / 2, r + bh / 2, min(bw, bh) / 2.2, FOREST, rng, lumps=2)
            elif roll < 0.15 + 0.2 * s.water:
                g.rect(c + 1, r + 1, bw - 2, bh - 2, WATER)
            else:
                outline(g, c, r, c + bw - 1, r + bh - 1, BRICK, thick=2 if bw > 7 else 1)
                if rng.random() < 0.5:
                    g.rect(c + 1, r + 1, bw - 2, bh - 2, BRICK)
                for tc, tr in ((c, r), (c + bw - 2, r), (c, r + bh - 2), (c + bw - 2, r + bh - 2)):
                    if s.chance(s.rock * 1.5):
                        g.rect(tc, tr, 2, 2, ROCK)
            c += bw + street
        r += bh + street


def rings(g, s):
    """Rings round the middle, each with openings; a moat in later levels."""
    rng = s.rng
    metric = rng.choice(("circle", "diamond"))
    radii = [8, 15, 22, 29][: 2 + int(3 * s.density + 0.8)]
    for k, rad in enumerate(radii):
        gaps = [rng.uniform(0, 2 * math.pi) for _ in range(2 + k // 2)]
        kind = WATER if (k == 1 and s.water > 0.5) else (ROCK if s.chance(s.rock) else BRICK)
        for r in range(1, 81):
            for c in range(1, 81):
                dx, dy = c + 0.5 - MID, r + 0.5 - CENTRE_ROW
                d = math.hypot(dx, dy) if metric == "circle" else (abs(dx) + abs(dy)) * 0.75
                if rad <= d < rad + 2:
                    a = math.atan2(dy, dx)
                    if all(abs(math.remainder(a - gp, 2 * math.pi)) * rad > 4 for gp in gaps):
                        g.set(c, r, kind)
    blob(g, MID, CENTRE_ROW, 3, FOREST, rng, lumps=2)
    for _ in range(int(20 + 60 * s.density)):
        c, r = random_cell(rng, top=3, bottom=72)
        if math.hypot(c - MID, r - CENTRE_ROW) > radii[-1] + 4:
            capped_segment(g, c, r, 4, rng.random() < 0.5, s)


def pillars(g, s):
    """A hall of pillars: cover everywhere, long lines of sight nowhere."""
    rng = s.rng
    pitch = rng.choice((6, 7, 8))
    for r in range(4, 74, pitch):
        for c in range(3, 78, pitch):
            jc, jr = c + rng.randint(-1, 1), r + rng.randint(-1, 1)
            kind = ROCK if s.chance(0.2 + s.rock) else BRICK
            g.rect(jc, jr, 2, 2, kind)
            if rng.random() < 0.25:
                g.rect(jc, jr, pitch - 1 if rng.random() < 0.5 else 2, 2, BRICK)
    for _ in range(rng.randint(4, 8)):
        c, r = random_cell(rng, margin=6, top=6, bottom=68)
        blob(g, c, r, rng.uniform(2.5, 5), FOREST, rng)
    if rng.random() < 0.6:
        g.mirror_x()


def lanes(g, s):
    """Long walls down the map with a few openings: pick a lane, cross where you can."""
    rng = s.rng
    pitch = rng.randint(9, 12)
    for c in range(1 + pitch, 41, pitch):
        kind = WATER if (s.water > 0.6 and rng.random() < 0.4) else BRICK
        g.rect(c, 6, 2, 64, kind)
        for _ in range(rng.randint(2, 3)):
            r = rng.randint(8, 62)
            g.clear(c, r, c + 1, r + 5)
        if kind == BRICK:
            for r in range(6, 70, 8):
                if s.chance(s.rock):
                    g.rect(c, r, 2, 2, ROCK)
    for _ in range(rng.randint(3, 6)):
        c, r = random_cell(rng, margin=4, top=8, bottom=66)
        blob(g, min(c, 38), r, rng.uniform(2, 3.5), FOREST, rng, lumps=2)
    g.mirror_x()


def spiral(g, s):
    """A square spiral that winds in towards the middle; broken in places."""
    rng = s.rng
    step = rng.choice((6, 7, 8, 9))
    c, r = MID + rng.randint(-6, 6), CENTRE_ROW + rng.randint(-6, 6)
    length, d = step, rng.randrange(4)
    breaks = rng.uniform(0.2, 0.35)
    dirs = ((1, 0), (0, 1), (-1, 0), (0, -1))
    while length < 76:
        for _ in range(2):
            dx, dy = dirs[d % 4]
            gaps = [rng.randrange(length) for _ in range(int(length * breaks / 3))]
            for i in range(length):
                if any(gp <= i < gp + 4 for gp in gaps):
                    continue
                kind = ROCK if s.chance(s.rock * 0.4) else BRICK
                g.rect(c + dx * i, r + dy * i, 2, 2, kind)
            c, r = c + dx * length, r + dy * length
            d += 1
        length += step
    for _ in range(rng.randint(3, 5)):
        x, y = random_cell(rng, margin=6, top=6, bottom=68)
        blob(g, x, y, rng.uniform(2, 3.5), FOREST, rng, lumps=2)
    if rng.random() < 0.5:
        g.mirror_x()
    elif rng.random() < 0.5:
        g.mirror_y()


def quad(g, s):
    """A four-fold pattern: one quarter drawn, then mirrored both ways."""
    rng = s.rng
    for _ in range(int(8 + 22 * s.density)):
        c, r = rng.randint(2, 38), rng.randint(2, 38)
        capped_segment(g, c, r, 2 * rng.randint(2, 6), rng.random() < 0.5, s)
    for _ in range(rng.randint(2, 3)):
        c, r = rng.randint(6, 34), rng.randint(6, 34)
        kind = WATER if s.chance(s.water * 0.6) else FOREST
        blob(g, c, r, rng.uniform(2.5, 4), kind, rng, lumps=3)
    g.mirror_x()
    g.mirror_y()


def bunkers(g, s):
    """Small U-shaped bunkers turned every way, dug into woods."""
    rng = s.rng
    spots = [(x, y) for x in range(4, 72, 11) for y in range(5, 66, 10)]
    for x, y in rng.sample(spots, min(len(spots), int(18 + 40 * s.density))):
        c, r = x + rng.randint(0, 3), y + rng.randint(0, 2)
        w, h = rng.randint(5, 8), rng.randint(5, 8)
        back = ROCK if s.chance(s.rock * 1.4) else BRICK
        side = rng.randrange(4)
        g.rect(c, r, w, 1 if side != 0 else 2, back if side == 0 else BRICK)
        g.rect(c, r + h - 2, w, 2, back if side == 2 else BRICK)
        g.rect(c, r, 2, h, back if side == 3 else BRICK)
        g.rect(c + w - 2, r, 2, h, back if side == 1 else BRICK)
        opening = ((c + 2, r, w - 4, 2), (c + w - 2, r + 2, 2, h - 4),
                   (c + 2, r + h - 2, w - 4, 2), (c, r + 2, 2, h - 4))[(side + 2) % 4]
        g.rect(*opening, EMPTY)
        if rng.random() < 0.4:
            blob(g, c + w / 2, r + h / 2, 2, FOREST, rng, lumps=1)


THEMES = {f.__name__: f for f in (field, fortress, forest, checker, river, zigzag, maze, islands, city,
                                   rings, pillars, lanes, spiral, quad, bunkers)}


def defences(g, s):
    """Walls that guard the base's approach: the game builds the ring, the level adds the outworks."""
    rng = s.rng
    style = rng.randrange(4)
    if style == 0:
        return
    if style == 1:
        for c in (22, 50):
            g.rect(c, 72, 10, 2, BRICK)
    elif style == 2:
        g.rect(33, 72, 16, 2, BRICK)
        g.clear(39, 72, 42, 73)
        g.rect(28, 68, 2, 6, BRICK)
        g.rect(52, 68, 2, 6, BRICK)
    else:
        for c in (26, 54):
            g.rect(c, 70, 2, 8, BRICK)
        g.rect(36, 70, 10, 2, BRICK)
    if s.rock > 0.2:
        for c in (24, 56):
            g.rect(c, 66, 2, 2, ROCK)
