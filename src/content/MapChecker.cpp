/*
 * Checks whether a loaded map can be played and collects a line of text per fault. The frame is
 * checked first, then the spawns, then the base, and last the ways from the enemy spawns to the
 * base. Positions are converted once from world units to half tiles, and the later steps work on
 * those whole numbers. The route search depends on the earlier steps: it starts from enemy spawns
 * that could be placed and runs only when the base could be placed too, since that is what sets
 * the target area.
 */
#include "content/MapChecker.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace content {

namespace {

// A tank box of 0.42 units spans 1.75 tiles: 3.5 half tiles.
constexpr int boxHalfSpanInHalfTiles = 2;
// The base's ring is built over cols -6..+5 and rows -3..+1 of the tile corner the base sits on.
constexpr int baseAreaLeft = -6, baseAreaRight = 5, baseAreaUp = -3, baseAreaDown = 1;
constexpr const char* spawnNames[] = {"player", "bot1", "bot2", "bot3", "bot4", "bot5"};
// Lines per counter, not per map: each spawn, the base and the two frame checks count on their
// own.
constexpr int maxFaultsPerKind = 6;

const char* kindName(TileKind kind) {
    switch (kind) {
    case TileKind::Empty:
        return "nothing";
    case TileKind::Brick:
        return "brick";
    case TileKind::Rock:
        return "rock";
    case TileKind::Water:
        return "water";
    case TileKind::Forest:
        return "forest";
    case TileKind::Frame:
        return "frame";
    }
    return "?";
}

std::string at(MapCell cell) {
    return "col " + std::to_string(cell.col) + " row " + std::to_string(cell.row);
}

// A cell outside the map reads as Frame, so the map's edge stops a tank even where the frame is
// open.
bool stopsTanks(TileKind kind) {
    return kind == TileKind::Rock || kind == TileKind::Water || kind == TileKind::Frame;
}

/// A position on the half-tile grid: p = 2 * col + 1 is a tile's centre, p = 2 * k a tile edge.
struct HalfTile {
    int x = 0;
    int y = 0;
};

/// The tiles a tank box covers along one axis when its centre is at half-tile p.
std::pair<int, int> coveredTiles(int p) {
    // The box reaches 0.875 tiles to each side of its centre. On an edge that touches two tiles (p
    // = 8 gives 3 and 4); on a tile's centre it passes the half tile and enters both neighbours (p
    // = 9 gives 3 to 5).
    if (p % 2 == 0) {
        return {p / 2 - 1, p / 2};
    }
    return {(p - 1) / 2 - 1, (p - 1) / 2 + 1};
}

class Checker {
public:
    Checker(const MapData& map, std::string_view fileName) : map_(map), fileName_(fileName) {}

    std::vector<std::string> run() {
        // `MapData::at` indexes `cells` by width and height without looking at the vector's size,
        // so a mismatch has to end the run before a tile is read.
        if (map_.width < 3 || map_.height < 3 ||
            map_.cells.size() !=
                static_cast<std::size_t>(map_.width) * static_cast<std::size_t>(map_.height)) {
            fault("no tiles to check (" + std::to_string(map_.width) + "x" + std::to_string(map_.height) +
                  ")");
            return faults_;
        }
        checkFrame();
        std::vector<std::pair<std::string, HalfTile>> enemies;
        for (const char* name : spawnNames) {
            // The player's spawn is checked for free ground like the others but gets no route
            // check.
            if (const std::optional<HalfTile> p = checkSpawn(name); p && std::string_view(name) != "player") {
                enemies.emplace_back(name, *p);
            }
        }
        checkBase();
        if (baseArea_) {
            for (const auto& [name, p] : enemies) {
                if (!reachesBase(p)) {
                    // Halving turns half tiles back into a cell: 9, the centre of col 4, gives 4,
                    // and so does 8, that column's left edge.
                    fault("\"" + name + "\" at " + at({p.x / 2, p.y / 2}) +
                          " has no way to the base for a tank");
                }
            }
        }
        return faults_;
    }

private:
    void fault(const std::string& what) { faults_.push_back(std::string(fileName_) + ": " + what); }

    // Counting goes on past the limit, but further faults of that kind add no line.
    void limitedFault(int& count, const std::string& what) {
        if (++count <= maxFaultsPerKind) {
            fault(what);
        }
    }

    void checkFrame() {
        int open = 0;
        int inside = 0;
        for (int row = 0; row < map_.height; ++row) {
            for (int col = 0; col < map_.width; ++col) {
                const bool edge = row == 0 || col == 0 || row == map_.height - 1 || col == map_.width - 1;
                const TileKind kind = map_.at({col, row});
                if (edge && kind != TileKind::Frame) {
                    limitedFault(open, "frame open at " + at({col, row}) + " (" + kindName(kind) + ")");
                } else if (!edge && kind == TileKind::Frame) {
                    limitedFault(inside, "frame tile inside the map at " + at({col, row}));
                }
            }
        }
    }

    /// The object's position in half tiles, or nothing (and a fault) when it is missing or off the grid.
    std::optional<HalfTile> placeOf(const std::string& name) {
        const MapData::MapObject* object = map_.find(name);
        if (!object) {
            fault("missing object \"" + name + "\"");
            return std::nullopt;
        }
        // For x = -8.76 on 82 columns: -8.76 / 0.24 + 41 = 4.5 tiles from the left, so 9 half
        // tiles, the centre of col 4. The row is measured from the top, hence the subtraction.
        const double hx = 2 * (object->x / MapData::tileSize + map_.width / 2.0);
        const double hy = 2 * (map_.height / 2.0 - object->y / MapData::tileSize);
        const MapCell cell = map_.cellAt({object->x, object->y});
        // Must come before the rounding: NaN, infinity or a huge value would not fit the `int`
        // that `lround`'s result is cast to.
        if (!std::isfinite(hx) || !std::isfinite(hy) || std::abs(hx) > 1e6 || std::abs(hy) > 1e6) {
            fault("\"" + name + "\" at " + at(cell) + " is outside the map");
            return std::nullopt;
        }
        const HalfTile p{static_cast<int>(std::lround(hx)), static_cast<int>(std::lround(hy))};
        // World positions are stored as floats, so a point on the grid can miss the whole number
        // slightly; 0.01 half tiles absorbs that.
        if (std::abs(hx - p.x) > 0.01 || std::abs(hy - p.y) > 0.01) {
            fault("\"" + name + "\" at " + at(cell) + " is off the tile grid");
            return std::nullopt;
        }
        // Keeps the centre at least one tile from the edge, 2 to 162 on an 82-tile side, so that
        // the tiles from `coveredTiles` are on the map: 2 covers 0 and 1, 162 covers 80 and 81.
        if (p.x < 2 || p.y < 2 || p.x > 2 * map_.width - 2 || p.y > 2 * map_.height - 2) {
            fault("\"" + name + "\" at " + at(cell) + " is outside the map");
            return std::nullopt;
        }
        return p;
    }

    std::optional<HalfTile> checkSpawn(const std::string& name) {
        const std::optional<HalfTile> p = placeOf(name);
        if (!p) {
            return std::nullopt;
        }
        // Free ground: the tiles whose centres lie within 1.5 tiles of the spawn (3 x 3 round a centre).
        int blocked = 0;
        // A spawn on a tile's centre, p = 9, tests cols 3 to 5; one on an edge, p = 8, tests cols
        // 2 to 5, so the free ground is then four tiles wide. Forest and brick count as blocked
        // here, although a tank can pass them on its way.
        for (int row = (p->y - 3) / 2; row <= (p->y + 2) / 2; ++row) {
            for (int col = (p->x - 3) / 2; col <= (p->x + 2) / 2; ++col) {
                if (std::abs(2 * col + 1 - p->x) <= 3 && std::abs(2 * row + 1 - p->y) <= 3 &&
                    map_.at({col, row}) != TileKind::Empty) {
                    limitedFault(blocked, "spawn \"" + name + "\" is not free: " +
                                              kindName(map_.at({col, row})) + " at " + at({col, row}));
                }
            }
        }
        // The position is returned even when the ground is blocked, so the route check still runs
        // for this spawn.
        return p;
    }

    void checkBase() {
        const std::optional<HalfTile> p = placeOf("base");
        if (!p) {
            return;
        }
        // With the base at half tile (82, 158) the corner is col 41 row 79, and the area covers
        // cols 35 to 46 and rows 76 to 80.
        const MapCell corner{p->x / 2, p->y / 2};
        const int left = corner.col + baseAreaLeft, right = corner.col + baseAreaRight;
        const int top = corner.row + baseAreaUp, bottom = corner.row + baseAreaDown;
        int blocked = 0;
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                if (map_.at({col, row}) != TileKind::Empty) {
                    limitedFault(blocked, std::string("base area is not free: ") +
                                              kindName(map_.at({col, row})) + " at " + at({col, row}));
                }
            }
        }
        // Set even when tiles block the area; it stays empty only if the base has no valid place,
        // and `run` then skips the routes.
        baseArea_ = std::array<int, 4>{left, top, right, bottom};
    }

    bool boxFits(HalfTile p) const {
        const auto [left, right] = coveredTiles(p.x);
        const auto [top, bottom] = coveredTiles(p.y);
        for (int row = top; row <= bottom; ++row) {
            for (int col = left; col <= right; ++col) {
                if (stopsTanks(map_.at({col, row}))) {
                    return false;
                }
            }
        }
        return true;
    }

    // True when the tank's centre lies in the base area, edges included. Cols 35 to 46 reach from
    // half tile 70 to 94, since a tile's right edge is at 2 * col + 2. `baseArea_` must be set
    // before the call.
    bool atBase(HalfTile p) const {
        const auto& [left, top, right, bottom] = *baseArea_;
        return p.x >= 2 * left && p.x <= 2 * right + 2 && p.y >= 2 * top && p.y <= 2 * bottom + 2;
    }

    // Flood fill over tank centres, half a tile at a time along the axes. Taking the newest
    // position first does not alter the answer, because only reachability counts, not the length
    // of the way. The start itself is not tested with `boxFits`.
    bool reachesBase(HalfTile start) const {
        const int span = 2 * map_.width + 1;
        const auto index = [span](HalfTile p) { return static_cast<std::size_t>(p.y * span + p.x); };
        std::vector<bool> seen(static_cast<std::size_t>(span * (2 * map_.height + 1)), false);
        std::vector<HalfTile> todo{start};
        seen[index(start)] = true;
        while (!todo.empty()) {
            const HalfTile p = todo.back();
            todo.pop_back();
            if (atBase(p)) {
                return true;
            }
            for (const HalfTile step : {HalfTile{1, 0}, HalfTile{-1, 0}, HalfTile{0, 1}, HalfTile{0, -1}}) {
                const HalfTile q{p.x + step.x, p.y + step.y};
                if (q.x < boxHalfSpanInHalfTiles || q.y < boxHalfSpanInHalfTiles || q.x >= span - 2 ||
                    q.y >= span - 2 || seen[index(q)] || !boxFits(q)) {
                    continue;
                }
                seen[index(q)] = true;
                todo.push_back(q);
            }
        }
        return false;
    }

    // The map and the file name are borrowed, so both must outlive the checker; `checkMap` uses it
    // within a single expression.
    const MapData& map_;
    std::string_view fileName_;
    std::optional<std::array<int, 4>> baseArea_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> checkMap(const MapData& map, std::string_view fileName) {
    return Checker(map, fileName).run();
}

} // namespace content
