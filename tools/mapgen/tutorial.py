"""Levels 1 and 2 are guided: their walls are drawn by hand and named in the order the pointer
visits them. A named wall is a group of 4-connected tiles of one kind; its object sits on the
group's left edge, on the tile nearest the group's middle row, because the game's pointer stands
half a unit (two tiles) left of its target: it then points at the wall from outside it."""
from grid import BRICK, FOREST, ROCK, PLAYER_CELL
from shapes import blob

LEVEL1_WALLS = [  # (col, row, width, height), all brick
    (24, 70, 10, 2), (48, 70, 10, 2), (13, 52, 2, 12), (67, 52, 2, 12), (34, 44, 14, 2),
    (10, 28, 12, 2), (60, 28, 12, 2), (28, 16, 8, 2), (46, 16, 8, 2),
]
LEVEL2_BRICKS = [(20, 66, 12, 2), (50, 66, 12, 2), (30, 40, 22, 2), (8, 20, 14, 2), (60, 20, 14, 2)]
LEVEL2_ROCKS = [(16, 56, 4, 4), (62, 56, 4, 4), (38, 50, 6, 4), (22, 32, 4, 4), (56, 32, 4, 4),
                (38, 24, 6, 2), (8, 44, 4, 4), (70, 44, 4, 4)]


def level1(g, s):
    for c, r, w, h in LEVEL1_WALLS:
        g.rect(c, r, w, h, BRICK)
    blob(g, 22, 40, 3.5, FOREST, s.rng)
    blob(g, 60, 40, 3.5, FOREST, s.rng)


def level2(g, s):
    for c, r, w, h in LEVEL2_BRICKS:
        g.rect(c, r, w, h, BRICK)
    for c, r, w, h in LEVEL2_ROCKS:
        g.rect(c, r, w, h, ROCK)
    blob(g, 40, 12, 4, FOREST, s.rng)


def groups(g, kind):
    seen, out = set(), []
    for r in range(82):
        for c in range(82):
            if g.get(c, r) != kind or (c, r) in seen:
                continue
            todo, cells = [(c, r)], []
            seen.add((c, r))
            while todo:
                x, y = todo.pop()
                cells.append((x, y))
                for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if q not in seen and g.get(*q) == kind:
                        seen.add(q)
                        todo.append(q)
            out.append(cells)
    return out


def named_walls(g, kind, prefix, tag):
    """One object per wall group, nearest the player's spawn first."""
    def dist2(cell):
        return (cell[0] - PLAYER_CELL[0]) ** 2 + (cell[1] - PLAYER_CELL[1]) ** 2

    anchors = []
    for cells in groups(g, kind):
        my = sum(r for _, r in cells) / len(cells)
        anchors.append(min(cells, key=lambda cell: (cell[0], abs(cell[1] - my), cell[1])))
    anchors.sort(key=dist2)
    return [(f"{prefix}{i + 1}", tag, cell) for i, cell in enumerate(anchors)]


GUIDES = {1: (level1, BRICK, "go_gank-", "Brick"), 2: (level2, ROCK, "Rock_", "Rock")}
