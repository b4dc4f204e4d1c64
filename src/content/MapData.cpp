/*
 * Holds the geometry of a level map and builds the fallback map. Cells, world points and Tiled
 * pixels are converted into each other around the map's centre, so the conversions depend on
 * `width` and `height` being set first. Tiles are read and written through one bounds check, which
 * lets callers step over the edge without a test of their own.
 */
#include "content/MapData.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Where the generated maps put their spawns; a level whose file is bad still gets a playable map.
constexpr MapCell defaultPlayer{32, 78};
constexpr MapCell defaultBots[] = {{4, 2}, {21, 2}, {40, 2}, {60, 2}, {77, 2}};
// The base sits on the line between cols 40 and 41, its ring's bottom on the frame: world (0, -9.12).
constexpr double basePixelX = 656;
constexpr double basePixelY = 1264;
constexpr double pixelsPerTile = 16;

} // namespace

bool MapData::contains(MapCell cell) const {
    return cell.col >= 0 && cell.row >= 0 && cell.col < width && cell.row < height;
}

// Expects `cells` to hold width * height entries; the bounds check looks at the sizes, not at the
// vector.
TileKind MapData::at(MapCell cell) const {
    if (!contains(cell)) {
        return TileKind::Frame;
    }
    return cells[static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(cell.col)];
}

// A cell outside the map is ignored.
void MapData::set(MapCell cell, TileKind kind) {
    if (contains(cell)) {
        cells[static_cast<std::size_t>(cell.row) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(cell.col)] = kind;
    }
}

const MapData::MapObject* MapData::find(std::string_view name) const {
    for (const MapObject& object : objects) {
        if (object.name == name) {
            return &object;
        }
    }
    return nullptr;
}

// On an 82 x 82 map, col 0 row 0 gives (0 - 41 + 0.5) * 0.24 = -9.72 for x and 9.72 for y.
WorldPoint MapData::cellCentre(MapCell cell) const {
    const float x = (static_cast<float>(cell.col) - static_cast<float>(width) / 2 + 0.5f) * tileSize;
    const float y = (static_cast<float>(height) / 2 - static_cast<float>(cell.row) - 0.5f) * tileSize;
    return {x, y};
}

MapCell MapData::cellAt(WorldPoint point) const {
    // Far-off points are pulled in to just outside the map so that the cast cannot overflow.
    const auto clamp = [](double v, int size) {
        // Written as a negation so that NaN, which fails each comparison, also ends up at -1 and
        // thus outside the map.
        if (!(v > -1.0)) {
            return -1.0;
        }
        return std::min(v, static_cast<double>(size));
    };
    const double col = std::floor(static_cast<double>(point.x) / tileSize + width / 2.0);
    const double row = std::floor(height / 2.0 - static_cast<double>(point.y) / tileSize);
    return {static_cast<int>(clamp(col, width)), static_cast<int>(clamp(row, height))};
}

// Pixel (656, 1264) is 41 tiles across and 79 down: x = 0 and y = (41 - 79) * 0.24 = -9.12.
WorldPoint MapData::fromPixels(double px, double py) const {
    const double x = (px / pixelsPerTile - width / 2.0) * tileSize;
    const double y = (height / 2.0 - py / pixelsPerTile) * tileSize;
    return {static_cast<float>(x), static_cast<float>(y)};
}

MapData MapData::framedDefault() {
    MapData map;
    // The size and the cells come before the frame and the points: `set` drops writes outside the
    // current size, and `cellCentre` and `fromPixels` measure from its middle.
    map.width = standardSize;
    map.height = standardSize;
    map.cells.assign(static_cast<std::size_t>(standardSize * standardSize), TileKind::Empty);
    for (int i = 0; i < standardSize; ++i) {
        map.set({i, 0}, TileKind::Frame);
        map.set({i, standardSize - 1}, TileKind::Frame);
        map.set({0, i}, TileKind::Frame);
        map.set({standardSize - 1, i}, TileKind::Frame);
    }
    const auto place = [&map](std::string name, std::string type, MapCell cell) {
        const WorldPoint at = map.cellCentre(cell);
        map.objects.push_back({std::move(name), std::move(type), at.x, at.y});
    };
    place("player", "player", defaultPlayer);
    for (int i = 0; i < 5; ++i) {
        place("bot" + std::to_string(i + 1), "bot", defaultBots[i]);
    }
    const WorldPoint base = map.fromPixels(basePixelX, basePixelY);
    map.objects.push_back({"base", "base", base.x, base.y});
    return map;
}

} // namespace content
