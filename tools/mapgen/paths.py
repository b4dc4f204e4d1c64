"""Where a tank-sized box can drive, and how to open a way where it cannot.

Positions are in half tiles: p = 2 * col + 1 is a tile centre, p = 2 * k the line between tiles k - 1
and k. A tank box (0.42 units, 1.75 tiles) at a centre covers three tiles per axis, at a line two.
Bricks count as passable because any brick can be shot away.
"""
import heapq

from grid import BASE_AREA, FRAME, HARD, ROCK, SIZE, WATER, BRICK, EMPTY

SPAN = 2 * SIZE


def covered(p):
    """Tiles covered along one axis by a box centred at half-tile position p."""
    return (p // 2 - 1, p // 2) if p % 2 == 0 else (p // 2 - 1, p // 2, p // 2 + 1)


def cell_pos(c, r):
    return 2 * c + 1, 2 * r + 1


def in_goal(px, py):
    c0, r0, c1, r1 = BASE_AREA
    return 2 * c0 <= px <= 2 * c1 + 2 and 2 * r0 <= py <= 2 * r1 + 2


def hard_count(grid, px, py):
    """Hard tiles under the box, or None when it would overlap the frame."""
    n = 0
    for r in covered(py):
        for c in covered(px):
            k = grid.get(c, r)
            if k == FRAME:
                return None
            if k in HARD:
                n += 1
    return n


def neighbours(px, py):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = px + dx, py + dy
        if 2 <= nx < SPAN - 2 and 2 <= ny < SPAN - 2:
            yield nx, ny


def reaches_base(grid, start):
    seen = {start}
    todo = [start]
    while todo:
        p = todo.pop()
        if in_goal(*p):
            return True
        for q in neighbours(*p):
            if q not in seen and hard_count(grid, *q) == 0:
                seen.add(q)
                todo.append(q)
    return False


def reachable(grid, start):
    """Every half-tile position the box reaches from start."""
    seen = {start}
    todo = [start]
    while todo:
        p = todo.pop()
        for q in neighbours(*p):
            if q not in seen and hard_count(grid, *q) == 0:
                seen.add(q)
                todo.append(q)
    return seen


def open_way(grid, start, goal_test=in_goal):
    """Cheapest path through as few hard tiles as possible; its rocks become bricks and its water
    a gap (a bridge). Returns the number of tiles changed."""
    dist = {start: 0}
    back = {}
    heap = [(0, start)]
    end = None
    while heap:
        d, p = heapq.heappop(heap)
        if d > dist[p]:
            continue
        if goal_test(*p):
            end = p
            break
        for q in neighbours(*p):
            h = hard_count(grid, *q)
            if h is None:
                continue
            nd = d + 1 + 40 * h
            if nd < dist.get(q, 1 << 30):
                dist[q] = nd
                back[q] = p
                heapq.heappush(heap, (nd, q))
    changed = 0
    p = end
    while p is not None:
        for r in covered(p[1]):
            for c in covered(p[0]):
                k = grid.get(c, r)
                if k == ROCK:
                    grid.set(c, r, BRICK)
                    changed += 1
                elif k == WATER:
                    grid.set(c, r, EMPTY)
                    changed += 1
        p = back.get(p)
    return changed
