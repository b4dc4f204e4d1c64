#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

/// What lies on one tile of a level map.
enum class TileKind { Empty, Brick, Rock, Water, Forest, Frame };

/// A tile's column and row; row 0 is the top of the map.
struct MapCell {
    int col = 0;
    int row = 0;
    bool operator==(const MapCell&) const = default;
};

/// A point in world units, y up, the map centred on the origin.
struct WorldPoint {
    float x = 0;
    float y = 0;
};

/// One level's tile map as its file gives it, free of any engine: the tiles, row by row, and the named
/// points (spawns, the base, the tutorial's walls) in world units.
struct MapData {
    static constexpr int standardSize = 82;  ///< tiles per side, frame included
    static constexpr float tileSize = 0.24f; ///< world units per tile, both axes

    struct MapObject {
        std::string name; ///< "player", "bot1" … "bot5", "base", "go_gank-1", "Rock_3", …
        std::string type; ///< the object's kind as the file gives it ("bot", "Brick", …)
        float x = 0;      ///< world units
        float y = 0;      ///< world units
    };

    int width = 0;
    int height = 0;
    std::vector<TileKind> cells; ///< row-major, row 0 at the top
    std::vector<MapObject> objects;

    bool contains(MapCell cell) const;
    /// The tile at a cell; Frame outside the map, so the edge needs no special case.
    TileKind at(MapCell cell) const;
    void set(MapCell cell, TileKind kind);
    /// The first object of that name, or nullptr. The pointer lives as long as `objects` is unchanged.
    const MapObject* find(std::string_view name) const;

    /// The centre of a tile: x = (col - width/2 + 0.5) * tileSize, y = (height/2 - row - 0.5) * tileSize.
    WorldPoint cellCentre(MapCell cell) const;
    /// The tile a world point lies on; may lie outside the map (check with `contains`). A point on a
    /// tile edge belongs to the tile right of and below the edge.
    MapCell cellAt(WorldPoint point) const;
    /// A point given in Tiled pixels (16 per tile, y down from the top-left corner) in world units.
    WorldPoint fromPixels(double px, double py) const;

    /// An empty standard map: frame all round, nothing inside, the player's and enemies' spawns and
    /// the base where the generated maps have them. What a level falls back to when its file is bad.
    static MapData framedDefault();
};

/// A map and what was wrong with its file; when `faults` is not empty `map` is `MapData::framedDefault`.
struct MapLoadResult {
    MapData map;
    std::vector<std::string> faults; ///< "map_7.tmj: unknown tile id 9 at col 3 row 5", …
};

/// Reads a Tiled JSON map (orthogonal, 82 x 82 tiles of 16 px, tile layer "tiles" as a plain array,
/// object layer "objects"). Gids may carry flip bits and any tileset firstgid; a tileset tile's kind is
/// its "type"/"class" or "kind" property, else its place in the tileset (brick, rock, water, forest,
/// frame). Never throws; every fault names `fileName`.
MapLoadResult loadMap(std::string_view text, std::string_view fileName);

} // namespace content
