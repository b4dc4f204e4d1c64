"""The first ten maps give a new player a fair first battle.

Enemies start in the lower half of the map, where the follow camera (which rests on the base's end
of the map at the start) shows them within the first seconds, instead of at the far top edge.

The base is covered from the long straight lines an enemy drives: a cap over the base area stops
the columns from above, and a post on each side stops the bottom rows from the side walls. An enemy
only sees the base once it has come into one of the two pockets beside it, where the player is.
The gaps between cap and posts stay open, so every spawn still reaches the base."""
from grid import EMPTY

FAIR_LEVELS = range(1, 11)
NEAR_SPAWNS = ((6, 52), (22, 50), (40, 57), (58, 50), (75, 52))

CAP = (34, 72, 14, 2)  # cols 34..47 over the base area (cols 35..46)
POSTS = ((24, 74, 2, 7), (56, 74, 2, 7))  # the pockets beside the base, the same width each side
GAPS = ((26, 72, 8, 2), (48, 72, 8, 2))  # the ways into the pockets stay open


def cover(g, kind):
    """Draws the cap and the posts in `kind` (rock where the level's own walls are brick)."""
    c, r, w, h = CAP
    g.rect(c, r, w, h, kind)
    for c, r, w, h in POSTS:
        g.rect(c, r, w, h, kind)
    for c, r, w, h in GAPS:
        g.rect(c, r, w, h, EMPTY)
