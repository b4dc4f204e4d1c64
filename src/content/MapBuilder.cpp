/*
 * Turns one map file into scene objects. The file name leads to a `MapData`, either the parsed map
 * or the framed fallback, and from it come a "Map" object that carries the measures and spawn
 * handles, empty objects for the named points, and one object per non-empty tile. The wall names
 * are worked out before the points and the tiles, because both steps read them: a name that lies
 * on a wall goes to that tile instead of to an empty object.
 */
#include "content/MapBuilder.h"

#include "battle/Grid.h"
#include "battle/MapGame.h"
#include "content/MapData.h"
#include "content/TileTemplates.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace content {

namespace {

MapData loadMapFile(platform::Engine& engine, const std::string& file) {
    const auto text = engine.resources().loadText("maps/" + file);
    if (!text) {
        engine.log().warn(file + ": missing; the level plays on an empty framed map");
        return MapData::framedDefault();
    }
    // `loadMap` hands back the framed map whenever it reports a fault, so the result can be used
    // without a test here and the faults are just logged.
    MapLoadResult result = loadMap(*text, file);
    for (const std::string& fault : result.faults) {
        engine.log().warn(fault);
    }
    // A member of a local is not moved on return by itself; without the move the tile and object
    // vectors would be copied.
    return std::move(result.map);
}

// Makes an empty object at the named point and returns its handle, or an empty handle, with no
// object, when the map lacks the name.
platform::Handle<platform::Object> point(platform::Scene& scene, const MapData& map,
                                         const std::string& name) {
    const MapData::MapObject* mark = map.find(name);
    if (!mark) {
        return {};
    }
    platform::Object& o = scene.createObject(name);
    o.transform().setLocalPosition({mark->x, mark->y, 0.0f});
    return o.handle();
}

bool isWall(TileKind kind) {
    return kind == TileKind::Brick || kind == TileKind::Rock;
}

// These seven names get their objects from `point` in `buildMapFromFile`; the list keeps
// `wallNames` and `namedPoints` from handling them a second time.
bool isSpawnOrBase(std::string_view name) {
    static const std::array<std::string_view, 7> known = {"player", "bot1", "bot2", "bot3",
                                                          "bot4",   "bot5", "base"};
    return std::find(known.begin(), known.end(), name) != known.end();
}

/// Named points on a wall tile (the guided levels' walls, "go_gank-<i>" and "Rock_<i>") name that
/// tile, so the guide finds them among the walls and sees them go when they are shot away.
std::unordered_map<int, std::string> wallNames(const MapData& map) {
    std::unordered_map<int, std::string> names;
    for (const MapData::MapObject& mark : map.objects) {
        const MapCell cell = map.cellAt({mark.x, mark.y});
        if (!mark.name.empty() && !isSpawnOrBase(mark.name) && map.contains(cell) && isWall(map.at(cell))) {
            // The key is the row-major tile index that `layTiles` and `namedPoints` compute again:
            // col 3 row 5 on 82 columns is 5 * 82 + 3 = 413. When two marks share a tile,
            // `emplace` keeps the first name.
            names.emplace(cell.row * map.width + cell.col, mark.name);
        }
    }
    return names;
}

void layTiles(platform::Scene& scene, const MapData& map, const std::unordered_map<int, std::string>& names) {
    // Indexed by the enum's value. Slot 0 (Empty) stays unfilled, which is fine because the loop
    // below skips empty tiles before it looks up a template; a new kind needs a larger array and a
    // place in the list.
    std::array<platform::Template, 6> templates;
    for (TileKind kind :
         {TileKind::Brick, TileKind::Rock, TileKind::Water, TileKind::Forest, TileKind::Frame}) {
        templates[static_cast<std::size_t>(kind)] = tileTemplate(kind);
    }
    for (int row = 0; row < map.height; ++row) {
        for (int col = 0; col < map.width; ++col) {
            const TileKind kind = map.at({col, row});
            if (kind == TileKind::Empty) {
                continue;
            }
            const WorldPoint at = map.cellCentre({col, row});
            platform::Object& tile =
                scene.instantiate(templates[static_cast<std::size_t>(kind)], {glm::vec3(at.x, at.y, 0.0f)});
            if (const auto named = names.find(row * map.width + col); named != names.end()) {
                tile.setName(named->second);
            }
        }
    }
}

/// Other named points beyond the spawns and the base stay in the scene as empty objects of that name.
void namedPoints(platform::Scene& scene, const MapData& map,
                 const std::unordered_map<int, std::string>& walls) {
    for (const MapData::MapObject& mark : map.objects) {
        const MapCell cell = map.cellAt({mark.x, mark.y});
        if (mark.name.empty() || isSpawnOrBase(mark.name) ||
            walls.contains(cell.row * map.width + cell.col)) {
            continue;
        }
        scene.createObject(mark.name).transform().setLocalPosition({mark.x, mark.y, 0.0f});
    }
}

} // namespace

void buildMap(platform::Scene& scene, int level) {
    buildMapFromFile(scene, "map_" + std::to_string(level) + ".tmj");
}

void buildMapFromFile(platform::Scene& scene, const std::string& file) {
    const MapData map = loadMapFile(scene.engine(), file);
    platform::Object& root = scene.createObject("Map");
    auto& game = root.addComponent<MapGame>();
    game.titleWidth = MapData::tileSize;
    game.titleHeight = MapData::tileSize;
    game.sizeWidth = map.width;
    game.sizeHeight = map.height;
    game.playerSpawnPoint = point(scene, map, "player");
    game.botSpwanPoint_1 = point(scene, map, "bot1");
    game.botSpwanPoint_2 = point(scene, map, "bot2");
    game.botSpwanPoint_3 = point(scene, map, "bot3");
    game.botSpwanPoint_4 = point(scene, map, "bot4");
    game.botSpwanPoint_5 = point(scene, map, "bot5");
    // The handle is not kept; the call is made for the "base" object it leaves in the scene.
    point(scene, map, "base");
    auto& grid = root.addComponent<Grid>();
    // World units here, tiles in `MapGame`'s size fields: 82 tiles give 0.24 * 82 = 19.68.
    grid.mapWidth = MapData::tileSize * static_cast<float>(map.width);
    grid.mapHeight = MapData::tileSize * static_cast<float>(map.height);
    for (TileKind kind :
         {TileKind::Brick, TileKind::Rock, TileKind::Water, TileKind::Forest, TileKind::Frame}) {
        // Pushed in enum order without Empty, so a kind sits at its enum value minus one: Brick at
        // 0, Frame at 4.
        grid.tileSet.tiles.push_back(tileTemplate(kind));
    }
    grid.tile = tileTemplate(TileKind::Brick);
    const auto walls = wallNames(map);
    namedPoints(scene, map, walls);
    layTiles(scene, map, walls);
}

} // namespace content
