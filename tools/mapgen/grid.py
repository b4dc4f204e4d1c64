"""Tile grid of one map and the fixed places every map keeps free."""

SIZE = 82  # tiles per side, frame included
EMPTY, BRICK, ROCK, WATER, FOREST, FRAME = 0, 1, 2, 3, 4, 5
HARD = (ROCK, WATER, FRAME)  # what stops a tank when bricks are shot away

# The game builds the base's ring itself in this area (cols, rows inclusive).
BASE_AREA = (35, 76, 46, 80)
BASE_PIXEL = (656, 1264)  # world (0, -9.12)
PLAYER_CELL = (32, 78)  # left of the base area


class Grid:
    def __init__(self):
        self.cells = [[EMPTY] * SIZE for _ in range(SIZE)]
        self.frame()

    def frame(self):
        for i in range(SIZE):
            for c, r in ((i, 0), (i, SIZE - 1), (0, i), (SIZE - 1, i)):
                self.cells[r][c] = FRAME

    @staticmethod
    def inside(c, r):
        return 1 <= c <= SIZE - 2 and 1 <= r <= SIZE - 2

    def get(self, c, r):
        if 0 <= c < SIZE and 0 <= r < SIZE:
            return self.cells[r][c]
        return FRAME

    def set(self, c, r, kind):
        if self.inside(c, r):
            self.cells[r][c] = kind

    def rect(self, c0, r0, w, h, kind):
        for r in range(r0, r0 + h):
            for c in range(c0, c0 + w):
                self.set(c, r, kind)

    def block(self, bc, br, kind, w=1, h=1):
        """Fills whole 2x2-tile blocks; block (0, 0) is the top-left of the playable area."""
        self.rect(1 + 2 * bc, 1 + 2 * br, 2 * w, 2 * h, kind)

    def clear(self, c0, r0, c1, r1):
        self.rect(c0, r0, c1 - c0 + 1, r1 - r0 + 1, EMPTY)

    def mirror_x(self):
        """Copies the left half onto the right half (the base sits on the axis)."""
        for r in range(1, SIZE - 1):
            for c in range(1, SIZE // 2):
                self.cells[r][SIZE - 1 - c] = self.cells[r][c]

    def mirror_y(self, top_rows=SIZE // 2):
        for r in range(1, top_rows):
            for c in range(1, SIZE - 1):
                self.cells[SIZE - 1 - r][c] = self.cells[r][c]

    def count(self, kind):
        return sum(row[1:-1].count(kind) for row in self.cells[1:-1])

    def flat(self):
        return [k for row in self.cells for k in row]
